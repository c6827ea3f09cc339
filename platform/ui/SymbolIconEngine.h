#pragma once

#include "PixmapIconEngine.h"

#include <QByteArray>

#include <utility>
#include <vector>

// Paints an SVG symbol as a template image: only its shape counts, filled with the palette's
// text colour for the icon's mode, rendered afresh for each size and pixel ratio.
class SymbolIconEngine : public PixmapIconEngine {
public:
    explicit SymbolIconEngine(QByteArray svg);

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    struct PixmapKey {
        QSize size;
        QIcon::Mode mode;
        QRgb ink;
        bool operator==(const PixmapKey&) const = default;
    };
    static constexpr std::size_t maxPixmaps = 8;

    QByteArray m_svg;
    // Views ask for the same few sizes at every paint.
    std::vector<std::pair<PixmapKey, QPixmap>> m_pixmaps;
};
