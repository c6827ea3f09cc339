#include "WindowPlacement.h"

#include <algorithm>
#include <limits>

namespace {

// How much of the top edge must show for the window to be dragged by its title bar.
constexpr int reachableWidth = 48;
constexpr int titleBarHeight = 24;

bool isReachable(const QRect& frame, const QRect& area)
{
    const QRect titleBar(frame.left(), frame.top(), frame.width(), titleBarHeight);
    const QRect shown = titleBar.intersected(area);
    return shown.width() >= std::min(reachableWidth, frame.width()) && shown.height() > 0;
}

// The squared distance between two rectangles' centres.
qint64 distance(const QRect& a, const QRect& b)
{
    const QPoint d = a.center() - b.center();
    return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
}

} // namespace

QRect frameOnScreens(const QRect& frame, const QList<QRect>& availableAreas)
{
    if (availableAreas.isEmpty() || !frame.isValid())
        return frame;
    for (const QRect& area : availableAreas) {
        if (isReachable(frame, area))
            return frame;
    }
    const QRect nearest = *std::min_element(availableAreas.begin(), availableAreas.end(),
        [&](const QRect& a, const QRect& b) { return distance(frame, a) < distance(frame, b); });
    QRect placed(frame.topLeft(), frame.size().boundedTo(nearest.size()));
    placed.moveLeft(
        std::clamp(placed.left(), nearest.left(), nearest.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), nearest.top(), nearest.bottom() - placed.height() + 1));
    return placed;
}
