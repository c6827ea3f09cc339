#include "ApplicationIdentity.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>

namespace ApplicationIdentity {

QString applicationId()
{
    return QStringLiteral(KESTRELPAD_APP_ID);
}

void setNameAndVersion()
{
    // The executable's name, which also names the X11 window class.
    QCoreApplication::setApplicationName(QStringLiteral("kestrelpad"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTRELPAD_VERSION));
}

QIcon applicationIcon()
{
    // Drawn here rather than by Qt's SVG icon plugin, which the program does not link.
    QSvgRenderer drawing(QStringLiteral(":/icons/%1.svg").arg(applicationId()));
    QIcon icon;
    if (!drawing.isValid())
        return icon;
    for (const int size : std::array { 16, 24, 32, 48, 64, 128, 256 }) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawing.render(&painter);
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

void applyToGuiApplication()
{
    QGuiApplication::setDesktopFileName(applicationId());
    QGuiApplication::setWindowIcon(applicationIcon());
}

} // namespace ApplicationIdentity
