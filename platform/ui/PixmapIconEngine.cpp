/*
 * Paints an icon from a pixmap requested in device pixels.
 */
#include "PixmapIconEngine.h"

#include <QPainter>
#include <QPixmap>

void PixmapIconEngine::paint(
    QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    // At a ratio of 2, a 16 by 16 rect asks for 32 by 32 pixels.
    QPixmap shown = pixmap(rect.size() * ratio, mode, state);
    if (shown.isNull())
        return;
    shown.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, shown);
}
