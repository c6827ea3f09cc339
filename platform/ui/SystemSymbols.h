#pragma once

#include "foundation/Forward.h"

#include <QIcon>
#include <QStringList>

// System symbol names mapped onto the freedesktop icon theme, with SVG drawings of our own
// (symbols/<name>.svg) where the theme has no icon. Our drawings are template images: they
// take the palette's text colour for the icon's mode, and views may recolour them.
namespace SystemSymbols {
// The theme's icon, else our drawing; a null icon for a name we do not know. Each name is
// looked up once while the icon theme stays the same.
QIcon icon(const NSString& symbolName);
// Our own drawing alone, whatever the theme has.
QIcon drawnIcon(const NSString& symbolName);
// Every name icon() knows.
QStringList symbolNames();
}
