#pragma once
// The spreadsheet form: the controls of the spreadsheet view laid out at fixed
// pixel positions, each bound to its control id. The form only creates and
// places the widgets and reports clicks; what they show is the view's affair.

#include <QWidget>

#include "ui/qt/QtControlSurface.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class CSpreadsheetForm : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 1150; // the scrolled size of the form
    static constexpr int kHeight = 600;

    explicit CSpreadsheetForm(QWidget* parent = nullptr);

    CQtControlSurface& Surface() { return m_surface; }
    QWidget* Control(int id) const { return m_surface.Control(id); }
    QComboBox* Expression() const { return m_pExpression; }
    // Cell of grid row 0..19 and grid column 0..7.
    QLineEdit* Cell(int gridRow, int gridCol) const;
    QPushButton* Button(int id) const;

signals:
    void evaluateRequested();
    void saveRequested();
    void blockRequested(int id);

protected:
    // Enter in an edit control presses the default button, Evaluate, as in a
    // dialog; Enter on a push button presses that button.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateExpressionGroup();
    void CreateDimensionControls();
    void CreateContentsBox();
    void CreateBlockButtons();
    void CreateScalarBoxes();
    void CreateGrid();
    QLineEdit* AddEdit(int id, const QRect& rect, bool readOnly);
    QPushButton* AddButton(int id, const QString& text, const QRect& rect);
    void AddStatic(const QString& text, const QRect& rect);

    CQtControlSurface m_surface;
    QComboBox* m_pExpression = nullptr;
};
