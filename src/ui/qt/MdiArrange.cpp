#include "ui/qt/MdiArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How far each cascaded window lies down and right of the one before.
constexpr int kCascadeStep = 28;

// The windows Tile and Cascade place: shown and neither minimized nor maximized.
std::vector<QMdiSubWindow*> ArrangedWindows(QMdiArea& area) {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* child : area.subWindowList(QMdiArea::CreationOrder)) {
        if (child->isHidden() || child->isMinimized()) continue;
        if (child->isMaximized()) child->showNormal();
        windows.push_back(child);
    }
    return windows;
}

} // namespace

QSize LeastFrameSize(const QMdiSubWindow& child) {
    const QWidget* shown = child.widget();
    if (shown == nullptr) return child.minimumSizeHint();
    const QSize frame = child.size() - shown->size();
    const auto* scrolled = qobject_cast<const QScrollArea*>(shown);
    const QWidget* form = scrolled != nullptr ? scrolled->widget() : nullptr;
    const QSize content = form != nullptr ? form->size() + QSize(2, 2) * scrolled->frameWidth()
                                          : shown->sizeHint().expandedTo(shown->minimumSizeHint());
    return (content + frame).expandedTo(child.minimumSizeHint());
}

void TileWindows(QMdiArea& area) {
    const std::vector<QMdiSubWindow*> windows = ArrangedWindows(area);
    if (windows.empty()) return;
    const int count = static_cast<int>(windows.size());
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + columns - 1) / columns;
    const QSize space = area.viewport()->size();
    // Each column as wide as its widest least size, each row as tall as its tallest.
    std::vector<int> widths(static_cast<std::size_t>(columns), space.width() / columns);
    std::vector<int> heights(static_cast<std::size_t>(rows), space.height() / rows);
    for (int k = 0; k < count; ++k) {
        const QSize least = LeastFrameSize(*windows[static_cast<std::size_t>(k)]);
        int& width = widths[static_cast<std::size_t>(k % columns)];
        int& height = heights[static_cast<std::size_t>(k / columns)];
        width = std::max(width, least.width());
        height = std::max(height, least.height());
    }
    int y = 0;
    for (int row = 0; row < rows; ++row) {
        int x = 0;
        for (int col = 0; col < columns && row * columns + col < count; ++col) {
            const QSize size(widths[static_cast<std::size_t>(col)],
                             heights[static_cast<std::size_t>(row)]);
            const int index = row * columns + col;
            windows[static_cast<std::size_t>(index)]->setGeometry(QRect(QPoint(x, y), size));
            x += size.width();
        }
        y += heights[static_cast<std::size_t>(row)];
    }
}

void CascadeWindows(QMdiArea& area) {
    const std::vector<QMdiSubWindow*> windows = ArrangedWindows(area);
    const QSize space = area.viewport()->size();
    const int steps = static_cast<int>(windows.size()) - 1;
    const QSize fill(space.width() - steps * kCascadeStep, space.height() - steps * kCascadeStep);
    int offset = 0;
    for (QMdiSubWindow* child : windows) {
        child->setGeometry(QRect(QPoint(offset, offset), fill.expandedTo(LeastFrameSize(*child))));
        child->raise();
        offset += kCascadeStep;
    }
}

void ArrangeIcons(QMdiArea& area) {
    const QSize space = area.viewport()->size();
    int x = 0;
    int bottom = space.height();
    int rowHeight = 0;
    for (QMdiSubWindow* child : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!child->isMinimized() || child->isHidden()) continue;
        const QSize size = child->size();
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
