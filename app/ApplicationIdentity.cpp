#include "ApplicationIdentity.h"

#include "ApplicationIconEngine.h"

#include <QGuiApplication>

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
    // Drawn here rather than by Qt's SVG icon plugin, which the program does not link; each size
    // is drawn only once a window asks for it.
    QIcon icon(new ApplicationIconEngine(QStringLiteral(":/icons/%1.svg").arg(applicationId())));
    return icon.isNull() ? QIcon() : icon;
}

void applyToGuiApplication()
{
    QGuiApplication::setDesktopFileName(applicationId());
    QGuiApplication::setWindowIcon(applicationIcon());
}

} // namespace ApplicationIdentity
