/*
 * Carries out requests for text, lists, geometry, focus and measuring on Qt widgets. A request
 * that names a control looks it up through Control and casts it to the kinds of widget it can
 * serve. When the id is unbound or the kind does not fit, reads return an empty or zero value and
 * writes do nothing. Callers count characters in code points while Qt counts UTF-16 units, so
 * selections go through Utf16Index.
 */
#include "ui/qt/QtControlSurface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "ui/ControlIds.h"

namespace {

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

// Changing a combo box's list can move its current item and with it the edit
// text; the list operations of the surface leave the typed text alone.
class CKeepEditText {
public:
    explicit CKeepEditText(QComboBox* combo) : m_pCombo(combo), m_text(combo->currentText()) {}
    ~CKeepEditText() {
        // Runs when the guard leaves scope, after the list has changed. The text is written back
        // only if it moved, which spares listeners a needless change signal.
        if (m_pCombo->currentText() != m_text) m_pCombo->setEditText(m_text);
    }
    CKeepEditText(const CKeepEditText&) = delete;
    CKeepEditText& operator=(const CKeepEditText&) = delete;

private:
    QComboBox* m_pCombo;
    QString m_text;
};

// The edit draws its text this far inside its text area (a fixed margin of the
// line edit on either side).
constexpr int kEditInnerMargin = 2;

} // namespace

// Fills by hand the style option a line edit draws itself with, since QLineEdit keeps its own
// initStyleOption protected, and asks the style for the contents rectangle. With contents 100 wide
// and text margins of 3 on both sides, the result is 100 - 3 - 3 - 4 = 90.
int EditTextWidth(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    // An edit without a frame must report 0, or the style could take off a border that is not
    // drawn.
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * kEditInnerMargin;
}

int Utf16Index(const QString& text, std::size_t characters) {
    qsizetype index = 0;
    for (std::size_t counted = 0; counted < characters && index < text.size(); ++counted) {
        // A code point outside the basic plane takes two units. For a letter, one such pair and
        // another letter, two characters give index 3. A lone surrogate counts as one character,
        // so the loop still moves on.
        const bool pair = text[index].isHighSurrogate() && index + 1 < text.size() &&
                          text[index + 1].isLowSurrogate();
        index += pair ? 2 : 1;
    }
    return static_cast<int>(index);
}

QWidget* CQtControlSurface::Control(int id) const {
    auto found = m_widgets.find(id);
    return found == m_widgets.end() ? nullptr : found->second;
}

std::string CQtControlSurface::GetText(int id) const {
    QWidget* widget = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText().toStdString();
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        return text->toPlainText().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    return std::string();
}

