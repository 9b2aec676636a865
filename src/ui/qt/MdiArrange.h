#pragma once
// Window Arrange Icons: the minimized windows of an MDI area in a row along its
// bottom edge, left to right, wrapping upwards when a row is full.

class QMdiArea;

void ArrangeIcons(QMdiArea& area);
