/*
 * Binds the preferences action to a handler that captures nothing, so it needs no window, and
 * leaves launch a single process-wide setting.
 */
#include "AppDelegate.h"

#include "resources/AppActions.h"
#include "resources/PreferencesWindow.h"

#include "mac/NSTouchBar.h"

AppDelegate::AppDelegate()
{
    registerSelector(
        AppAction::showPreferences, [](const NSObjectPtr&) { PreferencesWindow::present(); });
}

bool AppDelegate::didFinishLaunchingWithOptions(UIApplication*, const std::optional<NSDictionary>&)
{
    NSTouchBar::setAutomaticCustomizeTouchBarMenuItemEnabled(true);
    return true;
}
