/*
 * Builds the calculator bar from the table calc::kButtons: each control is created, coloured,
 * bound to its id in m_surface, and its clicks go to the CCalculatorForm. The rest is layout.
 * FitTo asks RowStarts for the best cut of m_groups into rows, PlaceRows builds that cut, and
 * FitTo then fixes the sizes. A cut is passed around as starts, the index of each row's first
 * group. Caption groups can lie in rows or in one line, so MeasureCaptionGroups must store both
 * sizes before the first FitTo; cuts can then be compared without moving a widget.
 */
#include "ui/qt/CalculatorBar.h"

#include <algorithm>
#include <tuple>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QValidator>

#include "document/KorvDoc.h"
#include "ui/CalculatorForm.h"

namespace {

// The form's size in font units: a quarter of the average character width
// across, an eighth of the line height down (see TemplateSize).
constexpr int kTemplateWidth = 522;
constexpr int kTemplateHeight = 50;
// The margins around the groups and the room between them, in pixels.
constexpr int kMarginX = 4;
constexpr int kMarginY = 2;
constexpr int kGroupSpacing = 6;
constexpr int kRowSpacing = 4;

// Red sits in the lowest byte, green in the next and blue in the third, so 0x0000FF gives
// QColor(255, 0, 0).
QColor ToQColor(ColorRef colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

const QColor kEditColour(0, 255, 0);
const QColor kListColour(192, 192, 192);

// The type is tested before the cast, because only a key event may be read as a QKeyEvent.
// Key_Return is the main Enter key and Key_Enter the one on the keypad.
bool IsEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The Save letter box shows every letter typed into it in upper case.
class CUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The line edit takes the text as it is left in input, so a typed "a" shows as "A". No text is
    // refused, not even an empty one.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

CCalculatorBar::CCalculatorBar(CKorvDoc& doc, IMessageBox& messages, CCalculatorShared& shared,
                               QWidget* parent)
    : QWidget(parent), m_doc(doc), m_pScroll(new QScrollArea(this)), m_pGroups(new QWidget(this)) {
    // The font is set before the groups are made, because AddButton and AddStatic work out minimum
    // widths from its metrics once, at creation.
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
    setAccessibleName(QStringLiteral("calculator bar"));
    setAutoFillBackground(true);
    // The document's brushes are used by position: 0 colours the bar, 1 the buttons and 2 the
    // static texts.
    SetColour(this, QPalette::Window, ToQColor(doc.Brushes()[0]));

    // A group's index in this list is its key in m_captionPairs, m_rowsSizes, m_lineSizes and
    // every starts vector. The braces are evaluated left to right, so the widgets are also
    // created, and by default tabbed through, in this order.
    m_groups = {CreateLetterGroup(calc::EGroup::Save, calc::kSaveTitle, calc::kSaveToLetter,
                                  calc::kSaveLetterBox),
                CreateLetterGroup(calc::EGroup::Recall, calc::kRecallTitle, calc::kRecallFromLetter,
                                  calc::kRecallLetterBox),
                CreateButtonGrid(calc::EGroup::Operations, 2, true),
                CreateButtonGrid(calc::EGroup::Scalars, 2, false),
                CreateCaptionRows({calc::EGroup::Solve, calc::EGroup::Factor, calc::EGroup::Eigen}),
                CreateCaptionRows({calc::EGroup::Forward, calc::EGroup::Backward})};
    MeasureCaptionGroups();
    m_pRows = new QVBoxLayout(m_pGroups);
    m_pRows->setContentsMargins(kMarginX, kMarginY, kMarginX, kMarginY);
    m_pRows->setSpacing(kRowSpacing);
    SetUpScrolling();

    // By now every control is bound in m_surface, which the form works through, and m_pForm must
    // be set before a click can arrive.
    m_pForm = std::make_unique<CCalculatorForm>(doc, m_surface, messages, shared);
    m_pForm->OnInitialUpdate();
    // With unlimited room every cut fits, so RowStarts picks the fewest rows and the bar starts as
    // one row.
    FitTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// Defined here because the header only declares CCalculatorForm, and the unique_ptr needs the
// complete type to delete it.
CCalculatorBar::~CCalculatorBar() = default;

// The groups scroll sideways inside the bar once the bar is narrower than they are.
void CCalculatorBar::SetUpScrolling() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pScroll);
    m_pScroll->setAccessibleName(QStringLiteral("calculator bar groups"));
    m_pScroll->setFrameShape(QFrame::NoFrame);
    // FitTo makes the bar as high as the groups, plus the scroll bar where one is needed, so
    // nothing has to scroll vertically.
    m_pScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScroll->horizontalScrollBar()->setAccessibleName(
        QStringLiteral("scroll the calculator bar"));
    // The scroll area becomes the parent of m_pGroups. The layout of m_pGroups must already be set
    // at this point, or the groups may not show.
    m_pScroll->setWidget(m_pGroups);
    // setWidget has turned on background filling for m_pGroups, so it needs the bar's own colour
    // to blend in with it.
    SetColour(m_pGroups, QPalette::Window, palette().color(QPalette::Window));
}

// The cast turns a control of another type, such as a letter box, into nullptr, so callers must
// test the result unless they know the id is a button.
QPushButton* CCalculatorBar::Button(int id) const {
    return qobject_cast<QPushButton*>(m_surface.Control(id));
}

QComboBox* CCalculatorBar::LetterBox(int id) const {
    if (id != calc::kSaveLetterBox && id != calc::kRecallLetterBox) return nullptr;
    return qobject_cast<QComboBox*>(m_surface.Control(id));
}

// The form runs first, since it changes the caption. Then the names of all buttons in the menu
// table are refreshed, which spares working out which one id belongs to.
void CCalculatorBar::OnMenuCommand(int id) {
    m_pForm->OnMenuCommand(id);
    // A screen reader speaks the caption the button carries now.
    for (const calc::SButtonsMenuItem& item : calc::kButtonsMenu)
        if (QPushButton* button = Button(item.buttonId))
            button->setAccessibleName(button->text().trimmed());
}

// Lays out three rows: the title, the letter buttons in one column each, and the arrow button
// beside its box. The letters go in first because their count gives the title's span. The arrow
// takes two columns and the box the rest, so six letters leave the box four; the group needs at
// least three letters for the box to have a column.
QWidget* CCalculatorBar::CreateLetterGroup(calc::EGroup group, const char* title, int arrowId,
                                           int boxId) {
    auto* frame = new QGroupBox(m_pGroups);
    frame->setAccessibleName(group == calc::EGroup::Save ? QStringLiteral("save group")
                                                         : QStringLiteral("recall group"));
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(2);
    int columns = 0;
    for (const calc::SCalculatorButton& button : calc::kButtons)
        if (button.group == group && button.id != arrowId)
            grid->addWidget(AddButton(button, frame), 1, columns++);
    grid->addWidget(AddStatic(title, frame), 0, 0, 1, columns);
    for (const calc::SCalculatorButton& button : calc::kButtons)
        if (button.id == arrowId) grid->addWidget(AddButton(button, frame), 2, 0, 1, 2);
    const bool save = group == calc::EGroup::Save;
    QComboBox* box =
        AddLetterBox(boxId, save ? calc::kSaveLetterName : calc::kRecallLetterName, save, frame);
    grid->addWidget(box, 2, 2, 1, columns - 2);
    return frame;
}

// Fills the grid row by row. index counts only this group's buttons, so with two columns the
// fourth button (index 3) lands in row 1, column 1.
QWidget* CCalculatorBar::CreateButtonGrid(calc::EGroup group, int columns, bool framed) {
    QWidget* frame = framed ? new QGroupBox(m_pGroups) : new QWidget(m_pGroups);
    if (framed) frame->setAccessibleName(QStringLiteral("matrix operations"));
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(2);
    int index = 0;
    for (const calc::SCalculatorButton& button : calc::kButtons)
        if (button.group == group) {
            grid->addWidget(AddButton(button, frame), index / columns, index % columns);
            ++index;
        }
    return frame;
}

// Each group is expected to have one text and one button in the tables, giving a row of caption in
// column 0 and button in column 1. ArrangeCaptions relies on these pairs being complete.
QWidget* CCalculatorBar::CreateCaptionRows(std::initializer_list<calc::EGroup> groups) {
    static constexpr struct {
        calc::EGroup group;
        const char* text;
    } kTexts[] = {{calc::EGroup::Solve, calc::kSolveText},
                  {calc::EGroup::Factor, calc::kFactorText},
                  {calc::EGroup::Eigen, calc::kEigenText},
                  {calc::EGroup::Forward, calc::kForwardText},
                  {calc::EGroup::Backward, calc::kBackwardText}};
    auto* frame = new QWidget(m_pGroups);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 2, 0, 2);
    grid->setSpacing(2);
    int row = 0;
    for (calc::EGroup group : groups) {
        for (const auto& text : kTexts)
            if (text.group == group) grid->addWidget(AddStatic(text.text, frame), row, 0);
        for (const calc::SCalculatorButton& button : calc::kButtons)
            if (button.group == group) grid->addWidget(AddButton(button, frame), row, 1);
        ++row;
    }
    // The empty row below takes the spare height, so the pairs stay together at the top.
    grid->setRowStretch(row, 1);
    // This entry is what marks the frame as a caption group for MeasureCaptionGroups.
    m_captionGroups.push_back(frame);
    return frame;
}

