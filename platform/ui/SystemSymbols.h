#pragma once

#include "foundation/Forward.h"

#include <QIcon>

// System symbol names mapped onto the freedesktop icon theme, with drawings of our own where
// the theme has no icon.
namespace SystemSymbols {
QIcon icon(const NSString& symbolName);
}
