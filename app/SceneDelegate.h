#pragma once

#include "mac/NSToolbarDelegate.h"
#include "model/JournalNotifications.h"
#include "ui/UIResponder.h"
#include "ui/UIWindowSceneDelegate.h"

class NSToolbarItem;

// The delegate of one window scene: sets the window's size limits, opens the entry a user
// activity names, and installs the window toolbar, of which it is the delegate and the target
// of its items: add an entry, delete the editor's entry, share it.
class SceneDelegate : public UIResponder, public UIWindowSceneDelegate, public NSToolbarDelegate {
public:
    // Identifiers of the toolbar's own items.
    static const NSString& addEntryItemIdentifier();
    static const NSString& deleteEntryItemIdentifier();
    static const NSString& shareEntryItemIdentifier();

    SceneDelegate();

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

    QStringList toolbarAllowedItemIdentifiers(NSToolbar* toolbar) override;
    QStringList toolbarDefaultItemIdentifiers(NSToolbar* toolbar) override;
    // A new item for each of the three own identifiers; none for any other.
    std::shared_ptr<NSToolbarItem> itemForItemIdentifier(
        NSToolbar* toolbar, const NSString& identifier, bool willBeInserted) override;

    // The toolbar items' actions. Add appends a new entry to the store; delete removes the
    // entry the window's editor shows and selects the row that took its place; share asks the
    // editor to share its entry. Each does nothing when the window's list or editor is missing.
    void addEntry();
    void deleteEntry();
    void shareEntry(const NSObjectPtr& sender);

    // Shows the entry the activity names in a new editor in the window's secondary column;
    // false, changing nothing, when the activity or the window does not allow it.
    bool restoreWindow(const std::shared_ptr<UIWindow>& window, const NSUserActivity& activity);

private:
    void installToolbar(UIWindowScene& windowScene);

    std::shared_ptr<UIWindow> m_window;
};