// Each caption group's sizes in rows and in one line, measured once.
void CCalculatorBar::MeasureCaptionGroups() {
    // The lists cover all groups so that one index serves everywhere. A group without captions
    // keeps an empty pair list and invalid sizes, which InOneLine, GroupSize and ArrangeCaptions
    // test for.
    m_captionPairs.resize(m_groups.size());
    m_rowsSizes.resize(m_groups.size());
    m_lineSizes.resize(m_groups.size());
    for (std::size_t k = 0; k < m_groups.size(); ++k) {
        if (std::find(m_captionGroups.begin(), m_captionGroups.end(), m_groups[k]) ==
            m_captionGroups.end())
            continue;
        const auto* grid = static_cast<QGridLayout*>(m_groups[k]->layout());
        // Reading row by row, caption before button, puts captions at even and buttons at odd
        // positions of the pair list.
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int col = 0; col < 2; ++col)
                if (QLayoutItem* item = grid->itemAtPosition(row, col); item && item->widget())
                    m_captionPairs[k].push_back(item->widget());
        // The group still lies in rows as CreateCaptionRows left it, so this size is taken first.
        // It is then switched to one line for the second size and back again.
        m_rowsSizes[k] = m_groups[k]->minimumSizeHint();
        ArrangeCaptions(k, true);
        m_lineSizes[k] = m_groups[k]->minimumSizeHint();
        ArrangeCaptions(k, false);
    }
}

