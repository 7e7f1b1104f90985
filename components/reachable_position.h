// Where a window's frame may go so that the user can still reach it with the mouse. Each backend
// asks its toolkit for the screens' work areas and the frame; the geometry is here.
#pragma once

#include <vector>

// A rectangle in screen pixels: its top-left corner and its size.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The frame's own position when some part of its title bar (the top `titleBarHeight` pixels of
// `frame`, at least one) lies on one of `screens`; otherwise the position nearest to it that
// shows the whole frame on the screen closest to it (its top-left corner on that screen when the
// frame is the larger). With no screen the position stays.
//   frame (5000, 100, 270 x 183), screen (0, 0, 1024 x 768) -> (754, 100)
ScreenPoint ReachableFramePosition(const ScreenRect& frame, int titleBarHeight,
                                   const std::vector<ScreenRect>& screens);
