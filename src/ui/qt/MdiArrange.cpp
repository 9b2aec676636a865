#include "ui/qt/MdiArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <algorithm>
#include <cmath>
#include <numeric>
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

namespace {

// Windows in rows of a number of columns: each column as wide as its widest
// least size, each row as tall as its tallest, and the room the area has left
// shared out among them.
struct STiling {
    int columns = 1;
    std::vector<int> widths;
    std::vector<int> heights;
    int Width() const { return std::accumulate(widths.begin(), widths.end(), 0); }
    int Height() const { return std::accumulate(heights.begin(), heights.end(), 0); }
    // The part of the tiling that lies outside space, in square pixels.
    long long Overflow(const QSize& space) const {
        const long long width = Width();
        const long long height = Height();
        return width * height - std::min<long long>(width, space.width()) *
                                    std::min<long long>(height, space.height());
    }
};

// Adds what sizes leave of total to them, in equal parts.
void ShareOut(std::vector<int>& sizes, int total) {
    const int spare = total - std::accumulate(sizes.begin(), sizes.end(), 0);
    if (spare <= 0) return;
    const int count = static_cast<int>(sizes.size());
    for (int k = 0; k < count; ++k)
        sizes[static_cast<std::size_t>(k)] += spare / count + (k < spare % count ? 1 : 0);
}

STiling TileIn(const std::vector<QSize>& least, int columns) {
    const int count = static_cast<int>(least.size());
    const int rows = (count + columns - 1) / columns;
    STiling tiling{columns, std::vector<int>(static_cast<std::size_t>(columns), 0),
                   std::vector<int>(static_cast<std::size_t>(rows), 0)};
    for (int k = 0; k < count; ++k) {
        int& width = tiling.widths[static_cast<std::size_t>(k % columns)];
        int& height = tiling.heights[static_cast<std::size_t>(k / columns)];
        width = std::max(width, least[static_cast<std::size_t>(k)].width());
        height = std::max(height, least[static_cast<std::size_t>(k)].height());
    }
    return tiling;
}

// The squarest tiling (as many columns as the square root of the count) unless
// another keeps more of the windows inside the area: two full-width windows of
// a small screen go one above the other rather than one beside it.
STiling ChooseTiling(const std::vector<QSize>& least, const QSize& space) {
    const int count = static_cast<int>(least.size());
    const int squarest = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    STiling best = TileIn(least, squarest);
    for (int columns = 1; columns <= count; ++columns) {
        const STiling other = TileIn(least, columns);
        const long long overflow = other.Overflow(space);
        const long long bestOverflow = best.Overflow(space);
        const bool nearer = std::abs(columns - squarest) < std::abs(best.columns - squarest);
        if (overflow < bestOverflow || (overflow == bestOverflow && nearer)) best = other;
    }
    return best;
}

} // namespace

void TileWindows(QMdiArea& area) {
    const std::vector<QMdiSubWindow*> windows = ArrangedWindows(area);
    if (windows.empty()) return;
    std::vector<QSize> least;
    least.reserve(windows.size());
    for (const QMdiSubWindow* child : windows)
        least.push_back(LeastFrameSize(*child));
    const QSize space = area.viewport()->size();
    STiling tiling = ChooseTiling(least, space);
    ShareOut(tiling.widths, space.width());
    ShareOut(tiling.heights, space.height());
    const int count = static_cast<int>(windows.size());
    int y = 0;
    for (std::size_t row = 0; row < tiling.heights.size(); ++row) {
        int x = 0;
        for (int col = 0; col < tiling.columns; ++col) {
            const int k = static_cast<int>(row) * tiling.columns + col;
            if (k >= count) break;
            const QSize size(tiling.widths[static_cast<std::size_t>(col)], tiling.heights[row]);
            windows[static_cast<std::size_t>(k)]->setGeometry(QRect(QPoint(x, y), size));
            x += size.width();
        }
        y += tiling.heights[row];
    }
}

void CascadeWindows(QMdiArea& area) {
    const std::vector<QMdiSubWindow*> windows = ArrangedWindows(area);
    const QSize space = area.viewport()->size();
    const int steps = static_cast<int>(windows.size()) - 1;
    const QSize fill(space.width() - steps * kCascadeStep, space.height() - steps * kCascadeStep);
    int offset = 0;
    for (QMdiSubWindow* child : windows) {
        const QSize size = fill.expandedTo(LeastFrameSize(*child));
        // A window wider or taller than its step leaves room for steps back
        // towards the corner, so it stays inside the area; only one larger
        // than the area starts at its edge and lets the area scroll.
        const QPoint place(std::clamp(space.width() - size.width(), 0, offset),
                           std::clamp(space.height() - size.height(), 0, offset));
        child->setGeometry(QRect(place, size));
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