// Moves the widgets of one caption group between its two arrangements. Entry 3 of the pair list is
// the button of pair 1: it goes to row 0, column 3 in one line, or to row 1, column 1 in rows.
// Groups without captions are left alone.
void CCalculatorBar::ArrangeCaptions(std::size_t index, bool oneLine) {
    const std::vector<QWidget*>& pairs = m_captionPairs[index];
    if (pairs.empty()) return;
    auto* grid = static_cast<QGridLayout*>(m_groups[index]->layout());
    for (QWidget* widget : pairs)
        grid->removeWidget(widget);
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const int pair = static_cast<int>(k / 2);
        const int part = static_cast<int>(k % 2);
        if (oneLine)
            grid->addWidget(pairs[k], 0, 2 * pair + part);
        else
            grid->addWidget(pairs[k], pair, part);
    }
    // The rows of the other arrangement take no room.
    for (int row = 0; row < grid->rowCount(); ++row)
        grid->setRowStretch(row, 0);
    // A grid layout does not shrink its row and column counts when widgets leave, so stretches set
    // for the other arrangement have to be cleared by hand.
    for (int col = 0; col < grid->columnCount(); ++col)
        grid->setColumnStretch(col, 0);
    // The stretch goes to the first row without widgets: row 1 under a single line, row 3 under
    // three pairs.
    grid->setRowStretch(oneLine ? 1 : static_cast<int>(pairs.size() / 2), 1);
    // A line keeps the width it needs: the captions' trailing blanks take no room.
    const bool measured = m_lineSizes[index].isValid();
    m_groups[index]->setMaximumWidth(oneLine && measured ? m_lineSizes[index].width()
                                                         : QWIDGETSIZE_MAX);
    // Laying out at once makes a minimumSizeHint read straight afterwards answer for the new
    // arrangement.
    grid->activate();
}

