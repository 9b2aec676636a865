#include "ui/qt/SpreadsheetForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusTipEvent>
#include <algorithm>

#include "ui/ControlIds.h"
#include "ui/DisplayFormat.h"
#include "ui/GridBlocks.h"
#include "ui/SpreadsheetView.h"

namespace {

// The first cell's place and the pitch of the grid; the view measures the rest from the first cell.
constexpr int kGridLeft = 22;
constexpr int kGridTop = 118;
constexpr int kCellHeight = 20; // the least height; a larger font gets taller cells
constexpr int kFormMargin = 4;  // free room right of and below the grid
// The contents box at the top right, and the block buttons under it.
constexpr int kContentsLeft = 762;
constexpr int kContentsWidth = 200;
constexpr int kBlocksTop = 96;
constexpr int kSelectWidth = 12;
constexpr int kBlockWidth = 34;
constexpr int kBlockPitchX = 35;
constexpr int kBlockPitchY = 22;
constexpr int kScalarBoxWidth = 170; // the Re and Im boxes

// The text of cell leaves no room to move the cursor backwards (atStart) or
// forwards: the cursor is at that end, or the whole text is selected, as it
// is when the cell was entered from another.
bool AtTextEnd(const QLineEdit& cell, bool atStart) {
    if (cell.text().isEmpty() || cell.selectedText() == cell.text()) return true;
    if (cell.hasSelectedText()) return false;
    return cell.cursorPosition() == (atStart ? 0 : static_cast<int>(cell.text().size()));
}

// The move a key asks for in cell, or nothing when the key edits the text.
std::optional<EGridKey> GridKeyOf(const QKeyEvent& key, const QLineEdit& cell) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool control = modifiers == Qt::ControlModifier;
    switch (key.key()) {
    case Qt::Key_Up:
        if (plain) return EGridKey::Up;
        break;
    case Qt::Key_Down:
        if (plain) return EGridKey::Down;
        break;
    case Qt::Key_Left:
        if (plain && AtTextEnd(cell, true)) return EGridKey::Left;
        break;
    case Qt::Key_Right:
        if (plain && AtTextEnd(cell, false)) return EGridKey::Right;
        break;
    case Qt::Key_Home:
        if (control) return EGridKey::BlockStart;
        if (plain && AtTextEnd(cell, true)) return EGridKey::RowStart;
        break;
    case Qt::Key_End:
        if (control) return EGridKey::BlockEnd;
        if (plain && AtTextEnd(cell, false)) return EGridKey::RowEnd;
        break;
    case Qt::Key_PageUp:
        if (plain || control) return control ? EGridKey::PreviousCols : EGridKey::PreviousRows;
        break;
    case Qt::Key_PageDown:
        if (plain || control) return control ? EGridKey::NextCols : EGridKey::NextRows;
        break;
    default:
        break;
    }
    return std::nullopt;
}

