#include "SceneDelegate.h"

#include "editor/EntryTableViewController.h"
#include "model/DataService.h"

#include "foundation/NSNotificationCenter.h"
#include "foundation/NSUserActivity.h"
#include "mac/NSToolbar.h"
#include "ui/UISceneConnectionOptions.h"
#include "ui/UISceneSizeRestrictions.h"
#include "ui/UISplitViewController.h"
#include "ui/UITitlebar.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowScene.h"

#include <algorithm>
#include <cfloat>
#include <iostream>

void SceneDelegate::willConnectToSession(
    UIScene* scene, UISceneSession*, UISceneConnectionOptions* connectionOptions)
{
    auto* windowScene = dynamic_cast<UIWindowScene*>(scene);
    if (windowScene) {
        if (UISceneSizeRestrictions* restrictions = windowScene->sizeRestrictions())
            restrictions->setMinimumSize({ minimumWindowWidth, minimumWindowHeight });
        if (UISceneSizeRestrictions* restrictions = windowScene->sizeRestrictions())
            restrictions->setMaximumSize({ DBL_MAX, DBL_MAX });
    }

    const auto& activities = connectionOptions->userActivities();
    if (!activities.empty()) {
        const std::shared_ptr<NSUserActivity>& activity = activities.front();
        if (!restoreWindow(m_window, *activity))
            std::cout << "Failed to restore from " << activity->description().toStdString()
                      << std::endl;
    }

    if (windowScene && windowScene->titlebar())
        installToolbar(*windowScene);
}

void SceneDelegate::installToolbar(UIWindowScene& windowScene)
{
    auto toolbar = NSToolbar::initWithIdentifier(QStringLiteral("Toolbar"));
    toolbar->setAllowsUserCustomization(true);
    toolbar->setAutosavesConfiguration(true);
    toolbar->setDelegate(this);
    windowScene.titlebar()->setTitleVisibility(UITitlebarTitleVisibility::Hidden);
    windowScene.titlebar()->setToolbar(toolbar);
}

void SceneDelegate::didUpdateCoordinateSpace(
    UIWindowScene*, const UICoordinateSpace&, UIInterfaceOrientation, const UITraitCollection&)
{
    NSNotificationCenter::defaultCenter().postNotificationName(
        JournalNotifications::windowSizeChanged(), nullptr);
}

bool SceneDelegate::restoreWindow(
    const std::shared_ptr<UIWindow>& window, const NSUserActivity& activity)
{
    if (activity.activityType() != Entry::openDetailActivityType())
        return false;
    if (!activity.userInfo())
        return false;
    const NSString* entryID
        = activity.userInfo()->objectForKey<NSString>(QStringLiteral("entryID"));
    if (!entryID)
        return false;
    const std::optional<Entry> entry = DataService::shared().entryWithID(*entryID);
    if (!entry)
        return false;
    auto editor = EntryTableViewController::loadFromStoryboard();
    if (!editor)
        return false;
    auto splitViewController = window
        ? std::dynamic_pointer_cast<UISplitViewController>(window->rootViewController())
        : nullptr;
    if (!splitViewController)
        return false;
    editor->setEntry(*entry);
    splitViewController->showDetailViewController(editor, shared_from_this());
    return true;
}
