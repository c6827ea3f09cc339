#pragma once

#include "mac/NSToolbarDelegate.h"
#include "model/JournalNotifications.h"
#include "ui/UIResponder.h"
#include "ui/UIWindowSceneDelegate.h"

// The delegate of one window scene: sets the window's size limits, opens the entry a user
// activity names, and installs the window toolbar, of which it is the delegate.
class SceneDelegate : public UIResponder, public UIWindowSceneDelegate, public NSToolbarDelegate {
public:
    // The smallest window, in points.
    static constexpr double minimumWindowWidth = 768;
    static constexpr double minimumWindowHeight = 768;

    std::shared_ptr<UIWindow> window() const override { return m_window; }
    void setWindow(std::shared_ptr<UIWindow> window) override { m_window = std::move(window); }

    void willConnectToSession(UIScene* scene, UISceneSession* session,
        UISceneConnectionOptions* connectionOptions) override;
    void didUpdateCoordinateSpace(UIWindowScene* windowScene,
        const UICoordinateSpace& previousCoordinateSpace,
        UIInterfaceOrientation previousInterfaceOrientation,
        const UITraitCollection& previousTraitCollection) override;

    // Shows the entry the activity names in a new editor in the window's secondary column;
    // false, changing nothing, when the activity or the window does not allow it.
    bool restoreWindow(const std::shared_ptr<UIWindow>& window, const NSUserActivity& activity);

private:
    void installToolbar(UIWindowScene& windowScene);

    std::shared_ptr<UIWindow> m_window;
};
