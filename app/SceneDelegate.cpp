/*
 * Runs one window scene from connection onwards. When the scene connects, the window gets its size
 * limits, the first user activity may open an entry in it, and a toolbar goes into the titlebar.
 * Toolbar items target this object by selector, and the constructor ties each selector to a member
 * function. Entries live in the shared DataService, while the list and the editor are looked up
 * from m_window's root split view whenever an action needs them. The window must therefore be set
 * before the scene connects, or an activity can't be restored.
 */
#include "SceneDelegate.h"

#include "editor/EntryTableViewController.h"
#include "list/MainTableViewController.h"
#include "model/DataService.h"
#include "resources/AppActions.h"

#include "foundation/NSLocalizedString.h"
#include "foundation/NSNotificationCenter.h"
#include "foundation/NSUserActivity.h"
#include "mac/NSToolbar.h"
#include "mac/NSToolbarItem.h"
#include "ui/UIBarButtonItem.h"
#include "ui/UINavigationController.h"
#include "ui/UISceneConnectionOptions.h"
#include "ui/UISceneSizeRestrictions.h"
#include "ui/UISplitViewController.h"
#include "ui/UITableView.h"
#include "ui/UITitlebar.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowScene.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

namespace {

// The constructor registers its handlers under these same constants, so an item's action and its
// handler can't drift apart. The colon in the third marks the action that takes its sender.
const SEL addEntrySelector = "addEntry";
const SEL deleteEntrySelector = "deleteEntry";
const SEL shareEntrySelector = "shareEntry:";

// What makes each of the window toolbar's own items.
struct ToolbarItemTraits {
    // Held by reference, as is the action: the caller's identifier must outlive the traits. The
    // actions are namespace constants, so they do.
    const NSString& identifier;
    UIBarButtonSystemItem systemItem;
    const SEL& action;
    NSString toolTip;
    NSString paletteLabel;
    NSString label;
    // Whether the toolbar item itself also carries the target and action.
    bool itemHasAction;
};

// The texts are translated at each call rather than kept. An identifier that isn't one of the
// three, such as the flexible space, gives nullopt.
std::optional<ToolbarItemTraits> toolbarItemTraits(const NSString& identifier)
{
    if (identifier == SceneDelegate::addEntryItemIdentifier())
        return ToolbarItemTraits { identifier, UIBarButtonSystemItem::Add, addEntrySelector,
            Localizable::tr("Add Entry"), Localizable::tr("Add"), Localizable::tr("Add"), true };
    if (identifier == SceneDelegate::deleteEntryItemIdentifier())
        return ToolbarItemTraits { identifier, UIBarButtonSystemItem::Trash, deleteEntrySelector,
            Localizable::tr("Delete Entry"), Localizable::tr("Delete"), Localizable::tr("Delete"),
            true };
    // The false leaves target and action to the bar button item alone.
    if (identifier == SceneDelegate::shareEntryItemIdentifier())
        return ToolbarItemTraits { identifier, UIBarButtonSystemItem::Action, shareEntrySelector,
            Localizable::tr("Share Entry"), Localizable::tr("Share"), Localizable::tr("Share"),
            false };
    return std::nullopt;
}

// Null when the element is null, isn't a navigation controller, or has another type of controller
// on top, so callers need just one check.
template <class T> std::shared_ptr<T> topOf(const UIViewControllerPtr& element)
{
    auto* navigation = dynamic_cast<UINavigationController*>(element.get());
    return navigation ? std::dynamic_pointer_cast<T>(navigation->topViewController()) : nullptr;
}

std::shared_ptr<UISplitViewController> splitViewOf(const std::shared_ptr<UIWindow>& window)
{
    return window ? std::dynamic_pointer_cast<UISplitViewController>(window->rootViewController())
                  : nullptr;
}

// The list atop the split view's first column.
std::shared_ptr<MainTableViewController> listOf(const std::shared_ptr<UIWindow>& window)
{
    auto split = splitViewOf(window);
    return split && !split->viewControllers().empty()
        ? topOf<MainTableViewController>(split->viewControllers().front())
        : nullptr;
}

// The editor atop the split view's last column.
std::shared_ptr<EntryTableViewController> editorOf(const std::shared_ptr<UIWindow>& window)
{
    // With a single column, front and back are the same element, and the type of its top
    // controller decides whether listOf or editorOf finds something.
    auto split = splitViewOf(window);
    return split && !split->viewControllers().empty()
        ? topOf<EntryTableViewController>(split->viewControllers().back())
        : nullptr;
}

} // namespace

const NSString& SceneDelegate::addEntryItemIdentifier()
{
    // A function-local static, so the returned reference stays valid after the call.
    static const NSString identifier = QStringLiteral("AddEntry");
    return identifier;
}

const NSString& SceneDelegate::deleteEntryItemIdentifier()
{
    static const NSString identifier = QStringLiteral("DeleteEntry");
    return identifier;
}

const NSString& SceneDelegate::shareEntryItemIdentifier()
{
    static const NSString identifier = QStringLiteral("ShareEntry");
    return identifier;
}

SceneDelegate::SceneDelegate()
{
    // The handlers capture a bare this and must not run once this object is gone.
    registerSelector(addEntrySelector, [this](const NSObjectPtr&) { addEntry(); });
    registerSelector(deleteEntrySelector, [this](const NSObjectPtr&) { deleteEntry(); });
    registerSelector(shareEntrySelector, [this](const NSObjectPtr& sender) { shareEntry(sender); });
}

