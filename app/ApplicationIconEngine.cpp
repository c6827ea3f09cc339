#include "ApplicationIconEngine.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QApplication>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <array>

namespace {

constexpr std::array drawnSides { 16, 24, 32, 48, 64, 128, 256 };
// What the window offers the window manager, which sends every one to the X server at each
// window's creation: taskbars and switchers show up to 128 pixels, and 256 alone would be three
// quarters of the pixels drawn and sent.
constexpr int largestWindowSide = 128;

} // namespace

ApplicationIconEngine::ApplicationIconEngine(QString drawingPath)
    : m_drawingPath(std::move(drawingPath))
{ }

ApplicationIconEngine::~ApplicationIconEngine() = default;

const QSvgRenderer* ApplicationIconEngine::drawing()
{
    // The renderer is kept even when loading failed, so a bad path is tried once and gives null
    // from then on.
    if (!m_drawing)
        m_drawing = std::make_unique<QSvgRenderer>(m_drawingPath);
    return m_drawing->isValid() ? m_drawing.get() : nullptr;
}

bool ApplicationIconEngine::isNull()
{
    // Until a size is drawn, whether the drawing is there: reading it waits for that.
    return m_drawing ? !m_drawing->isValid() : !QFile::exists(m_drawingPath);
}

QSize ApplicationIconEngine::drawnSizeFor(const QSize& size) const
{
    // The longer edge decides: 20x30 gives 32, while 300x300 passes every side and gets 256.
    const int wanted = qMax(size.width(), size.height());
    for (const int side : drawnSides) {
        if (side >= wanted)
            return { side, side };
    }
    return { drawnSides.back(), drawnSides.back() };
}

QList<QSize> ApplicationIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    if (isNull())
        return {};
    QList<QSize> sizes;
    for (const int side : drawnSides) {
        if (side <= largestWindowSide)
            sizes.append(QSize(side, side));
    }
    return sizes;
}

QSize ApplicationIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    // As an icon of fixed pixmaps: never larger than asked, shrunk to fit keeping its square.
    const QSize drawn = drawnSizeFor(size);
    return drawn.width() <= size.width() && drawn.height() <= size.height()
        ? drawn
        : drawn.scaled(size, Qt::KeepAspectRatio);
}

QPixmap ApplicationIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State)
{
    const QSvgRenderer* renderer = drawing();
    if (!renderer || size.isEmpty())
        return {};
    const QSize drawn = drawnSizeFor(size);
    auto made = m_pixmaps.find(drawn.width());
    if (made == m_pixmaps.end()) {
        QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, so it is cleared before the drawing is blended
        // over it.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        const_cast<QSvgRenderer*>(renderer)->render(&painter);
        painter.end();
        made = m_pixmaps.emplace(drawn.width(), QPixmap::fromImage(image)).first;
    }
    // The map keeps the full-size, unstyled pixmap; scaling and mode styling change this copy and
    // are redone on each call.
    QPixmap shown = made->second;
    const QSize fitted = actualSize(size, mode, QIcon::Off);
    if (shown.size() != fitted)
        shown = shown.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode == QIcon::Disabled || mode == QIcon::Selected) {
        QStyleOption option;
        if (QStyle* style = QApplication::style())
            shown = style->generatedIconPixmap(mode, shown, &option);
    }
    return shown;
}

QIconEngine* ApplicationIconEngine::clone() const
{
    return new ApplicationIconEngine(m_drawingPath);
}

QString ApplicationIconEngine::key() const
{
    return QStringLiteral("ApplicationIconEngine");
}
