#include "ui/qt/CalculatorBar.h"

#include <algorithm>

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
#include <QValidator>

#include "document/KorvDoc.h"
#include "ui/CalculatorForm.h"

namespace {

// The form's size in dialog units.
constexpr int kTemplateWidth = 522;
constexpr int kTemplateHeight = 50;

QColor ToQColor(ColorRef colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

const QColor kEditColour(0, 255, 0);
const QColor kListColour(192, 192, 192);

bool IsEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Box 3021 shows every letter typed into it in upper case.
class CUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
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
    : QWidget(parent), m_doc(doc) {
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
    setAccessibleName(QStringLiteral("calculator bar"));
    setAutoFillBackground(true);
    SetColour(this, QPalette::Window, ToQColor(doc.m_brushes[0]));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(6);
    layout->addWidget(CreateLetterGroup(calc::EGroup::Save, calc::kSaveTitle, calc::kSaveToLetter,
                                        calc::kSaveLetterBox));
    layout->addWidget(CreateLetterGroup(calc::EGroup::Recall, calc::kRecallTitle,
                                        calc::kRecallFromLetter, calc::kRecallLetterBox));
    layout->addWidget(CreateButtonGrid(calc::EGroup::Operations, 2, true));
    layout->addWidget(CreateButtonGrid(calc::EGroup::Scalars, 2, false));
    layout->addWidget(
        CreateCaptionRows({calc::EGroup::Solve, calc::EGroup::Factor, calc::EGroup::Eigen}));
    layout->addWidget(CreateCaptionRows({calc::EGroup::Forward, calc::EGroup::Backward}));

    m_pForm = std::make_unique<CCalculatorForm>(doc, m_surface, messages, shared);
    m_pForm->OnInitialUpdate();
    FixSize();
}

CCalculatorBar::~CCalculatorBar() = default;

QPushButton* CCalculatorBar::Button(int id) const {
    return qobject_cast<QPushButton*>(m_surface.Control(id));
}

QComboBox* CCalculatorBar::LetterBox(int id) const {
    if (id != calc::kSaveLetterBox && id != calc::kRecallLetterBox) return nullptr;
    return qobject_cast<QComboBox*>(m_surface.Control(id));
}

void CCalculatorBar::OnMenuCommand(int id) {
    m_pForm->OnMenuCommand(id);
    // A screen reader speaks the caption the button carries now.
    for (const calc::SButtonsMenuItem& item : calc::kButtonsMenu)
        if (QPushButton* button = Button(item.buttonId))
            button->setAccessibleName(button->text().trimmed());
}

QWidget* CCalculatorBar::CreateLetterGroup(calc::EGroup group, const char* title, int arrowId,
                                           int boxId) {
    auto* frame = new QGroupBox(this);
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

QWidget* CCalculatorBar::CreateButtonGrid(calc::EGroup group, int columns, bool framed) {
    QWidget* frame = framed ? new QGroupBox(this) : new QWidget(this);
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

QWidget* CCalculatorBar::CreateCaptionRows(std::initializer_list<calc::EGroup> groups) {
    static constexpr struct {
        calc::EGroup group;
        const char* text;
    } kTexts[] = {{calc::EGroup::Solve, calc::kSolveText},
                  {calc::EGroup::Factor, calc::kFactorText},
                  {calc::EGroup::Eigen, calc::kEigenText},
                  {calc::EGroup::Forward, calc::kForwardText},
                  {calc::EGroup::Backward, calc::kBackwardText}};
    auto* frame = new QWidget(this);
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
    grid->setRowStretch(row, 1);
    return frame;
}

QPushButton* CCalculatorBar::AddButton(const calc::SCalculatorButton& button, QWidget* parent) {
    auto* widget = new QPushButton(QString::fromUtf8(button.caption), parent);
    widget->setAccessibleName(QString::fromUtf8(button.caption).trimmed());
    widget->setAccessibleDescription(QString::fromUtf8(button.description));
    widget->setAutoDefault(false);
    // The style's minimum of a text button is wider than the letter buttons need.
    const QFontMetrics metrics(widget->font());
    widget->setMinimumWidth(metrics.horizontalAdvance(widget->text()) +
                            2 * metrics.averageCharWidth());
    widget->setAutoFillBackground(true);
    SetColour(widget, QPalette::Button, ToQColor(m_doc.m_brushes[1]));
    widget->installEventFilter(this);
    const int id = button.id;
    connect(widget, &QPushButton::clicked, this, [this, id] { m_pForm->OnButton(id); });
    m_surface.Bind(id, widget);
    return widget;
}

QComboBox* CCalculatorBar::AddLetterBox(int id, const char* name, bool upperCase, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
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
    SetColour(label, QPalette::Window, ToQColor(m_doc.m_brushes[2]));
    return label;
}

// The template's size in dialog units through the font's metrics, grown where
// the controls need more so no caption is cut.
void CCalculatorBar::FixSize() {
    const QFontMetrics metrics(font());
    const int baseX = metrics.horizontalAdvance(
                          QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) /
                      52;
    const int baseY = metrics.height();
    const QSize wanted = layout()->minimumSize();
    setFixedSize(std::max(kTemplateWidth * baseX / 4, wanted.width()),
                 std::max(kTemplateHeight * baseY / 8, wanted.height()));
}

bool CCalculatorBar::eventFilter(QObject* watched, QEvent* event) {
    if (!IsEnterKey(event)) return QWidget::eventFilter(watched, event);
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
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
