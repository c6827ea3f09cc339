/*
 * Computes a popover's rectangle by limiting its size to the screen, choosing a side of the anchor
 * and clamping both coordinates.
 */
#include "PopoverPlacement.h"

#include <algorithm>

namespace {

int clampedStart(int start, int length, int areaStart, int areaLength)
{
    // The max keeps the upper bound from falling below the lower one, which std::clamp requires.
    // In an area from 0 to 1000, a length of 300 turns a start of 900 into 700.
    return std::clamp(start, areaStart, areaStart + std::max(0, areaLength - length));
}

} // namespace

QRect popoverPlacement(
    const std::optional<QRect>& anchor, QSize size, const QRect& screen, const QRect& fallback)
{
    size = size.boundedTo(screen.size());
    const int width = size.width();
    const int height = size.height();
    if (!anchor) {
        const int x = fallback.x() + (fallback.width() - width) / 2;
        const int y = fallback.y() + (fallback.height() - height) / 2;
        return { clampedStart(x, width, screen.x(), screen.width()),
            clampedStart(y, height, screen.y(), screen.height()), width, height };
    }
    // Edges as coordinates, so that an anchor of no size (a point) works as well.
    const int anchorTop = anchor->y();
    const int anchorBottom = anchor->y() + std::max(0, anchor->height());
    const int roomBelow = screen.y() + screen.height() - anchorBottom;
    const int roomAbove = anchorTop - screen.y();
    int y = 0;
    // On a screen from 0 to 800, an anchor from 700 to 720 leaves 80 below and 700 above, so a
    // height of 200 starts at 500.
    if (height <= roomBelow)
        y = anchorBottom;
    else if (height <= roomAbove)
        y = anchorTop - height;
    else
        y = roomBelow >= roomAbove ? anchorBottom : anchorTop - height;
    const int x = anchor->x() + (std::max(0, anchor->width()) - width) / 2;
    // When neither side has room, the clamp moves the popover over the anchor rather than off the
    // screen.
    return { clampedStart(x, width, screen.x(), screen.width()),
        clampedStart(y, height, screen.y(), screen.height()), width, height };
}
