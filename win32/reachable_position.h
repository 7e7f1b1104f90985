// Where a window's frame may go so that the user can still reach it with the mouse.
#pragma once

#include <windows.h>

// The frame's own position when some part of its title bar (the top `titleBarHeight` pixels of
// `frame`) lies in the work area of a monitor; otherwise the position nearest to it that shows
// the whole frame in the work area of the monitor nearest to it (its top-left corner there when
// the frame is the larger). Screen pixels.
POINT ReachableFramePosition(const RECT& frame, int titleBarHeight);
