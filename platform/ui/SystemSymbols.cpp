#include "SystemSymbols.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPalette>
#include <QPixmap>
#include <QtMath>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Drawings are made on a 24 × 24 grid, in the colour they are given.
using Drawing = std::function<void(QPainter& painter, const QColor& ink)>;

constexpr qreal grid = 24;
constexpr qreal stroke = 1.75;

QPen inkPen(const QColor& ink, qreal width = stroke, Qt::PenCapStyle cap = Qt::RoundCap)
{
    return QPen(ink, width, Qt::SolidLine, cap, Qt::RoundJoin);
}

QPainterPath outline(const QPainterPath& path, qreal width = stroke)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

QPainterPath roundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath starPath()
{
    QPainterPath path;
    const QPointF center(12, 12.6);
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? 4.1 : 9.6;
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF point(center.x() + radius * qCos(angle), center.y() + radius * qSin(angle));
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

void starFill(QPainter& painter, const QColor& ink)
{
    painter.setPen(inkPen(ink, 1.5));
    painter.setBrush(ink);
    painter.drawPath(starPath());
}

void star(QPainter& painter, const QColor& ink)
{
    painter.setPen(inkPen(ink));
    painter.drawPath(starPath());
}

void starSlash(QPainter& painter, const QColor& ink)
{
    QPainterPath slash;
    slash.moveTo(4, 3.5);
    slash.lineTo(20, 20.5);
    // The slash cuts a clear gap through the star's outline.
    painter.fillPath(outline(starPath()).subtracted(outline(slash, 4.5)), ink);
    painter.setPen(inkPen(ink));
    painter.drawPath(slash);
}

void trash(QPainter& painter, const QColor& ink)
{
    painter.setPen(inkPen(ink));
    painter.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
    painter.drawPolyline(QPolygonF({ { 9, 6.5 }, { 9, 4 }, { 15, 4 }, { 15, 6.5 } }));
    QPainterPath can;
    can.moveTo(6, 6.5);
    can.lineTo(6.9, 18.6);
    can.quadTo(7.1, 20.5, 9, 20.5);
    can.lineTo(15, 20.5);
    can.quadTo(16.9, 20.5, 17.1, 18.6);
    can.lineTo(18, 6.5);
    painter.drawPath(can);
    painter.drawLine(QPointF(10, 10), QPointF(10, 17));
    painter.drawLine(QPointF(14, 10), QPointF(14, 17));
}

void squareAndPencil(QPainter& painter, const QColor& ink)
{
    painter.setPen(inkPen(ink));
    QPainterPath square;
    square.moveTo(12, 4.5);
    square.lineTo(7, 4.5);
    square.quadTo(4.5, 4.5, 4.5, 7);
    square.lineTo(4.5, 17);
    square.quadTo(4.5, 19.5, 7, 19.5);
    square.lineTo(17, 19.5);
    square.quadTo(19.5, 19.5, 19.5, 17);
    square.lineTo(19.5, 12);
    painter.drawPath(square);
    painter.setPen(inkPen(ink, 3, Qt::FlatCap));
    painter.drawLine(QPointF(11.6, 12.4), QPointF(19.8, 4.2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPolygon(QPolygonF({ { 10.5, 11.3 }, { 12.7, 13.5 }, { 9.6, 14.4 } }));
}

void photo(QPainter& painter, const QColor& ink)
{
    painter.setPen(inkPen(ink));
    painter.drawPath(roundedRect(QRectF(3.5, 5.5, 17, 13), 2.5));
    painter.drawPolyline(
        QPolygonF({ { 4.5, 17.2 }, { 9.5, 12.5 }, { 13, 15.5 }, { 15.5, 13.2 }, { 19.5, 16.8 } }));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(8.5, 9.8), 1.7, 1.7);
}

void squareAndArrowUp(QPainter& painter, const QColor& ink)
{
    painter.setPen(inkPen(ink));
    QPainterPath box;
    box.moveTo(9, 9.5);
    box.lineTo(7.5, 9.5);
    box.quadTo(5.5, 9.5, 5.5, 11.5);
    box.lineTo(5.5, 18.5);
    box.quadTo(5.5, 20.5, 7.5, 20.5);
    box.lineTo(16.5, 20.5);
    box.quadTo(18.5, 20.5, 18.5, 18.5);
    box.lineTo(18.5, 11.5);
    box.quadTo(18.5, 9.5, 16.5, 9.5);
    box.lineTo(15, 9.5);
    painter.drawPath(box);
    painter.drawLine(QPointF(12, 3.5), QPointF(12, 14.5));
    painter.drawPolyline(QPolygonF({ { 8.5, 7 }, { 12, 3.5 }, { 15.5, 7 } }));
}

void docOnDoc(QPainter& painter, const QColor& ink)
{
    const QPainterPath front = roundedRect(QRectF(9, 7.5, 10.5, 13), 2);
    const QPainterPath back = roundedRect(QRectF(4.5, 3.5, 10.5, 13), 2);
    // The front page hides the part of the back page behind it.
    painter.fillPath(outline(back).subtracted(roundedRect(QRectF(7.5, 6, 13.5, 16), 3)), ink);
    painter.setPen(inkPen(ink));
    painter.drawPath(front);
}

void plus(QPainter& painter, const QColor& ink)
{
    painter.setPen(inkPen(ink, 2));
    painter.drawLine(QPointF(12, 5), QPointF(12, 19));
    painter.drawLine(QPointF(5, 12), QPointF(19, 12));
}

void sidebarLeft(QPainter& painter, const QColor& ink)
{
    painter.setPen(inkPen(ink));
    painter.drawPath(roundedRect(QRectF(3.5, 5, 17, 14), 2.5));
    painter.drawLine(QPointF(9.5, 5), QPointF(9.5, 19));
    painter.setPen(inkPen(ink, 1.25));
    for (const qreal y : { 8.5, 11.0, 13.5 })
        painter.drawLine(QPointF(5.6, y), QPointF(7.4, y));
}

void macwindow(QPainter& painter, const QColor& ink)
{
    painter.setPen(inkPen(ink));
    painter.drawPath(roundedRect(QRectF(3.5, 4.5, 17, 15), 2.5));
    painter.drawLine(QPointF(3.5, 8.7), QPointF(20.5, 8.7));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (const qreal x : { 6.0, 8.2, 10.4 })
        painter.drawEllipse(QPointF(x, 6.6), 0.75, 0.75);
}

void camera(QPainter& painter, const QColor& ink)
{
    QPainterPath bump;
    bump.moveTo(8, 8);
    bump.lineTo(9.4, 5.3);
    bump.lineTo(14.6, 5.3);
    bump.lineTo(16, 8);
    bump.closeSubpath();
    painter.setPen(inkPen(ink));
    painter.drawPath(roundedRect(QRectF(3, 7.5, 18, 12), 2.5).united(bump));
    painter.drawEllipse(QPointF(12, 13.4), 3.3, 3.3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(17.6, 10.2), 0.8, 0.8);
}

void folder(QPainter& painter, const QColor& ink)
{
    painter.setPen(inkPen(ink));
    QPainterPath tab;
    tab.moveTo(3.5, 9);
    tab.lineTo(3.5, 6.5);
    tab.quadTo(3.5, 5, 5, 5);
    tab.lineTo(9, 5);
    tab.lineTo(11, 7.5);
    painter.drawPath(tab);
    painter.drawPath(roundedRect(QRectF(3.5, 7.5, 17, 11.5), 2));
}

void envelope(QPainter& painter, const QColor& ink)
{
    painter.setPen(inkPen(ink));
    painter.drawPath(roundedRect(QRectF(3.5, 6, 17, 12), 2));
    painter.drawPolyline(QPolygonF({ { 4.5, 7.5 }, { 12, 13 }, { 19.5, 7.5 } }));
}

void printer(QPainter& painter, const QColor& ink)
{
    painter.setPen(inkPen(ink));
    painter.drawPolyline(QPolygonF({ { 7, 9 }, { 7, 4 }, { 17, 4 }, { 17, 9 } }));
    QPainterPath body;
    body.moveTo(7, 16.5);
    body.lineTo(5, 16.5);
    body.quadTo(3.5, 16.5, 3.5, 15);
    body.lineTo(3.5, 10.5);
    body.quadTo(3.5, 9, 5, 9);
    body.lineTo(19, 9);
    body.quadTo(20.5, 9, 20.5, 10.5);
    body.lineTo(20.5, 15);
    body.quadTo(20.5, 16.5, 19, 16.5);
    body.lineTo(17, 16.5);
    painter.drawPath(body);
    painter.drawRect(QRectF(7, 13.5, 10, 6.5));
}

void docRichtext(QPainter& painter, const QColor& ink)
{
    painter.setPen(inkPen(ink));
    painter.drawPolygon(
        QPolygonF({ { 6, 3.5 }, { 14, 3.5 }, { 18.5, 8 }, { 18.5, 20.5 }, { 6, 20.5 } }));
    painter.drawPolyline(QPolygonF({ { 14, 3.5 }, { 14, 8 }, { 18.5, 8 } }));
    painter.setPen(inkPen(ink, 1.25));
    for (const qreal y : { 12.0, 14.75, 17.5 })
        painter.drawLine(QPointF(8.75, y), QPointF(15.75, y));
}

struct Symbol {
    // Freedesktop names first, then names common themes use for the same picture.
    QStringList themeNames;
    Drawing drawing;
};

const QHash<QString, Symbol>& symbols()
{
    static const QHash<QString, Symbol> table {
        { "star.fill", { { "starred-symbolic", "starred", "emblem-favorite" }, starFill } },
        { "star", { { "non-starred-symbolic", "non-starred" }, star } },
        { "star.slash", { {}, starSlash } },
        { "trash", { { "user-trash-symbolic", "user-trash", "edit-delete" }, trash } },
        { "square.and.pencil",
            { { "document-edit-symbolic", "document-edit", "accessories-text-editor" },
                squareAndPencil } },
        { "photo", { { "image-x-generic-symbolic", "image-x-generic" }, photo } },
        { "photo.on.rectangle", { { "image-x-generic-symbolic", "image-x-generic" }, photo } },
        { "square.and.arrow.up",
            { { "document-send-symbolic", "document-send", "emblem-shared" }, squareAndArrowUp } },
        { "doc.on.doc", { { "edit-copy-symbolic", "edit-copy" }, docOnDoc } },
        { "plus", { { "list-add-symbolic", "list-add" }, plus } },
        { "sidebar.left", { { "sidebar-show-symbolic", "view-sidebar" }, sidebarLeft } },
        { "macwindow", { { "window-new-symbolic", "window-new" }, macwindow } },
        { "camera", { { "camera-photo-symbolic", "camera-photo" }, camera } },
        { "folder", { { "folder-symbolic", "folder" }, folder } },
        { "envelope",
            { { "mail-message-new-symbolic", "mail-message-new", "mail-send" }, envelope } },
        { "printer", { { "printer-symbolic", "document-print", "printer" }, printer } },
        { "doc.richtext",
            { { "x-office-document-symbolic", "application-pdf", "x-office-document" },
                docRichtext } },
    };
    return table;
}

// Paints a drawing at any size, in the palette's text colour for the icon's mode.
class DrawnSymbol : public QIconEngine {
public:
    explicit DrawnSymbol(Drawing drawing)
        : m_drawing(std::move(drawing))
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal side = qMin(rect.width(), rect.height());
        if (side <= 0)
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(
            rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        painter->scale(side / grid, side / grid);
        painter->setBrush(Qt::NoBrush);
        m_drawing(*painter, ink(mode));
        painter->restore();
    }

    // Views ask for the same few sizes at every paint: drawn once per size and ink.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const PixmapKey key { size, mode, ink(mode).rgba() };
        for (const auto& [drawnKey, drawn] : m_pixmaps) {
            if (drawnKey == key)
                return drawn;
        }
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(), size), mode, state);
        }
        if (m_pixmaps.size() >= maxPixmaps)
            m_pixmaps.erase(m_pixmaps.begin());
        m_pixmaps.emplace_back(key, pixmap);
        return pixmap;
    }

    QIconEngine* clone() const override { return new DrawnSymbol(m_drawing); }
    QString key() const override { return QStringLiteral("kestrelpad.symbol"); }