void CQtControlSurface::SetText(int id, const std::string& text) {
    QWidget* widget = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const QString value = ToQString(text);
        // Setting a line edit's text clears its undo history, so equal text is not set again.
        if (edit->text() != value) edit->setText(value);
        // The start of a number (its sign and first digits) is what must show.
        edit->setCursorPosition(0);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Changes the edit text only, not the current list item; Qt ignores it for a combo box
        // that is not editable.
        combo->setEditText(ToQString(text));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->setPlainText(ToQString(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(ToQString(text));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(ToQString(text));
    }
}

SControlRect CQtControlSurface::GetRect(int id) const {
    QWidget* widget = Control(id);
    if (widget == nullptr) return SControlRect{};
    // The position is relative to the parent widget, the same terms in which MoveControl sets it.
    const QRect rect = widget->geometry();
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

void CQtControlSurface::MoveControl(int id, const SControlRect& rect) {
    QWidget* widget = Control(id);
    if (widget == nullptr) return;
    const QRect target(rect.x, rect.y, rect.width, rect.height);
    if (widget->geometry() != target) widget->setGeometry(target);
}

int CQtControlSurface::ListCount(int id) const {
    auto* combo = qobject_cast<QComboBox*>(Control(id));
    return combo == nullptr ? 0 : combo->count();
}

std::string CQtControlSurface::ListItem(int id, int index) const {
    auto* combo = qobject_cast<QComboBox*>(Control(id));
    if (combo == nullptr || index < 0 || index >= combo->count()) return std::string();
    return combo->itemText(index).toStdString();
}

void CQtControlSurface::ListInsert(int id, int index, const std::string& text) {
    auto* combo = qobject_cast<QComboBox*>(Control(id));
    if (combo == nullptr) return;
    CKeepEditText keep(combo);
    // Any index outside the list appends: with three items, -1 and 7 both become 3.
    if (index < 0 || index > combo->count()) index = combo->count();
    combo->insertItem(index, ToQString(text));
}

void CQtControlSurface::ListDelete(int id, int index) {
    auto* combo = qobject_cast<QComboBox*>(Control(id));
    if (combo == nullptr || index < 0 || index >= combo->count()) return;
    CKeepEditText keep(combo);
    combo->removeItem(index);
}

void CQtControlSurface::SetFocus(int id) {
    if (QWidget* widget = Control(id)) widget->setFocus(Qt::OtherFocusReason);
}

// Qt keeps override cursors on a stack, so each call with true needs one with false. After two
// calls with true and one with false the wait cursor still shows.
void CQtControlSurface::SetWaitCursor(bool on) {
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void CQtControlSurface::SelectText(int id, std::size_t first, std::size_t count) {
    QWidget* widget = Control(id);
    QLineEdit* edit = qobject_cast<QLineEdit*>(widget);
    // lineEdit() is null for a combo box that is not editable, and the check below then leaves it
    // alone.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) edit = combo->lineEdit();
    if (edit == nullptr) return;
    const QString text = edit->text();
    const int start = Utf16Index(text, first);
    // Both ends are counted from the start of the text, because pairs before or inside the
    // selection shift the units. In plain ASCII, first 2 and count 3 give 2 and 5, selected from 5
    // with length -3. A count past the end stops at the end.
    const int end = Utf16Index(text, first + count);
    // Selected from its end back to its start, so the caret stands at the start.
    if (end > start)
        edit->setSelection(end, start - end);
    else
        edit->setCursorPosition(start);
}

void CQtControlSurface::ShowStatus(const std::string& text) {
    if (m_statusSink) m_statusSink(ToQString(text));
}

// A stored width is found by the address of texts, not by their content, so an array passed here
// must keep its content while the surface is in use. The result is 0 when no first cell is bound.
int CQtControlSurface::CellWidthShowing(std::span<const std::string_view> texts) const {
    auto* cell = qobject_cast<QLineEdit*>(Control(ctl::kFirstCell));
    if (cell == nullptr) return 0;
    const QString font = cell->font().key();
    for (const SMeasured& measured : m_measured)
        if (measured.texts == texts.data() && measured.font == font) return measured.width;
    const QFontMetrics metrics = cell->fontMetrics();
    int widest = 0;
    // The texts are read as Latin-1, one byte for one character.
    for (const std::string_view text : texts)
        widest = std::max(widest,
                          metrics.horizontalAdvance(QString::fromLatin1(text.data(), text.size())));
    // The edit scrolls its text once the text and one pixel for the cursor need
    // more than its text width; one pixel more absorbs the layout's rounding.
    const int frame = cell->width() - EditTextWidth(*cell);
    // Brings the older entry to the front, where the next line overwrites it. Entries A, B become
    // B, A and then C, A, so the width measured just before this one is kept.
    std::rotate(m_measured.rbegin(), m_measured.rbegin() + 1, m_measured.rend());
    m_measured.front() = {texts.data(), font, widest + 2 + frame};
    return m_measured.front().width;
}

void CQtControlSurface::SetToolTip(int id, const std::string& text) {
    if (QWidget* widget = Control(id)) {
        const QString tip = ToQString(text);
        // Qt sends the widget a change event for each tool tip set, even an equal one, so an
        // unchanged tip is skipped.
        if (widget->toolTip() != tip) widget->setToolTip(tip);
    }
}
