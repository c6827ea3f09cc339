#include "AppDelegate.h"

#include "mac/NSTouchBar.h"

bool AppDelegate::didFinishLaunchingWithOptions(UIApplication*, const std::optional<NSDictionary>&)
{
    NSTouchBar::setAutomaticCustomizeTouchBarMenuItemEnabled(true);
    return true;
}
