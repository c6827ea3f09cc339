/*
 * Draws an SVG at the size asked for and recolours its shape with the palette colour for the
 * icon's mode. Finished pixmaps are kept in a short list and looked up by size, mode and colour.
 * As the colour is part of that key, a changed palette leads to a new rendering without the list
 * having to be cleared.
 */
#include "SymbolIconEngine.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

QColor ink(QIcon::Mode mode)
{
    const QPalette palette = QGuiApplication::palette();
    switch (mode) {
    case QIcon::Disabled:
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    case QIcon::Selected:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    // Normal and Active icons share this colour.
    default:
        return palette.color(QPalette::Active, QPalette::WindowText);
    }
}

// The SVG's shape in a square centred in an image of the given size, in one colour.
QImage render(const QByteArray& svg, const QSize& size, const QColor& ink)
{
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    // For an image of 32 by 20 the side is 20 and the square starts at x 6, y 0.
    const int side = qMin(size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(
        &painter, QRectF((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side));
    // Whatever colours the file has, the shape takes the ink.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The fill covers the whole image, but SourceIn scales it by the alpha already there, so empty
    // parts stay transparent and smooth edges stay smooth.
    painter.fillRect(image.rect(), ink);
    return image;
}

} // namespace

SymbolIconEngine::SymbolIconEngine(QByteArray svg)
    : m_svg(std::move(svg))
{ }

QPixmap SymbolIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State)
{
    const QColor colour = ink(mode);
    const PixmapKey key { size, mode, colour.rgba() };
    for (const auto& [madeKey, made] : m_pixmaps) {
        if (madeKey == key)
            return made;
    }
    QPixmap made = QPixmap::fromImage(render(m_svg, size, colour));
    // A failed rendering is not kept, so it cannot push out a good one.
    if (made.isNull())
        return made;
    // The pixmap made first goes, however recently it was used.
    if (m_pixmaps.size() >= maxPixmaps)
        m_pixmaps.erase(m_pixmaps.begin());
    m_pixmaps.emplace_back(key, made);
    return made;
}

QIconEngine* SymbolIconEngine::clone() const
{
    // The copy starts with no pixmaps and belongs to the caller.
    return new SymbolIconEngine(m_svg);
}

QString SymbolIconEngine::key() const
{
    return QStringLiteral("kestrelpad.symbol");
}
