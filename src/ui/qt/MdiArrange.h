#pragma once
// The Window menu's arrangements of an MDI area's windows. Tile and Cascade
// keep each window at least the size its contents need (a scrolled form its
// whole form, another window its size hint) and start at the area's top left
// corner; Cascade steps each window down and right only as far as it stays
// inside the area. Where the windows do not fit, the area scrolls to them. Tile takes
// the squarest grid of windows unless another keeps more of them inside the
// area (wide windows of a small screen go one above the other). Arrange
// Icons puts the minimized windows in a row along the bottom edge, left to
// right, wrapping upwards when a row is full.

class QMdiArea;
class QMdiSubWindow;
class QSize;

void ArrangeIcons(QMdiArea& area);
void TileWindows(QMdiArea& area);
void CascadeWindows(QMdiArea& area);

// The least size of child's frame that shows all of what it holds.
QSize LeastFrameSize(const QMdiSubWindow& child);
