/*
 * Keeps a frame where it is while its title bar touches some monitor's work area; otherwise it
 * clamps the frame into the work area of the nearest monitor.
 */
#include "win32/reachable_position.h"

#include <algorithm>

namespace {

RECT WorkArea(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    return info.rcWork;
}

// The nearest start in [low, high - length], or low when the length does not fit.
LONG Clamp(LONG start, LONG length, LONG low, LONG high) {
    // For example, start 1900, length 300 and area 0 to 1920 gives 1620; with length 2000 the
    // upper bound is -80, so the result is 0.
    return std::max(low, std::min(start, high - length));
}

}  // namespace

POINT ReachableFramePosition(const RECT& frame, int titleBarHeight) {
    const POINT stays{frame.left, frame.top};
    // A zero or negative height still gives a one-pixel strip, so the title bar rectangle is never
    // empty.
    const RECT titleBar{frame.left, frame.top, frame.right,
                        frame.top + std::max(titleBarHeight, 1)};
    if (HMONITOR holder = MonitorFromRect(&titleBar, MONITOR_DEFAULTTONULL)) {
        const RECT work = WorkArea(holder);
        RECT common{};
        if (IntersectRect(&common, &titleBar, &work)) return stays;
    }
    HMONITOR nearest = MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST);
    if (!nearest) return stays;
    const RECT work = WorkArea(nearest);
    return {Clamp(frame.left, frame.right - frame.left, work.left, work.right),
            Clamp(frame.top, frame.bottom - frame.top, work.top, work.bottom)};
}