void SceneDelegate::willConnectToSession(
    UIScene* scene, UISceneSession*, UISceneConnectionOptions* connectionOptions)
{
    // A scene of another kind gets no size limits and no toolbar, but its activity is still
    // restored.
    auto* windowScene = dynamic_cast<UIWindowScene*>(scene);
    if (windowScene) {
        if (UISceneSizeRestrictions* restrictions = windowScene->sizeRestrictions())
            restrictions->setMinimumSize({ minimumWindowWidth, minimumWindowHeight });
        // DBL_MAX leaves growth practically unlimited.
        if (UISceneSizeRestrictions* restrictions = windowScene->sizeRestrictions())
            restrictions->setMaximumSize({ DBL_MAX, DBL_MAX });
    }

    const auto& activities = connectionOptions->userActivities();
    // Just the first activity is tried. A failure is printed and the connection carries on with
    // the window as it was.
    if (!activities.empty()) {
        const std::shared_ptr<NSUserActivity>& activity = activities.front();
        if (!restoreWindow(m_window, *activity)) {
            std::printf(
                "Failed to restore from %s\n", activity->description().toUtf8().constData());
            // Standard output is usually block-buffered when it isn't a terminal, so without the
            // flush the message could appear much later.
            std::fflush(stdout);
        }
    }

    // installToolbar uses the titlebar without checking it, so this test has to come first.
    if (windowScene && windowScene->titlebar())
        installToolbar(*windowScene);
}

void SceneDelegate::installToolbar(UIWindowScene& windowScene)
{
    auto toolbar = NSToolbar::initWithIdentifier(QStringLiteral("Toolbar"));
    toolbar->setAllowsUserCustomization(true);
    toolbar->setAutosavesConfiguration(true);
    // Set before the toolbar reaches the titlebar, so that the delegate is there to supply items
    // by then.
    toolbar->setDelegate(this);
    windowScene.titlebar()->setTitleVisibility(UITitlebarTitleVisibility::Hidden);
    windowScene.titlebar()->setToolbar(toolbar);
}

void SceneDelegate::didUpdateCoordinateSpace(
    UIWindowScene*, const UICoordinateSpace&, UIInterfaceOrientation, const UITraitCollection&)
{
    // Posted without a sender: observers can't tell from it which window changed.
    NSNotificationCenter::defaultCenter().postNotificationName(
        JournalNotifications::windowSizeChanged(), nullptr);
}

QStringList SceneDelegate::toolbarAllowedItemIdentifiers(NSToolbar*)
{
    return { addEntryItemIdentifier(), deleteEntryItemIdentifier(), shareEntryItemIdentifier(),
        NSToolbarFlexibleSpaceItemIdentifier() };
}

QStringList SceneDelegate::toolbarDefaultItemIdentifiers(NSToolbar*)
{
    // Delete is allowed but absent here, so it appears only if the user adds it. The flexible
    // space pushes Share away from Add.
    return { addEntryItemIdentifier(), NSToolbarFlexibleSpaceItemIdentifier(),
        shareEntryItemIdentifier() };
}

std::shared_ptr<NSToolbarItem> SceneDelegate::itemForItemIdentifier(
    NSToolbar*, const NSString& identifier, bool)
{
    const std::optional<ToolbarItemTraits> traits = toolbarItemTraits(identifier);
    if (!traits)
        return nullptr;
    const NSObjectPtr target = sharedAs<NSObject>();
    auto barButtonItem
        = UIBarButtonItem::initWithBarButtonSystemItem(traits->systemItem, target, traits->action);
    auto item = NSToolbarItem::itemWithItemIdentifier(identifier, barButtonItem);
    item->setBordered(true);
    item->setToolTip(traits->toolTip);
    item->setPaletteLabel(traits->paletteLabel);
    item->setLabel(traits->label);
    if (traits->itemHasAction) {
        item->setTarget(target);
        item->setAction(traits->action);
    }
    return item;
}

void SceneDelegate::addEntry()
{
    // Needs neither list nor editor, so it works whatever the window shows.
    DataService::shared().add(Entry::newEntry());
}

void SceneDelegate::deleteEntry()
{
    auto list = listOf(m_window);
    auto editor = editorOf(m_window);
    if (!list || !editor)
        return;
    // Typed text not yet written back would make the editor's entry equal no stored one.
    editor->writeBackEdits();
    const std::optional<Entry>& shown = editor->entry();
    if (!shown)
        return;
    const ChunkedList<Entry>& entries = std::as_const(DataService::shared().entries);
    // Compares whole entries with ==, walking from the start, and stops at the first equal one.
    const auto found = std::find(entries.begin(), entries.end(), *shown);
    if (found == entries.end())
        return;
    // Taken before the removal, which changes the list under the iterator. With five entries and
    // the one at position 2 shown, removal moves the entry at 3 down to 2, and row 2 is then
    // selected.
    const qsizetype position = found - entries.begin();
    DataService::shared().removeEntryAt(position);
    list->tableView()->selectRowAtIndexPath(
        NSIndexPath::indexPathForRow(int(position), 0), true, UITableViewScrollPosition::None);
}

void SceneDelegate::shareEntry(const NSObjectPtr& sender)
{
    // The sender is passed on, so the editor receives the object that triggered the action.
    if (auto editor = editorOf(m_window))
        editor->performSelector(AppAction::share, sender);
}

bool SceneDelegate::restoreWindow(
    const std::shared_ptr<UIWindow>& window, const NSUserActivity& activity)
{
    // Every check comes before the first change to the window, so new checks belong above
    // setEntry.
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
    // Set before the editor is shown, so that it never appears without its entry.
    editor->setEntry(*entry);
    // shared_from_this needs a shared_ptr to own this object already, which rules out calling this
    // from the constructor.
    splitViewController->showDetailViewController(editor, shared_from_this());
    return true;
}
