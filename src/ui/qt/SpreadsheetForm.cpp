#include "ui/qt/SpreadsheetForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/ControlIds.h"
#include "ui/GridBlocks.h"
#include "ui/SpreadsheetView.h"

namespace {

// Cell 500 and the pitch of the grid; the view measures the rest from cell 500.
constexpr int kGridLeft = 22;
constexpr int kGridTop = 118;
constexpr int kCellHeight = 20;

bool IsEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CSpreadsheetForm::CSpreadsheetForm(QWidget* parent) : QWidget(parent) {
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
    setFixedSize(kWidth, kHeight);
    CreateExpressionGroup();
    CreateDimensionControls();
    CreateContentsBox();
    CreateBlockButtons();
    CreateScalarBoxes();
    CreateGrid();
}

QLineEdit* CSpreadsheetForm::Cell(int gridRow, int gridCol) const {
    return qobject_cast<QLineEdit*>(Control(ctl::CellId(gridRow, gridCol)));
}

QPushButton* CSpreadsheetForm::Button(int id) const {
    return qobject_cast<QPushButton*>(Control(id));
}

void CSpreadsheetForm::CreateExpressionGroup() {
    auto* group = new QGroupBox(QStringLiteral("Matrix Expression Evaluation/Construction"), this);
    group->setGeometry(4, 0, 562, 52);
    m_pExpression = new QComboBox(this);
    m_pExpression->setEditable(true);
    m_pExpression->setInsertPolicy(QComboBox::NoInsert);
    m_pExpression->setCompleter(nullptr);
    m_pExpression->setMaxVisibleItems(24);
    for (const char* command : kExampleCommands)
        m_pExpression->addItem(QString(command));
    m_pExpression->setEditText(QString());
    m_pExpression->setGeometry(12, 20, 448, 24);
    // Keys reach the combo box first and its edit only through it.
    m_pExpression->installEventFilter(this);
    m_pExpression->lineEdit()->installEventFilter(this);
    m_surface.Bind(ctl::kExpression, m_pExpression);
    QPushButton* evaluate =
        AddButton(ctl::kEvaluate, QStringLiteral("Evaluate"), QRect(466, 20, 92, 24));
    evaluate->setDefault(true);
    connect(evaluate, &QPushButton::clicked, this, &CSpreadsheetForm::evaluateRequested);
}

void CSpreadsheetForm::CreateDimensionControls() {
    AddStatic(QStringLiteral("Row dimn Col dimn"), QRect(576, 2, 112, 16));
    AddEdit(ctl::kRowDim, QRect(576, 20, 50, 22), false);
    AddEdit(ctl::kColDim, QRect(632, 20, 50, 22), false);
    QPushButton* save = AddButton(ctl::kSave, QStringLiteral("Save"), QRect(690, 19, 62, 24));
    connect(save, &QPushButton::clicked, this, &CSpreadsheetForm::saveRequested);
}

void CSpreadsheetForm::CreateContentsBox() {
    AddStatic(QStringLiteral("Spread Contents"), QRect(762, 2, 200, 16));
    auto* contents = new QPlainTextEdit(this);
    contents->setGeometry(762, 18, 200, 70);
    contents->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A multi-line box of the form without a return of its own: Enter evaluates.
    contents->installEventFilter(this);
    m_surface.Bind(ctl::kContents, contents);
}

void CSpreadsheetForm::CreateBlockButtons() {
    // A label one letter wide: its text wraps at every blank, so it reads downwards.
    auto* select = new QLabel(QStringLiteral("S  e  l  e  c  t  "), this);
    select->setWordWrap(true);
    select->setGeometry(968, 0, 14, 92);
    select->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    for (int row = 1; row <= 4; ++row)
        for (int col = 1; col <= 4; ++col) {
            const int id = ctl::BlockButtonId(row, col);
            const QString text = QStringLiteral("[%1%2]").arg(row).arg(col);
            const QRect rect(986 + 40 * (col - 1), 2 + 22 * (row - 1), 38, 20);
            QPushButton* button = AddButton(id, text, rect);
            button->setEnabled(ctl::BlockButtonEnabled(col));
            connect(button, &QPushButton::clicked, this, [this, id] { emit blockRequested(id); });
        }
}

void CSpreadsheetForm::CreateScalarBoxes() {
    AddEdit(ctl::kScalarLabel, QRect(4, 60, 300, 22), true);
    AddStatic(QStringLiteral("Re"), QRect(312, 62, 18, 18));
    AddEdit(ctl::kScalarRe, QRect(330, 60, 200, 22), false);
    AddStatic(QStringLiteral("Im"), QRect(538, 62, 18, 18));
    AddEdit(ctl::kScalarIm, QRect(556, 60, 200, 22), false);
}

void CSpreadsheetForm::CreateGrid() {
    const int top = kGridTop - kCellHeight + 2;
    AddEdit(ctl::kColumnHeader, QRect(kGridLeft, top, 50, kCellHeight - 1), true);
    for (int k = 1; k < static_cast<int>(kGridCols); ++k)
        AddEdit(ctl::kColumnHeader + k,
                QRect(kGridLeft + k * kNormalCellWidth, top, 22, kCellHeight), true);
    for (int row = 0; row < static_cast<int>(kGridRows); ++row)
        AddEdit(ctl::kFirstRowLabel + row, QRect(0, kGridTop + row * kCellHeight, 20, kCellHeight),
                true);
    for (int col = 0; col < static_cast<int>(kGridCols); ++col)
        for (int row = 0; row < static_cast<int>(kGridRows); ++row) {
            const QRect rect(kGridLeft + col * kNormalCellWidth, kGridTop + row * kCellHeight,
                             kNormalCellWidth, kCellHeight);
            AddEdit(ctl::CellId(row, col), rect, false);
        }
}

QLineEdit* CSpreadsheetForm::AddEdit(int id, const QRect& rect, bool readOnly) {
    auto* edit = new QLineEdit(this);
    edit->setGeometry(rect);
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

void CSpreadsheetForm::AddStatic(const QString& text, const QRect& rect) {
    auto* label = new QLabel(text, this);
    label->setGeometry(rect);
}

bool CSpreadsheetForm::eventFilter(QObject* watched, QEvent* event) {
    if (!IsEnterKey(event)) return QWidget::eventFilter(watched, event);
    if (auto* button = qobject_cast<QPushButton*>(watched))
        button->click();
    else
        emit evaluateRequested();
    return true;
}

void CSpreadsheetForm::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(event)) {
        emit evaluateRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}
