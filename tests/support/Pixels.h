#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <string>

// The colour, as "#rrggbb", that a grab shows at a point given in the grabbed widget's own
// coordinates, whatever the screen's pixel ratio.
inline std::string pixelAt(const QImage& image, QPoint point)
{
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(QPoint(qRound(point.x() * ratio), qRound(point.y() * ratio)))
        .name()
        .toStdString();
}

// The colour, as "#rrggbb", that a grab of an ancestor shows at a point of one of its
// descendants.
inline std::string pixelAt(
    const QImage& image, const QWidget* ancestor, const QWidget* widget, QPoint point)
{
    return pixelAt(image, widget->mapTo(ancestor, point));
}

inline std::string colourName(const QColor& colour)
{
    return colour.name().toStdString();
}

// The grab of a window that painted nothing is a single flat fill.
inline bool showsMoreThanOneColour(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}