private:
    static QColor ink(QIcon::Mode mode)
    {
        const QPalette palette = QGuiApplication::palette();
        switch (mode) {
        case QIcon::Disabled:
            return palette.color(QPalette::Disabled, QPalette::WindowText);
        case QIcon::Selected:
            return palette.color(QPalette::Active, QPalette::HighlightedText);
        default:
            return palette.color(QPalette::Active, QPalette::WindowText);
        }
    }

    struct PixmapKey {
        QSize size;
        QIcon::Mode mode;
        QRgb ink;
        bool operator==(const PixmapKey&) const = default;
    };
    static constexpr std::size_t maxPixmaps = 8;

    Drawing m_drawing;
    std::vector<std::pair<PixmapKey, QPixmap>> m_pixmaps;
};

// A theme icon counts only when it can be drawn: a theme of SVG files gives nothing without
// Qt's SVG support.
QIcon themeIcon(const QStringList& names)
{
    for (const QString& name : names) {
        if (!QIcon::hasThemeIcon(name))
            continue;
        QIcon icon = QIcon::fromTheme(name);
        if (!icon.pixmap(QSize(24, 24)).isNull())
            return icon;
    }
    return {};
}

// What decides which theme icon a name finds; the desktop can change it while we run.
struct ThemeState {
    QString name;
    QStringList paths;
    QString fallbackName;
    QStringList fallbackPaths;
    bool operator==(const ThemeState&) const = default;
};

