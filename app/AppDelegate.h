#pragma once

#include "ui/UIApplicationDelegate.h"
#include "ui/UIResponder.h"

// The application's delegate; its one launch task is offering the Touch Bar's customisation.
// It opens the Preferences window for the whole application ("showPreferences:").
class AppDelegate : public UIResponder, public UIApplicationDelegate {
public:
    AppDelegate();

    const std::shared_ptr<UIWindow>& window() const { return m_window; }
    void setWindow(std::shared_ptr<UIWindow> window) { m_window = std::move(window); }

    bool didFinishLaunchingWithOptions(
        UIApplication* application, const std::optional<NSDictionary>& launchOptions) override;

private:
    std::shared_ptr<UIWindow> m_window;
};
