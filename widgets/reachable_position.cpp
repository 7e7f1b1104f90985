#include "widgets/reachable_position.h"

#include <algorithm>
#include <limits>

namespace {

// How far apart two rectangles are along one axis; 0 when they overlap there.
int Gap(int start, int end, int otherStart, int otherEnd) {
    return std::max({0, otherStart - end, start - otherEnd});
}

long long SquaredDistance(const QRect& a, const QRect& b) {
    const long long dx = Gap(a.left(), a.right(), b.left(), b.right());
    const long long dy = Gap(a.top(), a.bottom(), b.top(), b.bottom());
    return dx * dx + dy * dy;
}

// The nearest start in [low, high - length + 1], or low when the length does not fit.
int Clamp(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length + 1));
}

}  // namespace

QPoint ReachableFramePosition(const QRect& frame, int titleBarHeight, const QList<QRect>& screens) {
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), std::max(titleBarHeight, 1)));
    const QRect* nearest = nullptr;
    long long nearestDistance = std::numeric_limits<long long>::max();
    for (const QRect& screen : screens) {
        if (screen.intersects(titleBar)) return frame.topLeft();
        const long long distance = SquaredDistance(frame, screen);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &screen;
        }
    }
    if (!nearest) return frame.topLeft();
    return {Clamp(frame.left(), frame.width(), nearest->left(), nearest->right()),
            Clamp(frame.top(), frame.height(), nearest->top(), nearest->bottom())};
}
