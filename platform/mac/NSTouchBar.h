#pragma once

#include "foundation/NSObject.h"

// A strip of controls along the bottom of a window, made by the nearest responder.
class NSTouchBar : public NSObject {
public:
    // Whether the application's menus offer "Customize Touch Bar…".
    static bool isAutomaticCustomizeTouchBarMenuItemEnabled();
    static void setAutomaticCustomizeTouchBarMenuItemEnabled(bool enabled);
};
