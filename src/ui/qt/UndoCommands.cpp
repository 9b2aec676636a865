/*
 * Sends an undo or redo either to the focused line edit or to the active document's history, and
 * sets the texts and enabled state of the two actions. The constructor places the actions in the
 * Edit menu and connects them. Both handlers ask TypingField first and turn to the document only
 * when it gives null. UpdateTexts reads the history afresh on each call, so this class holds no
 * undo state of its own.
 */
#include "ui/qt/UndoCommands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "document/KorvDoc.h"
#include "document/UndoHistory.h"
#include "ui/UndoSteps.h"
#include "ui/qt/DesktopDocument.h"
#include "ui/qt/MainWindow.h"

namespace {

// The focused text field of window, when it can take typing back (or forward).
QLineEdit* TypingField(const QWidget& window, bool redo) {
    QWidget* focus = QApplication::focusWidget();
    // When no widget of the program has the keyboard focus, the child that last had it within the
    // window stands in.
    if (focus == nullptr) focus = window.focusWidget();
    // An editable combo box (the expression box) types into its line edit.
    auto* box = qobject_cast<QComboBox*>(focus);
    // A combo box that is not editable has no line edit, so it gives null here and counts as no
    // text field.
    auto* line = box != nullptr ? box->lineEdit() : qobject_cast<QLineEdit*>(focus);
    if (line == nullptr || line->isReadOnly()) return nullptr;
    // A field with nothing left to take back counts as no field, so the command goes on to the
    // document.
    return (redo ? line->isRedoAvailable() : line->isUndoAvailable()) ? line : nullptr;
}

QString ItemText(const char* command, const std::string& label) {
    QString text = QString::fromLatin1(command);
    // A menu reads a single & as the mark of an access key, so those in the label are doubled
    // while the one in the command stays: a step text of "A&B" gives "&Undo A&&B".
    if (!label.empty())
        text +=
            QStringLiteral(" ") + QString::fromStdString(UndoStepText(label)).replace('&', "&&");
    return text;
}

} // namespace

CUndoCommands::CUndoCommands(CMainWindow& window)
    : QObject(&window), m_window(window), m_pUndo(window.Actions().undo),
      m_pRedo(new QAction(QString::fromLatin1(kRedoText), &window)) {
    m_pUndo->setStatusTip(QStringLiteral("Take back the last change"));
    m_pRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    m_pRedo->setStatusTip(QStringLiteral("Do the change taken back again"));
    // The shortcuts need the action on a widget of the window; adding it to the window itself
    // makes them independent of the menus.
    window.addAction(m_pRedo);
    connect(m_pUndo, &QAction::triggered, this, &CUndoCommands::Undo);
    connect(m_pRedo, &QAction::triggered, this, &CUndoCommands::Redo);
    // The full Edit menu is the one with Copy.
    for (QObject* object : window.Actions().copy->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(object)) {
            // In an empty menu this is null, and inserting before null appends. Otherwise the
            // order becomes Undo, Redo, separator, then the old first item.
            QAction* first = menu->actions().value(0);
            menu->insertActions(first, {m_pUndo, m_pRedo});
            menu->insertSeparator(first);
            connect(menu, &QMenu::aboutToShow, this, &CUndoCommands::UpdateTexts);
        }
    connect(window.MdiArea(), &QMdiArea::subWindowActivated, this, &CUndoCommands::UpdateTexts);
    connect(&window, &CMainWindow::documentShown, this, &CUndoCommands::UpdateTexts);
    UpdateTexts();
}

void CUndoCommands::Undo() {
    if (QLineEdit* line = TypingField(m_window, false)) {
        line->undo();
        return;
    }
    if (CDesktopDocument* document = m_window.ActiveDocument()) UndoLastStep(document->Document());
    UpdateTexts();
}

void CUndoCommands::Redo() {
    if (QLineEdit* line = TypingField(m_window, true)) {
        line->redo();
        return;
    }
    if (CDesktopDocument* document = m_window.ActiveDocument()) RedoNextStep(document->Document());
    UpdateTexts();
}

// Each item is greyed while there is nothing to take back or do again, in the
// focused text field or the active document.
void CUndoCommands::UpdateTexts() {
    CDesktopDocument* document = m_window.ActiveDocument();
    // Without an active document the history is null: the items show the bare command, and only
    // typing in a text field can enable them.
    const CUndoHistory* history = document ? &document->Document().History() : nullptr;
    m_pUndo->setText(ItemText(kUndoText, history ? history->UndoLabel() : std::string()));
    m_pRedo->setText(ItemText(kRedoText, history ? history->RedoLabel() : std::string()));
    m_pUndo->setEnabled(TypingField(m_window, false) != nullptr ||
                        (history != nullptr && history->CanUndo()));
    m_pRedo->setEnabled(TypingField(m_window, true) != nullptr ||
                        (history != nullptr && history->CanRedo()));
}
