#pragma once

#include "UIScene.h"
#include "UIWindowSceneDelegate.h"

#include <QPalette>
#include <QSize>

#include <vector>

class UISceneSizeRestrictions;
class UITitlebar;
class NSToolbar;

// What the desktop gives a window scene. A test may make scenes without some of it.
struct UIWindowSceneFeatures {
    bool titlebar = true;
    bool sizeRestrictions = true;
};

// A scene shown in top-level windows. It keeps its windows, applies its size restrictions and
// toolbar to them, and tells its delegate when their size, screen or appearance changes.
class UIWindowScene : public UIScene {
public:
    // The size of a new window before any restriction applies, in points.
    static constexpr QSize defaultWindowSize { 1100, 760 };

    explicit UIWindowScene(
        std::shared_ptr<UISceneSession> session, UIWindowSceneFeatures features = {});
    ~UIWindowScene() override;

    const std::vector<std::shared_ptr<UIWindow>>& windows() const { return m_windows; }
    void addWindow(const std::shared_ptr<UIWindow>& window);
    // The first window, the one the scene was connected with.
    UIWindow* keyWindow() const;

    // None where the desktop cannot restrict window sizes.
    UISceneSizeRestrictions* sizeRestrictions() const { return m_sizeRestrictions.get(); }
    // None where the window has no title bar of the platform's own.
    UITitlebar* titlebar() const { return m_titlebar.get(); }

    UICoordinateSpace coordinateSpace() const;
    UIInterfaceOrientation interfaceOrientation() const;
    UITraitCollection traitCollection() const;

    void setTitle(const NSString& title) override;

    // From now on, changes of the windows are reported to the delegate.
    void didConnect();
    // Closes the windows (their controllers' views disappear) and tells the delegate.
    void disconnect();
    bool isConnected() const { return m_connected; }

private:
    class WindowObserver;
    friend class WindowObserver;

    void applySizeRestrictions();
    void installToolbar(const std::shared_ptr<NSToolbar>& previous);
    void windowPaletteMayHaveChanged();
    // Reports one update of the coordinate space, orientation or traits.
    void reportUpdate();
    void rememberGeometry();
    // The window's geometry and sidebar width that the session left at an earlier launch.
    void restoreSessionState();
    void saveWindowGeometry();
    void saveSidebarWidth();

    std::vector<std::shared_ptr<UIWindow>> m_windows;
    std::unique_ptr<UISceneSizeRestrictions> m_sizeRestrictions;
    std::unique_ptr<UITitlebar> m_titlebar;
    UICoordinateSpace m_coordinateSpace;
    UIInterfaceOrientation m_interfaceOrientation = UIInterfaceOrientation::Unknown;
    UITraitCollection m_traitCollection;
    QPalette m_palette;
    bool m_connected = false;
};
