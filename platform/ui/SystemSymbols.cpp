#include "SystemSymbols.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace {

const QHash<QString, QStringList>& themeNames()
{
    static const QHash<QString, QStringList> names {
        { "star.fill", { "starred", "starred-symbolic", "emblem-favorite" } },
        { "star", { "non-starred", "non-starred-symbolic" } },
        { "photo", { "image-x-generic", "image-x-generic-symbolic" } },
        { "photo.on.rectangle", { "image-x-generic", "image-x-generic-symbolic" } },
        { "trash", { "user-trash", "edit-delete", "user-trash-symbolic" } },
        { "plus", { "list-add", "list-add-symbolic" } },
        { "square.and.arrow.up", { "document-send", "emblem-shared", "send-to-symbolic" } },
        { "doc.on.doc", { "edit-copy", "edit-copy-symbolic" } },
        { "camera", { "camera-photo", "camera-photo-symbolic" } },
        { "sidebar.left", { "view-dual", "sidebar-show-symbolic", "view-sidebar" } },
        { "macwindow", { "window-new", "window-new-symbolic" } },
    };
    return names;
}

QPainterPath starPath(const QRectF& box)
{
    QPainterPath path;
    const QPointF center = box.center();
    const qreal outer = box.width() / 2;
    const qreal inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? inner : outer;
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF point(center.x() + radius * qCos(angle), center.y() + radius * qSin(angle));
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

QIcon drawn(const QString& symbolName)
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0xE0, 0xA1, 0x00);
    const QRectF box(6, 6, 52, 52);
    if (symbolName.startsWith(QLatin1String("star"))) {
        if (symbolName.endsWith(QLatin1String(".fill")))
            painter.fillPath(starPath(box), ink);
        else
            painter.strokePath(starPath(box), QPen(ink, 4));
    } else if (symbolName.startsWith(QLatin1String("photo"))) {
        painter.setPen(QPen(Qt::gray, 4));
        painter.drawRoundedRect(box.adjusted(0, 8, 0, -8), 6, 6);
        painter.drawEllipse(QPointF(22, 26), 5, 5);
        painter.drawPolyline(QPolygonF({ { 10, 46 }, { 26, 32 }, { 38, 42 }, { 46, 34 }, { 56, 44 } }));
    } else if (symbolName == QLatin1String("plus")) {
        painter.setPen(QPen(Qt::gray, 6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(32, 10), QPointF(32, 54));
        painter.drawLine(QPointF(10, 32), QPointF(54, 32));
    } else if (symbolName == QLatin1String("sidebar.left")) {
        // A window outline with its leading third set apart as the sidebar.
        const QRectF frame = box.adjusted(0, 6, 0, -6);
        painter.setPen(QPen(Qt::gray, 4));
        painter.drawRoundedRect(frame, 6, 6);
        painter.drawLine(QPointF(24, frame.top()), QPointF(24, frame.bottom()));
        painter.setPen(QPen(Qt::gray, 3, Qt::SolidLine, Qt::RoundCap));
        for (qreal y : { 20.0, 27.0, 34.0 })
            painter.drawLine(QPointF(12, y), QPointF(18, y));
    } else {
        painter.setPen(QPen(Qt::gray, 4));
        painter.drawRoundedRect(box, 8, 8);
    }
    return QIcon(pixmap);
}

}

namespace SystemSymbols {

QIcon icon(const NSString& symbolName)
{
    for (const QString& name : themeNames().value(symbolName)) {
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return drawn(symbolName);
}

}
