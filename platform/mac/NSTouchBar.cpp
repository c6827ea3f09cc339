#include "NSTouchBar.h"

#include <atomic>

namespace {
std::atomic_bool customizeMenuItemEnabled = false;
}

bool NSTouchBar::isAutomaticCustomizeTouchBarMenuItemEnabled()
{
    return customizeMenuItemEnabled;
}

void NSTouchBar::setAutomaticCustomizeTouchBarMenuItemEnabled(bool enabled)
{
    customizeMenuItemEnabled = enabled;
}
