/*
 * Hooks Fill to the opening of each menu that holds the New Window action. Fill drops the entries
 * it marked the last time, then appends a separator and one checkable item for each MDI
 * sub-window. The only record of the old list is the mark on the actions themselves, so other
 * items of the menu stay untouched.
 */
#include "ui/qt/WindowList.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include "ui/qt/MainWindow.h"

namespace {

// Marks the actions of the list, so a refill removes only those.
constexpr const char* kListed = "korvWindowListed";

} // namespace

CWindowList::CWindowList(CMainWindow& window) : QObject(&window), m_window(window) {
    for (QObject* object : window.Actions().newWindow->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(object))
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { Fill(*menu); });
}

void CWindowList::Fill(QMenu& menu) {
    for (QAction* action : menu.actions())
        if (action->property(kListed).toBool()) {
            // removeAction only detaches the action; without the deletion, old entries would pile
            // up with each opening.
            menu.removeAction(action);
            action->deleteLater();
        }
    QMdiArea& area = *m_window.MdiArea();
    // Creation order keeps a window's number the same when another is activated; closing one moves
    // the later ones up.
    const QList<QMdiSubWindow*> children = area.subWindowList(QMdiArea::CreationOrder);
    if (children.isEmpty()) return;
    QAction* separator = menu.addSeparator();
    separator->setProperty(kListed, true);
    int number = 0;
    for (QMdiSubWindow* child : children) {
        ++number;
        // The first nine are chosen by their digit; the rest carry their number only.
        const QString prefix =
            number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number);
        QAction* item = menu.addAction(prefix + child->windowTitle());
        item->setProperty(kListed, true);
        item->setCheckable(true);
        item->setChecked(child == area.activeSubWindow());
        // The window can be deleted while its item still exists; the guarded pointer then turns
        // null and the click does nothing.
        const QPointer<QMdiSubWindow> window(child);
        connect(item, &QAction::triggered, &area, [&area, window] {
            if (window.isNull()) return;
            if (window->isMinimized()) window->showNormal();
            area.setActiveSubWindow(window);
        });
    }
}
