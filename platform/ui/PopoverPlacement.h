#pragma once

#include <QRect>
#include <QSize>

#include <optional>

// Where a popover of `size` shows on `screen` (all in global coordinates): below the anchor
// when it fits there, else above it, else on the side with more room; centred on the anchor
// across and kept inside the screen. Without an anchor it centres on `fallback`.
QRect popoverPlacement(
    const std::optional<QRect>& anchor, QSize size, const QRect& screen, const QRect& fallback);
