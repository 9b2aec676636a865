/*
 * Lines up the minimized, visible children along the bottom edge of the area from left to right,
 * adding rows upwards when one is full.
 */
#include "ui/qt/MdiArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void ArrangeIcons(QMdiArea& area) {
    const QSize space = area.viewport()->size();
    int x = 0;
    int bottom = space.height();
    int rowHeight = 0;
    for (QMdiSubWindow* child : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!child->isMinimized() || child->isHidden()) continue;
        const QSize size = child->size();
        // In a space 500 wide, the third child of width 200 would end at 600 and starts a new row.
        // The x > 0 test keeps an overly wide child from leaving an empty row.
        if (x > 0 && x + size.width() > space.width()) {
            x = 0;
            bottom -= rowHeight;
            rowHeight = 0;
        }
        child->move(x, bottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}
