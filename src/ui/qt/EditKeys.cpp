#include "ui/qt/EditKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

CEditKeys::CEditKeys(QWidget& window, std::vector<QAction*> actions)
    : QObject(&window), m_window(window), m_actions(std::move(actions)) {
    qApp->installEventFilter(this);
}

QAction* CEditKeys::CommandOf(const QKeyEvent& event) const {
    const QKeySequence typed(event.keyCombination());
    for (QAction* action : m_actions)
        for (const QKeySequence& key : action->shortcuts())
            if (key == typed) return action;
    return nullptr;
}

bool CEditKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &m_window) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QAction* command = CommandOf(*key);
    if (command == nullptr) return false;
    // Taking the override keeps the control from acting on the key and the
    // shortcut from firing a second time; the key press then runs the command.
    if (type == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (key->isAutoRepeat() && !command->autoRepeat()) return true;
    emit commandPending();
    command->trigger();
    return true;
}
