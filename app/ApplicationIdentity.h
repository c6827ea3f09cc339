#pragma once

#include <QIcon>
#include <QString>

// Who the program is to the desktop: its names, its version, its desktop entry and its icon.
namespace ApplicationIdentity {

// The reverse-DNS id that names the desktop entry, the AppStream metainfo and the icon.
QString applicationId();

// Sets the application's name and version; works before the Qt application exists.
void setNameAndVersion();

// The icon drawn from the embedded drawing, at the desktop's usual sizes.
QIcon applicationIcon();

// Names the desktop entry and sets every window's icon; needs the Qt GUI application.
void applyToGuiApplication();

} // namespace ApplicationIdentity