ThemeState currentTheme()
{
    return { QIcon::themeName(), QIcon::themeSearchPaths(), QIcon::fallbackThemeName(),
        QIcon::fallbackSearchPaths() };
}

// Looking a name up in the theme reads icon folders and renders an icon: done once per name
// and theme. The icons go with the application, before the platform they draw on.
struct IconCache {
    ThemeState theme;
    QHash<NSString, QIcon> icons;
    bool clearsOnExit = false;
};

IconCache& iconCache()
{
    static IconCache cache;
    return cache;
}

void clearIconCache()
{
    iconCache() = {};
}

} // namespace

namespace SystemSymbols {

QIcon icon(const NSString& symbolName)
{
    const auto found = symbols().constFind(symbolName);
    if (found == symbols().constEnd())
        return {};
    IconCache& cache = iconCache();
    ThemeState theme = currentTheme();
    if (theme != cache.theme) {
        cache.icons.clear();
        cache.theme = std::move(theme);
    }
    if (const auto cached = cache.icons.constFind(symbolName); cached != cache.icons.constEnd())
        return *cached;
    QIcon fromTheme = themeIcon(found->themeNames);
    QIcon icon = fromTheme.isNull() ? drawnIcon(symbolName) : fromTheme;
    if (!QCoreApplication::instance())
        return icon;
    if (!cache.clearsOnExit) {
        qAddPostRoutine(clearIconCache);
        cache.clearsOnExit = true;
    }
    cache.icons.insert(symbolName, icon);
    return icon;
}

QIcon drawnIcon(const NSString& symbolName)
{
    const auto found = symbols().constFind(symbolName);
    if (found == symbols().constEnd())
        return {};
    return QIcon(new DrawnSymbol(found->drawing));
}

QStringList symbolNames()
{
    QStringList names = symbols().keys();
    names.sort();
    return names;
}

} // namespace SystemSymbols