bool IsEnterKey(const QEvent* event) {
    // The type test must come first: the cast below is valid only for a key event. Return is the
    // main key, Enter the one on the keypad.
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CSpreadsheetForm::CSpreadsheetForm(QWidget* parent) : QWidget(parent) {
    // Set before the controls exist, so they inherit the 8 point font and FitToGrid measures the
    // cells with it.
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
    CreateExpressionGroup();
    CreateDimensionControls();
    CreateContentsBox();
    CreateBlockButtons();
    CreateScalarBoxes();
    CreateGrid();
    SetTabOrder();
    FitToGrid();
}

// Reading order: the command line, the dimensions and Save, the contents, the
// block buttons row by row, the scalar boxes, then the cells row by row.
void CSpreadsheetForm::SetTabOrder() {
    QList<QWidget*> order = {m_pExpression,         Control(ctl::kEvaluate),
                             Control(ctl::kRowDim), Control(ctl::kColDim),
                             Control(ctl::kSave),   Control(ctl::kContents)};
    for (int id = ctl::kFirstBlockButton; id <= ctl::kLastBlockButton; ++id)
        order << Control(id);
    order << Control(ctl::kScalarRe) << Control(ctl::kScalarIm);
    for (int row = 0; row < static_cast<int>(kGridRows); ++row)
        for (int col = 0; col < static_cast<int>(kGridCols); ++col)
            order << Cell(row, col);
    // Each call links one neighbouring pair, so the whole list becomes a single chain. Labels and
    // headers are left out; they take no focus.
    for (qsizetype k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}

void CSpreadsheetForm::FitToGrid() {
    QLineEdit* first = Cell(0, 0);
    // The font's line and the edit's frame and margins above and below it.
    const int height = std::max(kCellHeight, first->fontMetrics().height() + 6);
    if (first->height() != height) first->resize(first->width(), height);
    // The view lays the cells out for its display mode; the block buttons follow the last column.
    const QLineEdit* last = Cell(0, static_cast<int>(kGridCols) - 1);
    const int gridRight = last->geometry().right() + 1;
    const int gridBottom = first->y() + static_cast<int>(kGridRows) * height;
    int right = PlaceBlockButtons(gridRight + kFormMargin);
    if (m_bCompact) {
        PlaceScalarBoxes();
        right = std::max(right, Control(ctl::kScalarIm)->geometry().right() + 1);
    }
    setFixedSize(right + kFormMargin, gridBottom + kFormMargin);
}

int CSpreadsheetForm::PlaceBlockButtons(int left) {
    m_pSelect->setGeometry(left, kBlocksTop, kSelectWidth, 4 * kBlockPitchY);
    const int first = left + kSelectWidth + 2;
    for (int row = 1; row <= 4; ++row)
        for (int col = 1; col <= 4; ++col)
            Button(ctl::BlockButtonId(row, col))
                ->setGeometry(first + kBlockPitchX * (col - 1),
                              kBlocksTop + kBlockPitchY * (row - 1), kBlockWidth, kBlockPitchY - 2);
    const int right = first + 3 * kBlockPitchX + kBlockWidth;
    const int width = std::max(kContentsWidth, right - kContentsLeft);
    m_pContentsLabel->setGeometry(kContentsLeft, 2, width, 16);
    Control(ctl::kContents)->setGeometry(kContentsLeft, 18, width, 70);
    return kContentsLeft + width;
}

void CSpreadsheetForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The constructor's own setFont can bring this event before CreateGrid has run, when there is
    // no cell to measure yet.
    if (event->type() == QEvent::FontChange && Cell(0, 0) != nullptr) FitToGrid();
}

QLineEdit* CSpreadsheetForm::Cell(int gridRow, int gridCol) const {
    // Null when the id is bound to no line edit, so callers outside the grid's range must expect
    // it.
    return qobject_cast<QLineEdit*>(Control(ctl::CellId(gridRow, gridCol)));
}

QPushButton* CSpreadsheetForm::Button(int id) const {
    return qobject_cast<QPushButton*>(Control(id));
}

std::optional<SGridCell> CSpreadsheetForm::PlaceOf(const QObject* object) const {
    const auto found = m_cellPlaces.constFind(object);
    if (found == m_cellPlaces.constEnd()) return std::nullopt;
    return *found;
}

SGridCell CSpreadsheetForm::UsedExtent() const {
    SGridCell extent;
    for (int row = 0; row < static_cast<int>(kGridRows); ++row)
        for (int col = 0; col < static_cast<int>(kGridCols); ++col)
            if (!Cell(row, col)->text().isEmpty())
                extent = {std::max(extent.m_nRow, row + 1), std::max(extent.m_nCol, col + 1)};
    return extent;
}

void CSpreadsheetForm::EnterCell(const SGridCell& cell) {
    QLineEdit* edit = Cell(cell.m_nRow, cell.m_nCol);
    if (edit == nullptr) return;
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
}

void CSpreadsheetForm::CreateExpressionGroup() {
    auto* group = new QGroupBox(QStringLiteral("Matrix Expression Evaluation/Construction"), this);
    group->setGeometry(4, 0, 562, 52);
    m_pExpression = new QComboBox(this);
    m_pExpression->setEditable(true);
    m_pExpression->setAccessibleName(QStringLiteral("Expression"));
    // Typed commands are not added to the list by Enter, and without a completer the typed text is
    // not changed into an example that begins alike.
    m_pExpression->setInsertPolicy(QComboBox::NoInsert);
    m_pExpression->setCompleter(nullptr);
    m_pExpression->setMaxVisibleItems(24);
    for (const char* command : kExampleCommands)
        m_pExpression->addItem(QString(command));
    // Adding the first item to an empty combo box selects it, so its text must be cleared for the
    // form to start with an empty command line.
    m_pExpression->setEditText(QString());
    m_pExpression->setGeometry(12, 20, 448, 24);
    // Keys reach the combo box first and its edit only through it.
    m_pExpression->installEventFilter(this);
    m_pExpression->lineEdit()->installEventFilter(this);
    m_surface.Bind(ctl::kExpression, m_pExpression);
    QPushButton* evaluate =
        AddButton(ctl::kEvaluate, QStringLiteral("Evaluate"), QRect(466, 20, 92, 24));
    // Qt lets a default button answer Enter only within a dialog. In this plain widget HandleEnter
    // and keyPressEvent do that work.
    evaluate->setDefault(true);
    connect(evaluate, &QPushButton::clicked, this, &CSpreadsheetForm::evaluateRequested);
}

void CSpreadsheetForm::CreateDimensionControls() {
    AddStatic(QStringLiteral("Row dimn Col dimn"), QRect(576, 2, 112, 16));
    // The dimension boxes join the set that eventFilter and HandleEnter consult, so Enter in them
    // saves rather than evaluates.
    m_storeOnEnter << AddEdit(ctl::kRowDim, QRect(576, 20, 50, 22), false,
                              QStringLiteral("Row dimension"));
    m_storeOnEnter << AddEdit(ctl::kColDim, QRect(632, 20, 50, 22), false,
                              QStringLiteral("Column dimension"));
    QPushButton* save = AddButton(ctl::kSave, QStringLiteral("Save"), QRect(690, 19, 62, 24));
    connect(save, &QPushButton::clicked, this, &CSpreadsheetForm::saveRequested);
}

void CSpreadsheetForm::CreateContentsBox() {
    m_pContentsLabel = AddStatic(QStringLiteral("Spread Contents"), QRect());
    auto* contents = new QPlainTextEdit(this);
    contents->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // It shows U's caption and nothing reads it back: read-only, and Tab
    // moves on instead of writing a tab into it.
    contents->setReadOnly(true);
    contents->setTabChangesFocus(true);
    contents->setFocusPolicy(Qt::StrongFocus);
    contents->setAccessibleName(QStringLiteral("Spread Contents"));
    // A multi-line box of the form without a return of its own: Enter evaluates.
    contents->installEventFilter(this);
    m_surface.Bind(ctl::kContents, contents);
}

void CSpreadsheetForm::CreateBlockButtons() {
    // A label one letter wide: its text wraps at every blank, so it reads downwards.
    auto* select = new QLabel(QStringLiteral("S  e  l  e  c  t  "), this);
    select->setWordWrap(true);
    select->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pSelect = select;
    // FitToGrid places them beside the grid.
    for (int row = 1; row <= 4; ++row)
        for (int col = 1; col <= 4; ++col) {
            const int id = ctl::BlockButtonId(row, col);
            const QString text = QStringLiteral("[%1%2]").arg(row).arg(col);
            QPushButton* button = AddButton(id, text, QRect());
            button->setEnabled(ctl::BlockButtonEnabled(col));
            connect(button, &QPushButton::clicked, this, [this, id] { emit blockRequested(id); });
        }
}

// The label takes the room the parts do not need, so that a scalar formula
// shows as much as it can; one that is still too long can be scrolled once
// clicked, and its tooltip holds it whole.
void CSpreadsheetForm::CreateScalarBoxes() {
    QLineEdit* label = AddEdit(ctl::kScalarLabel, QRect(), true, QStringLiteral("Scalar label"));
    label->setFocusPolicy(Qt::ClickFocus);
    connect(label, &QLineEdit::textChanged, label, &QLineEdit::setToolTip);
    m_pReText = AddStatic(QStringLiteral("Re"), QRect());
    AddEdit(ctl::kScalarRe, QRect(), false, QStringLiteral("Scalar real part"));
    m_pImText = AddStatic(QStringLiteral("Im"), QRect());
    AddEdit(ctl::kScalarIm, QRect(), false, QStringLiteral("Scalar imaginary part"));
    PlaceScalarBoxes();
}

void CSpreadsheetForm::PlaceScalarBoxes() {
    QWidget* label = Control(ctl::kScalarLabel);
    QWidget* re = Control(ctl::kScalarRe);
    QWidget* im = Control(ctl::kScalarIm);
    if (!m_bCompact) {
        label->setGeometry(4, 60, 362, 22);
        m_pReText->setGeometry(372, 62, 18, 18);
        re->setGeometry(390, 60, kScalarBoxWidth, 22);
        m_pImText->setGeometry(566, 62, 18, 18);
        im->setGeometry(586, 60, kScalarBoxWidth, 22);
        return;
    }
    // Under the block buttons, as wide as the Spread Contents box reaches and
    // no narrower than the boxes of the whole form, which show every number whole.
    const int left = m_pSelect->x();
    const int width =
        std::max(Control(ctl::kContents)->geometry().right() + 1 - left, kScalarBoxWidth);
    const int top = kBlocksTop + 4 * kBlockPitchY + 8;
    label->setGeometry(left, top, width, 22);
    m_pReText->setGeometry(left, top + 26, width, 16);
    re->setGeometry(left, top + 42, width, 22);
    m_pImText->setGeometry(left, top + 68, width, 16);
    im->setGeometry(left, top + 84, width, 22);
}

void CSpreadsheetForm::SetCompact(bool compact) {
    if (compact == m_bCompact) return;
    m_bCompact = compact;
    // The cells, their row labels and the column labels above them; the view
    // lays out the grid from the first cell, so it keeps the new place.
    const int lift = compact ? -kCompactSaving : kCompactSaving;
    std::vector<QWidget*> grid;
    grid.reserve(kGridCols + kGridRows * (kGridCols + 1));
    for (int k = 0; k < static_cast<int>(kGridCols); ++k)
        grid.push_back(Control(ctl::kColumnHeader + k));
    for (int row = 0; row < static_cast<int>(kGridRows); ++row) {
        grid.push_back(Control(ctl::kFirstRowLabel + row));
        for (int col = 0; col < static_cast<int>(kGridCols); ++col)
            grid.push_back(Cell(row, col));
    }
    for (QWidget* control : grid)
        control->move(control->x(), control->y() + lift);
    PlaceScalarBoxes();
    FitToGrid();
}

void CSpreadsheetForm::CreateGrid() {
    const int top = kGridTop - kCellHeight + 2;
    AddEdit(ctl::kColumnHeader, QRect(kGridLeft, top, 50, kCellHeight - 1), true,
            QStringLiteral("First column"));
    for (int k = 1; k < static_cast<int>(kGridCols); ++k)
        AddEdit(ctl::kColumnHeader + k,
                QRect(kGridLeft + k * kNormalCellWidth, top, 22, kCellHeight), true,
                QStringLiteral("Column label %1").arg(k + 1));
    for (int row = 0; row < static_cast<int>(kGridRows); ++row)
        AddEdit(ctl::kFirstRowLabel + row, QRect(0, kGridTop + row * kCellHeight, 20, kCellHeight),
                true, QStringLiteral("Row label %1").arg(row + 1));
    for (int col = 0; col < static_cast<int>(kGridCols); ++col)
        for (int row = 0; row < static_cast<int>(kGridRows); ++row) {
            const QRect rect(kGridLeft + col * kNormalCellWidth, kGridTop + row * kCellHeight,
                             kNormalCellWidth, kCellHeight);
            QLineEdit* cell =
                AddEdit(ctl::CellId(row, col), rect, false,
                        QStringLiteral("Cell row %1 column %2").arg(row + 1).arg(col + 1));
            m_storeOnEnter << cell;
            m_cellPlaces.insert(cell, SGridCell{row, col});
        }
}

QLineEdit* CSpreadsheetForm::AddEdit(int id, const QRect& rect, bool readOnly,
                                     const QString& name) {
    auto* edit = new QLineEdit(this);
    edit->setGeometry(rect);
    edit->setAccessibleName(name);
    // Read-only edits serve as labels whose text can be set by id: no frame, and neither Tab nor a
    // click gives them the focus.
    if (readOnly) {
        edit->setReadOnly(true);
        edit->setFrame(false);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    edit->installEventFilter(this);
    m_surface.Bind(id, edit);
    return edit;
}

QPushButton* CSpreadsheetForm::AddButton(int id, const QString& text, const QRect& rect) {
    auto* button = new QPushButton(text, this);
    button->setGeometry(rect);
    button->installEventFilter(this);
    m_surface.Bind(id, button);
    return button;
}

QLabel* CSpreadsheetForm::AddStatic(const QString& text, const QRect& rect) {
    auto* label = new QLabel(text, this);
    label->setGeometry(rect);
    return label;
}

bool CSpreadsheetForm::eventFilter(QObject* watched, QEvent* event) {
    const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (moved && watched == Cell(0, static_cast<int>(kGridCols) - 1)) FitToGrid();
    if (m_storeOnEnter.contains(watched)) {
        if (event->type() == QEvent::FocusIn) ShowStoreTip(true);
        if (event->type() == QEvent::FocusOut) ShowStoreTip(false);
    }
    if (IsEnterKey(event)) return HandleEnter(watched);
    if (event->type() == QEvent::KeyPress &&
        HandleGridKey(watched, *static_cast<const QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool CSpreadsheetForm::HandleGridKey(QObject* watched, const QKeyEvent& key) {
    const std::optional<SGridCell> place = PlaceOf(watched);
    if (!place) return false;
    const std::optional<EGridKey> move = GridKeyOf(key, *static_cast<QLineEdit*>(watched));
    if (!move) return false;
    emit gridKeyPressed(*move, *place);
    return true;
}

bool CSpreadsheetForm::HandleEnter(QObject* watched) {
    // A click on a disabled button does nothing, and the key is still used up rather than passed
    // on to evaluate.
    if (auto* button = qobject_cast<QPushButton*>(watched))
        button->click();
    else if (m_storeOnEnter.contains(watched))
        emit saveRequested();
    else
        emit evaluateRequested();
    return true;
}

// The window's status bar shows the tip (or its idle text again once it is gone).
void CSpreadsheetForm::ShowStoreTip(bool show) {
    // sendEvent delivers before it returns, so the event may live on the stack.
    QStatusTipEvent tip(show ? QString::fromLatin1(kStoreTip) : QString());
    QCoreApplication::sendEvent(window(), &tip);
}

void CSpreadsheetForm::keyPressEvent(QKeyEvent* event) {
    // Reached when the form itself has the focus, or for keys a child passed up; Enter in a
    // filtered control has already been consumed.
    if (IsEnterKey(event)) {
        emit evaluateRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}