// True for a measured caption group that is alone in its row, provided there are several rows.
// With six groups and starts {0, 4, 5}, groups 4 and 5 each qualify; with {0, 4} neither does,
// since they share a row.
bool CCalculatorBar::InOneLine(const std::vector<std::size_t>& starts, std::size_t index) const {
    if (!m_lineSizes[index].isValid() || starts.size() < 2) return false;
    const auto start = std::find(starts.begin(), starts.end(), index);
    if (start == starts.end()) return false;
    const std::size_t end = start + 1 != starts.end() ? *(start + 1) : m_groups.size();
    return end == index + 1;
}

// A caption group's current hint depends on how it lies now, not on the cut being tried, so its
// stored sizes are used. The other groups have one arrangement and are asked directly.
QSize CCalculatorBar::GroupSize(const std::vector<std::size_t>& starts, std::size_t index) const {
    if (InOneLine(starts, index)) return m_lineSizes[index];
    return m_captionPairs[index].empty() ? m_groups[index]->minimumSizeHint() : m_rowsSizes[index];
}

QPushButton* CCalculatorBar::AddButton(const calc::SCalculatorButton& button, QWidget* parent) {
    auto* widget = new QPushButton(QString::fromUtf8(button.caption), parent);
    widget->setAccessibleName(QString::fromUtf8(button.caption).trimmed());
    widget->setAccessibleDescription(QString::fromUtf8(button.description));
    // Enter is handled by eventFilter, so the button does not need to become a dialog's default
    // button.
    widget->setAutoDefault(false);
    // The style's minimum of a text button is wider than the letter buttons need.
    const QFontMetrics metrics(widget->font());
    // The caption's full width, blanks included, plus one average character on each side.
    widget->setMinimumWidth(metrics.horizontalAdvance(widget->text()) +
                            2 * metrics.averageCharWidth());
    widget->setAutoFillBackground(true);
    SetColour(widget, QPalette::Button, ToQColor(m_doc.Brushes()[1]));
    widget->installEventFilter(this);
    const int id = button.id;
    // The id is captured by value, and m_pForm is read only when a click comes, so buttons can be
    // made before the form exists.
    connect(widget, &QPushButton::clicked, this, [this, id] { m_pForm->OnButton(id); });
    m_surface.Bind(id, widget);
    return widget;
}

QComboBox* CCalculatorBar::AddLetterBox(int id, const char* name, bool upperCase, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    // Typed text is not added to the list, and without a completer it is not extended to a
    // matching entry either.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setAccessibleName(QString::fromUtf8(name));
    // On some platforms a combo box tells its current text for its name; its
    // edit, which has the focus while typing, carries the name as well.
    box->lineEdit()->setAccessibleName(QString::fromUtf8(name));
    if (upperCase) box->lineEdit()->setValidator(new CUpperCaseValidator(box));
    SetColour(box->lineEdit(), QPalette::Base, kEditColour);
    SetColour(box->view(), QPalette::Base, kListColour);
    box->setMinimumContentsLength(2);
    box->installEventFilter(this);
    // While typing, the edit has the focus and gets the keys, so a filter on the combo box alone
    // would miss Enter there.
    box->lineEdit()->installEventFilter(this);
    m_surface.Bind(id, box);
    return box;
}

