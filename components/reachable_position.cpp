/*
 * Places a window's frame against the screens' work areas. A frame whose title bar touches any
 * screen keeps its place; otherwise it is clamped into the screen nearest by edge-to-edge
 * distance. Right and bottom are inclusive last pixels throughout.
 */
#include "components/reachable_position.h"

#include <algorithm>
#include <limits>

namespace {

int Right(const ScreenRect& r) { return r.left + r.width - 1; }
int Bottom(const ScreenRect& r) { return r.top + r.height - 1; }

bool Intersect(const ScreenRect& a, const ScreenRect& b) {
    // An empty rectangle meets nothing, so a zero-sized work area never keeps a frame in place.
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) return false;
    return std::max(a.left, b.left) <= std::min(Right(a), Right(b)) &&
           std::max(a.top, b.top) <= std::min(Bottom(a), Bottom(b));
}

// How far apart two rectangles are along one axis, last pixels included; 0 when they overlap.
int Gap(int start, int last, int otherStart, int otherLast) {
    // At most one difference is positive: spans 0 to 9 and 15 to 20 give 15 - 9 = 6.
    return std::max({0, otherStart - last, start - otherLast});
}

long long SquaredDistance(const ScreenRect& a, const ScreenRect& b) {
    // Widened to long long before squaring, so large gaps do not overflow.
    const long long dx = Gap(a.left, Right(a), b.left, Right(b));
    const long long dy = Gap(a.top, Bottom(a), b.top, Bottom(b));
    return dx * dx + dy * dy;
}

// The nearest start in [low, last - length + 1], or low when the length does not fit.
int Clamp(int start, int length, int low, int last) {
    return std::max(low, std::min(start, last - length + 1));
}

}  // namespace

ScreenPoint ReachableFramePosition(const ScreenRect& frame, int titleBarHeight,
                                   const std::vector<ScreenRect>& screens) {
    const ScreenPoint stays{frame.left, frame.top};
    // A title-bar height below one still tests the frame's top row.
    const ScreenRect titleBar{frame.left, frame.top, frame.width, std::max(titleBarHeight, 1)};
    const ScreenRect* nearest = nullptr;
    long long nearestDistance = std::numeric_limits<long long>::max();
    for (const ScreenRect& screen : screens) {
        if (Intersect(screen, titleBar)) return stays;
        const long long distance = SquaredDistance(frame, screen);
        // Strictly less, so on a tie the earlier screen in the list wins.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &screen;
        }
    }
    if (!nearest) return stays;
    return {Clamp(frame.left, frame.width, nearest->left, Right(*nearest)),
            Clamp(frame.top, frame.height, nearest->top, Bottom(*nearest))};
}
