// Where a window's frame may go so that the user can still reach it with the mouse.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// The frame's own position when some part of its title bar (the top `titleBarHeight` pixels of
// `frame`) lies on one of `screens`; otherwise the position nearest to it that shows the whole
// frame on the screen closest to it (its top-left corner on that screen when the frame is the
// larger). All in one coordinate system; with no screen the position stays.
QPoint ReachableFramePosition(const QRect& frame, int titleBarHeight, const QList<QRect>& screens);
