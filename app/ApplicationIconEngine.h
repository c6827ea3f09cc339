#pragma once

#include "ui/PixmapIconEngine.h"

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <map>
#include <memory>

class QSvgRenderer;

// The application's icon, drawn from its SVG at the desktop's usual sizes. Each size is drawn
// when first asked for, so that starting the program renders none the window does not show;
// the sizes it lists, which windows offer the window manager, stop at 128 pixels.
class ApplicationIconEngine : public PixmapIconEngine {
public:
    explicit ApplicationIconEngine(QString drawingPath);
    ~ApplicationIconEngine() override;

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    // The drawn size closest to the asked one from above, else the largest.
    QSize drawnSizeFor(const QSize& size) const;
    const QSvgRenderer* drawing();

    QString m_drawingPath;
    std::unique_ptr<QSvgRenderer> m_drawing;
    std::map<int, QPixmap> m_pixmaps;
};