QLabel* CCalculatorBar::AddStatic(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAccessibleName(QString::fromUtf8(text).trimmed());
    label->setAutoFillBackground(true);
    // The trailing blanks of a text are not seen, so they need no room.
    const QFontMetrics metrics(label->font());
    label->setMinimumWidth(metrics.horizontalAdvance(label->text().trimmed()) +
                           metrics.averageCharWidth());
    SetColour(label, QPalette::Window, ToQColor(m_doc.Brushes()[2]));
    return label;
}

// Works like dialog units: with an average character width of 6 and a line height of 13, the size
// is 522 * 6 / 4 = 783 by 50 * 13 / 8 = 81 pixels, rounded down.
QSize CCalculatorBar::TemplateSize() const {
    const QFontMetrics metrics(font());
    const int baseX = metrics.horizontalAdvance(
                          QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) /
                      52;
    const int baseY = metrics.height();
    return {kTemplateWidth * baseX / 4, kTemplateHeight * baseY / 8};
}

// One row keeps the template's size where room allows it (grown where the
// controls need more, so no caption is cut); more rows take the room their
// groups need, so they leave the spreadsheet below as much room as they can.
void CCalculatorBar::FitTo(QSize room) {
    const std::vector<std::size_t> starts = RowStarts(room);
    // The layout is rebuilt only when the cut changes, so resizing within one cut is cheap.
    // m_rowStarts is empty at first, so the first call always builds.
    if (starts != m_rowStarts) PlaceRows(starts);
    QSize groups = RowsSize(starts);
    // A single row is widened to the template's width but not beyond the room. If the groups need
    // 700 and the template is 783, a room of 750 gives 750 and a room of 1000 gives 783.
    if (starts.size() == 1)
        groups.setWidth(std::max(groups.width(), std::min(TemplateSize().width(), room.width())));
    m_pGroups->setFixedSize(groups);
    if (groups.width() <= room.width()) {
        setFixedSize(groups);
        return;
    }
    // The groups are wider than the room: the bar takes the room's width and adds the scroll bar's
    // height, so the bar does not cover the groups. A negative width counts as 0.
    const int scrollBar = m_pScroll->horizontalScrollBar()->sizeHint().height();
    setFixedSize(std::max(0, room.width()), groups.height() + scrollBar);
}

// FitTo gives both widgets the same width when the groups fit, so a difference means it chose
// scrolling.
bool CCalculatorBar::Scrolls() const {
    return m_pGroups->width() > width();
}

// The widest row's width and the rows' heights, with the margins and the room
// between; one row is never lower than the template.
QSize CCalculatorBar::RowsSize(const std::vector<std::size_t>& starts) const {
    int width = 0;
    int height = 2 * kMarginY + kRowSpacing * static_cast<int>(starts.size() - 1);
    for (std::size_t row = 0; row < starts.size(); ++row) {
        const std::size_t end = row + 1 < starts.size() ? starts[row + 1] : m_groups.size();
        // Starts with the margins and gaps: a row of four groups begins at 2 * 4 + 6 * 3 = 26
        // pixels before any group is added.
        int rowWidth = 2 * kMarginX + kGroupSpacing * static_cast<int>(end - starts[row] - 1);
        int rowHeight = 0;
        for (std::size_t k = starts[row]; k < end; ++k) {
            const QSize group = GroupSize(starts, k);
            rowWidth += group.width();
            rowHeight = std::max(rowHeight, group.height());
        }
        width = std::max(width, rowWidth);
        height += rowHeight;
    }
    if (starts.size() == 1) height = std::max(height, TemplateSize().height());
    return {width, height};
}

