#pragma once
// The spreadsheet form: the controls of the spreadsheet view laid out at fixed
// pixel positions, each bound to its control id. The form only creates and
// places the widgets and reports clicks; what they show is the view's affair.

#include <QHash>
#include <QSet>
#include <QWidget>
#include <optional>

#include "ui/GridKeys.h"
#include "ui/qt/QtControlSurface.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CSpreadsheetForm : public QWidget {
    Q_OBJECT

public:
    // The form is as large as its controls: the grid, with the block buttons
    // right of it under the Spread Contents box, so that it fits a screen of
    // 1024 x 768 with the normal display.
    // The status-bar text while the focus is in a control where Enter stores the cells.
    static constexpr const char* kStoreTip = "Press Enter or Alt+S to store the typed cells into U";

    explicit CSpreadsheetForm(QWidget* parent = nullptr);

    CQtControlSurface& Surface() { return m_surface; }
    QWidget* Control(int id) const { return m_surface.Control(id); }
    QComboBox* Expression() const { return m_pExpression; }
    // Cell of grid row 0..19 and grid column 0..7.
    QLineEdit* Cell(int gridRow, int gridCol) const;
    QPushButton* Button(int id) const;
    // The grid place of a cell; nothing for any other object.
    std::optional<SGridCell> PlaceOf(const QObject* object) const;
    // The grid rows and columns up to the last cell holding any text (what the
    // display wrote or the user typed); 0 x 0 when every cell is empty.
    SGridCell UsedExtent() const;
    // Gives the cell the focus with its text selected, as a spreadsheet does
    // when the cursor arrives in a cell.
    void EnterCell(const SGridCell& cell);
    // The compact form, for a window too low for the whole form: the scalar
    // boxes go under the block buttons, each on a line of its own, and the grid
    // moves up into their place, so the form is kCompactSaving pixels lower.
    void SetCompact(bool compact);
    bool Compact() const { return m_bCompact; }
    static constexpr int kCompactSaving = 42;

signals:
    void evaluateRequested();
    void saveRequested();
    void blockRequested(int id);
    // A key that moves out of the cell at from (the arrows at the ends of
    // the cell's text, Home and End there too, Ctrl+Home, Ctrl+End and the
    // page keys anywhere in it).
    void gridKeyPressed(EGridKey key, SGridCell from);

protected:
    // Enter in a grid cell or a dimension box stores the cells, as Save does;
    // Enter on a push button presses that button; in any other control Enter
    // presses the default button, Evaluate, as in a dialog.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A new font changes the cell pitch the grid needs: the form follows it.
    void changeEvent(QEvent* event) override;

private:
    void CreateExpressionGroup();
    void CreateDimensionControls();
    void CreateContentsBox();
    void CreateBlockButtons();
    void CreateScalarBoxes();
    void CreateGrid();
    // The scalar label, the Re and Im texts and boxes where the form's mode puts them.
    void PlaceScalarBoxes();
    void SetTabOrder();
    // The form's size, the cells' height and the block buttons' place for the grid's font.
    void FitToGrid();
    // The select label and the block buttons right of the grid, from x left;
    // the contents box above them reaches as far. The right edge of the buttons.
    int PlaceBlockButtons(int left);
    bool HandleEnter(QObject* watched);
    bool HandleGridKey(QObject* watched, const QKeyEvent& key);
    void ShowStoreTip(bool show);
    QLineEdit* AddEdit(int id, const QRect& rect, bool readOnly, const QString& name);
    QPushButton* AddButton(int id, const QString& text, const QRect& rect);
    QLabel* AddStatic(const QString& text, const QRect& rect);

    CQtControlSurface m_surface;
    QComboBox* m_pExpression = nullptr;
    QSet<QObject*> m_storeOnEnter; // the cells and the dimension boxes
    QHash<const QObject*, SGridCell> m_cellPlaces;
    QWidget* m_pSelect = nullptr;        // the "S e l e c t" label of the block buttons
    QWidget* m_pContentsLabel = nullptr; // "Spread Contents"
    QWidget* m_pReText = nullptr;        // "Re"
    QWidget* m_pImText = nullptr;        // "Im"
    bool m_bCompact = false;
};
