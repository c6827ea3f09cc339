#pragma once

#include <QIconEngine>

// An icon engine that paints the pixmap it makes at the painter's pixel ratio, so the drawing
// is made for the device rather than enlarged.
class PixmapIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
};