// Tries every way of cutting the groups into rows in their order (six groups
// give 32). Rows taller than room are out, except the one row. Of the rest,
// where some fit room's width the fewest rows win, then the narrowest widest
// row; where none fits, the narrowest widest row wins, so the least scrolls.
std::vector<std::size_t> CCalculatorBar::RowStarts(QSize room) const {
    // There must be at least one group, since the unsigned subtraction would wrap round on an
    // empty list.
    const std::size_t cuts = m_groups.size() - 1;
    std::vector<std::size_t> best;
    std::tuple<bool, int, int> bestRank;
    // Bit k set means a new row starts at group k + 1. Mask 18 has bits 1 and 4 set and gives
    // starts {0, 2, 5}; mask 0 is the single row.
    for (unsigned mask = 0; mask < (1u << cuts); ++mask) {
        std::vector<std::size_t> starts{0};
        for (std::size_t k = 0; k < cuts; ++k)
            if (mask & (1u << k)) starts.push_back(k + 1);
        const QSize size = RowsSize(starts);
        // The single row is tried first and is never skipped here, so best always ends up with a
        // cut.
        if (starts.size() > 1 && size.height() > room.height()) continue;
        const int rows = static_cast<int>(starts.size());
        const bool fits = size.width() <= room.width();
        // Tuples compare from left to right and false sorts before true, so a cut that fits beats
        // one that does not. Two rows of width 500 beat three of width 400 when both fit, but lose
        // to them when neither does.
        const auto rank =
            fits ? std::tuple(false, rows, size.width()) : std::tuple(true, size.width(), rows);
        if (best.empty() || rank < bestRank) {
            best = std::move(starts);
            bestRank = rank;
        }
    }
    return best;
}

// The groups keep their parent and their tab order; only the rows holding them change.
void CCalculatorBar::PlaceRows(const std::vector<std::size_t>& starts) {
    // Deleting a layout item does not delete its widget, so the groups survive as children of
    // m_pGroups while the old row layouts and their stretches go.
    while (QLayoutItem* row = m_pRows->takeAt(0)) {
        while (QLayoutItem* group = row->layout()->takeAt(0))
            delete group;
        delete row;
    }
    for (std::size_t row = 0; row < starts.size(); ++row) {
        auto* groups = new QHBoxLayout;
        groups->setSpacing(kGroupSpacing);
        const std::size_t end = row + 1 < starts.size() ? starts[row + 1] : m_groups.size();
        for (std::size_t k = starts[row]; k < end; ++k) {
            // The arrangement must follow the same InOneLine answer that GroupSize used, or the
            // row would not match the size FitTo sets.
            ArrangeCaptions(k, InOneLine(starts, k));
            groups->addWidget(m_groups[k]);
        }
        // In more rows than one, each group keeps its own width, left aligned.
        if (starts.size() > 1) groups->addStretch();
        m_pRows->addLayout(groups);
    }
    m_rowStarts = starts;
}

// Handles Enter for the buttons, the letter boxes and their edits; other events take the base
// class's path. Returning true ends the key press here, so an Enter caught in the edit does not
// travel on to its combo box and press the arrow twice.
bool CCalculatorBar::eventFilter(QObject* watched, QEvent* event) {
    if (!IsEnterKey(event)) return QWidget::eventFilter(watched, event);
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        // click() does nothing on a disabled button, yet the key still counts as handled.
        button->click();
        return true;
    }
    for (int boxId : {calc::kSaveLetterBox, calc::kRecallLetterBox}) {
        QComboBox* box = LetterBox(boxId);
        if (box != nullptr && (watched == box || watched == box->lineEdit())) {
            const int arrow =
                boxId == calc::kSaveLetterBox ? calc::kSaveToLetter : calc::kRecallFromLetter;
            Button(arrow)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
