#pragma once
// The calculator bar window of a document: the buttons and letter boxes of
// CCalculatorForm laid out in their groups, coloured from the document's
// brushes and bound to their control ids. Clicks go to the form; the bar only
// creates, places and colours the widgets.
//
// The constructor creates the form (which adds itself to doc's views) and runs
// its OnInitialUpdate, so a new bar shows its captions and letters at once.
// doc, messages and shared must outlive the bar. The bar's size is fixed to
// the form's size, so a child window can be sized to fit it. Where the window
// has less room than one row of groups needs, FitTo lets the groups flow into
// more rows, or scroll, and fixes the size to that.

#include <QWidget>
#include <initializer_list>
#include <memory>
#include <vector>

#include "ui/CalculatorIds.h"
#include "ui/qt/QtControlSurface.h"

class CKorvDoc;
class CCalculatorForm;
struct CCalculatorShared;
class IMessageBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class CCalculatorBar : public QWidget {
    Q_OBJECT

public:
    CCalculatorBar(CKorvDoc& doc, IMessageBox& messages, CCalculatorShared& shared,
                   QWidget* parent = nullptr);
    ~CCalculatorBar() override;

    CCalculatorForm& Form() { return *m_pForm; }
    CQtControlSurface& Surface() { return m_surface; }
    // The push button of control id; nullptr for other ids.
    QPushButton* Button(int id) const;
    // The save-letter or recall-letter box; nullptr for other ids.
    QComboBox* LetterBox(int id) const;
    // The form's fixed size, which a child window fits itself to.
    QSize sizeHint() const override { return minimumSize(); }
    // Fits the bar into room, the room its window has for it: the groups flow
    // into the fewest rows, in reading order, that fit room's width, as even as
    // can be. Where those rows are taller than room, the groups take the rows
    // that fit its height and the bar scrolls sideways. One row keeps the form's
    // own width where room allows it. A group of captioned buttons that has a
    // row of several to itself lies in one line, caption and button after
    // caption and button, so it takes a low row.
    void FitTo(QSize room);
    int RowCount() const { return static_cast<int>(m_rowStarts.size()); }
    // Whether part of the groups is out of view, reached by scrolling.
    bool Scrolls() const;

    // A Buttons menu item (calc::kSetSolveComplete ...): the form sets the caption
    // and the button's accessible name follows it. Menus call this, not the form.
    void OnMenuCommand(int id);

protected:
    // Enter on a button presses it; Enter in a letter box presses its arrow button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The letter group of save (or recall): title, the letter buttons, the arrow
    // button and its letter box, inside an untitled frame.
    QWidget* CreateLetterGroup(calc::EGroup group, const char* title, int arrowId, int boxId);
    // The buttons of one group in a grid of the given column count.
    QWidget* CreateButtonGrid(calc::EGroup group, int columns, bool framed);
    // Rows of a static text with the button it names.
    QWidget* CreateCaptionRows(std::initializer_list<calc::EGroup> groups);
    void MeasureCaptionGroups();
    // Puts the captions and buttons of the caption group at index into rows,
    // or all into one line.
    void ArrangeCaptions(std::size_t index, bool oneLine);
    // Whether the group at index lies in one line when the groups take the
    // rows that start at starts.
    bool InOneLine(const std::vector<std::size_t>& starts, std::size_t index) const;
    QSize GroupSize(const std::vector<std::size_t>& starts, std::size_t index) const;
    QPushButton* AddButton(const calc::SCalculatorButton& button, QWidget* parent);
    QComboBox* AddLetterBox(int id, const char* name, bool upperCase, QWidget* parent);
    QLabel* AddStatic(const char* text, QWidget* parent);
    // The index of the first group of each row for FitTo(room).
    std::vector<std::size_t> RowStarts(QSize room) const;
    // The least size of the rows that start at starts.
    QSize RowsSize(const std::vector<std::size_t>& starts) const;
    void PlaceRows(const std::vector<std::size_t>& starts);
    void SetUpScrolling();
    // The form's template size converted to pixels through the font's metrics.
    QSize TemplateSize() const;

    CKorvDoc& m_doc;
    CQtControlSurface m_surface;
    std::unique_ptr<CCalculatorForm> m_pForm;
    QScrollArea* m_pScroll;
    QWidget* m_pGroups;                    // what scrolls: the groups in their rows
    std::vector<QWidget*> m_groups;        // in reading order
    std::vector<QWidget*> m_captionGroups; // those CreateCaptionRows made
    // Of each caption group, by group index: its captions and buttons in
    // order, and its sizes in rows and in one line (the others have none).
    std::vector<std::vector<QWidget*>> m_captionPairs;
    std::vector<QSize> m_rowsSizes;
    std::vector<QSize> m_lineSizes;
    QVBoxLayout* m_pRows = nullptr;
    std::vector<std::size_t> m_rowStarts;
};
