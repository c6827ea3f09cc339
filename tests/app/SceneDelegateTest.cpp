/*
 * Tests how a window is set up when its scene connects: the entry it shows, its toolbar and size
 * limits, and the notification posted when its geometry, palette or screen changes. Most tests
 * fill the shared store, open a window with or without an activity that names an entry, and
 * inspect the resulting scene. An activity that cannot be restored must leave the content a plain
 * window would have, plus one printed line. The closing tests need no window and deal with the
 * application delegate and with looking classes up by name.
 */
#include "AppTestSupport.h"

#include "app/AppDelegate.h"

#include "foundation/NSClass.h"
#include "mac/NSToolbar.h"
#include "mac/NSTouchBar.h"
#include "ui/UITitlebar.h"

#include <QPalette>
#include <QToolBar>
#include <QWindow>

#include <functional>

namespace {

using SceneSetup = AppWindowTest;

// The ASSERT macros here leave only this helper, not the calling test, whose later checks still
// run.
void expectToolbarInstalled(const UIWindowScene& scene)
{
    ASSERT_TRUE(scene.titlebar());
    const auto& toolbar = scene.titlebar()->toolbar();
    ASSERT_TRUE(toolbar);
    EXPECT_EQ(toolbar->identifier(), "Toolbar");
    EXPECT_TRUE(toolbar->allowsUserCustomization());
    EXPECT_TRUE(toolbar->autosavesConfiguration());
    // The scene's delegate also has to serve as the toolbar's. The cast turns it into the toolbar
    // interface so that both pointers are compared as the same type.
    EXPECT_EQ(toolbar->delegate(), dynamic_cast<NSToolbarDelegate*>(scene.delegate().get()));
    EXPECT_EQ(scene.titlebar()->titleVisibility(), UITitlebarTitleVisibility::Hidden);
    const auto bars = scene.keyWindow()->mainWindow()->findChildren<QToolBar*>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.front()->objectName(), "Toolbar");
    EXPECT_TRUE(bars.front()->isVisible());
}

TEST_F(SceneSetup, RestoringAStoredEntryShowsItInANewEditorBesideTheList)
{
    DataService::shared().entries
        = { entryWithText("first"), entryWithText("second"), entryWithText("third") };
    // A copy, so the expectations below do not depend on what happens to the store while windows
    // open.
    const Entry second = DataService::shared().entries[1];
    auto defaultWindow = openWindow();
    // Held weakly so that the test does not prolong the first editor's life. If it were gone,
    // lock() would give null, which also differs from the new editor.
    std::weak_ptr<EntryTableViewController> defaultEditor = editorOf(*defaultWindow);

    auto scene = openWindow(second.openDetailUserActivity());

    ASSERT_TRUE(scene);
    auto editor = editorOf(*scene);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->entry().has_value());
    EXPECT_EQ(editor->entry()->id, second.id);
    EXPECT_EQ(editor->entry()->log, "second");
    EXPECT_NE(editor, defaultEditor.lock());
    EXPECT_TRUE(editor->view()->widget()->isVisible());
    // The list keeps the restored entry selected, not the first one.
    auto list = listOf(*scene);
    ASSERT_TRUE(list);
    // Rows count from zero: "second" is entry 1 of the three, so row 1 in section 0 must be
    // selected.
    EXPECT_EQ(list->tableView()->indexPathForSelectedRow(), NSIndexPath::indexPathForRow(1, 0));
    expectToolbarInstalled(*scene);
}

TEST_F(SceneSetup, RestoreLooksTheEntryUpByIdInTheStoreNow)
{
    DataService::shared().entries = { entryWithText("first"), entryWithText("before") };
    const auto activity = DataService::shared().entries[1].openDetailUserActivity();
    // The activity was made while the log read "before". Seeing "after" in the editor shows that
    // the text came from the store and not from the activity.
    DataService::shared().entries[1].log = "after";

    auto scene = openWindow(activity);

    EXPECT_EQ(editorOf(*scene)->entry()->log, "after");
}

struct FailedRestore {
    const char* name;
    // Builds the activity from the stored entry and may change the store while doing so, as the
    // deleted-entry case does.
    std::function<std::shared_ptr<NSUserActivity>(const Entry& stored)> activity;
};

void PrintTo(const FailedRestore& row, std::ostream* out)
{
    *out << row.name;
}

class FailingRestore : public AppWindowTest,
                       public ::testing::WithParamInterface<FailedRestore> { };

TEST_P(FailingRestore, PrintsTheFailureLineAndKeepsTheDefaultContent)
{
    DataService::shared().entries = { entryWithText("first"), entryWithText("second") };
    // The factory runs before `first` is copied and before the window opens, so both see the store
    // as the case left it.
    const auto activity = GetParam().activity(DataService::shared().entries[1]);
    const Entry first = DataService::shared().entries[0];

    std::string output;
    auto scene = openWindow(activity, &output);

    // The whole captured output is compared, so a second line or a missing newline fails as well.
    EXPECT_EQ(output, "Failed to restore from " + activity->description().toStdString() + "\n");
    ASSERT_TRUE(scene);
    auto editor = editorOf(*scene);
    ASSERT_TRUE(editor);
    // The window shows what every new window shows: the store's first entry.
    ASSERT_TRUE(editor->entry().has_value());
    EXPECT_EQ(editor->entry()->id, first.id);
    expectToolbarInstalled(*scene);
}

INSTANTIATE_TEST_SUITE_P(Activities, FailingRestore,
    ::testing::Values(FailedRestore { "DeletedEntry",
                          [](const Entry& stored) {
                              // The activity has to be made before pop_back: `stored` refers to
                              // the last element of the store, and removing that element leaves
                              // the reference dangling.
                              auto activity = stored.openDetailUserActivity();
                              DataService::shared().entries.pop_back();
                              return activity;
                          } },
        FailedRestore { "OtherType",
            [](const Entry& stored) {
                // The user info holds a valid entry ID under the right key, which leaves the
                // activity type as the reason for the failure.
                auto activity
                    = std::make_shared<NSUserActivity>("quorvane.EntryOpenDetailActivityTypeX");
                activity->setUserInfo(NSDictionary { { "entryID", stored.id } });
                return activity;
            } },
        FailedRestore { "NoUserInfo",
            [](const Entry&) {
                // The type is right, but no user info is set, so there is no dictionary to read an
                // ID from.
                return std::make_shared<NSUserActivity>(Entry::openDetailActivityType());
            } },
        FailedRestore { "NoEntryID",
            [](const Entry& stored) {
                auto activity = std::make_shared<NSUserActivity>(Entry::openDetailActivityType());
                // The key differs from "entryID" only in the case of its last letter, so this also
                // shows that keys are matched exactly.
                activity->setUserInfo(NSDictionary { { "entryId", stored.id } });
                return activity;
            } },
        FailedRestore { "EntryIDNotText",
            [](const Entry&) {
                auto activity = std::make_shared<NSUserActivity>(Entry::openDetailActivityType());
                // The right key holds a number where text is expected; the restore must fail on
                // the value's type.
                activity->setUserInfo(NSDictionary { { "entryID", 42 } });
                return activity;
            } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneSetup, RestoreNeedsASplitViewAsTheWindowsRoot)
{
    DataService::shared().entries = { entryWithText("first") };
    // The delegate is called directly, without a scene. The activity names an entry that is in the
    // store, so each refusal below comes from the window: null, then without a root, then with a
    // root that is no split view.
    SceneDelegate delegate;
    const auto activity = DataService::shared().entries[0].openDetailUserActivity();
    auto window = std::make_shared<UIWindow>();

    EXPECT_FALSE(delegate.restoreWindow(nullptr, *activity));
    EXPECT_FALSE(delegate.restoreWindow(window, *activity));
    window->setRootViewController(std::make_shared<UIViewController>());
    EXPECT_FALSE(delegate.restoreWindow(window, *activity));
}

TEST_F(SceneSetup, WindowWithoutActivityPrintsNothingAndShowsTheFirstEntry)
{
    DataService::shared().entries = { entryWithText("first"), entryWithText("second") };
    // No output string is passed, so openWindow itself checks that nothing was printed.
    auto scene = openWindow();
    ASSERT_TRUE(scene);
    ASSERT_TRUE(editorOf(*scene)->entry().has_value());
    EXPECT_EQ(editorOf(*scene)->entry()->log, "first");
    expectToolbarInstalled(*scene);
}

TEST_F(SceneSetup, WindowIsNeverSmallerThanTheMinimumAndHasNoMaximum)
{
    DataService::shared().entries = { entryWithText("first") };
    auto scene = openWindow();
    QMainWindow* window = mainWindowOf(*scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    EXPECT_EQ(window->minimumSize(), QSize(768, 768));
    // QWIDGETSIZE_MAX is Qt's default maximum, which means that no upper limit was set.
    EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_GE(window->width(), 768);
    EXPECT_GE(window->height(), 768);
    // Both sides are below the minimum, so 300 by 200 becomes 768 by 768. The larger request that
    // follows must be taken unchanged.
    window->resize(300, 200);
    EXPECT_EQ(window->size(), QSize(768, 768));
    window->resize(5000, 4000);
    EXPECT_EQ(window->size(), QSize(5000, 4000));
}

TEST_F(SceneSetup, SceneWithoutTitlebarGetsNoToolbarAndOtherwiseTheSameSetup)
{
    DataService::shared().entries = { entryWithText("first"), entryWithText("second") };
    // Set before openWindow so that the new scene is made without a title bar. The size limit and
    // the restored entry are checked below to show that the rest of the setup still runs.
    application->setWindowSceneFeatures({ .titlebar = false, .sizeRestrictions = true });

    auto scene = openWindow(DataService::shared().entries[1].openDetailUserActivity());

    EXPECT_EQ(scene->titlebar(), nullptr);
    EXPECT_TRUE(mainWindowOf(*scene)->findChildren<QToolBar*>().isEmpty());
    EXPECT_EQ(mainWindowOf(*scene)->minimumSize(), QSize(768, 768));
    EXPECT_EQ(editorOf(*scene)->entry()->log, "second");
}

TEST_F(SceneSetup, SceneWithoutSizeRestrictionsGetsNoLimits)
{
    DataService::shared().entries = { entryWithText("first") };
    application->setWindowSceneFeatures({ .titlebar = true, .sizeRestrictions = false });
    auto scene = openWindow();
    QMainWindow* window = mainWindowOf(*scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // 700 by 600 lies below 768 in both directions, so keeping that size proves that no minimum
    // was applied.
    window->resize(700, 600);
    EXPECT_EQ(window->size(), QSize(700, 600));
    expectToolbarInstalled(*scene);
}

enum class Update { Resize, SameSizeResize, Palette, Screen };

// Gives the text for both failure messages and test names, so each result must be unique and valid
// as part of a test name.
const char* nameOf(Update update)
{
    switch (update) {
    case Update::Resize:
        return "Resize";
    case Update::SameSizeResize:
        return "SameSizeResize";
    case Update::Palette:
        return "Palette";
    case Update::Screen:
        return "Screen";
    }
    // Reached only for a value that matches none of the enumerators.
    return "Unknown";
}

void PrintTo(Update update, std::ostream* out)
{
    *out << nameOf(update);
}

class CoordinateSpaceUpdate : public AppWindowTest,
                              public ::testing::WithParamInterface<Update> { };

TEST_P(CoordinateSpaceUpdate, PostsExactlyOneWindowSizeChanged)
{
    DataService::shared().entries = { entryWithText("first") };
    auto scene = openWindow();
    QMainWindow* window = mainWindowOf(*scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Created after the window is exposed, so that notifications posted while it opens are not
    // counted.
    NotificationCounter counter(JournalNotifications::windowSizeChanged());

    switch (GetParam()) {
    case Update::Resize:
        // Growing the window keeps the request clear of the minimum size: 768 by 768, for
        // instance, would become 818 by 788.
        window->resize(window->size() + QSize(50, 20));
        break;
    case Update::SameSizeResize: {
        // The desktop may resend the size it already has; the scene reports that update too.
        QResizeEvent event(window->size(), window->size());
        // Calling resize() with the current size would send no event, so one is delivered
        // directly. sendEvent returns after handling it, which lets the event live on the stack.
        QCoreApplication::sendEvent(window, &event);
        break;
    }
    case Update::Palette: {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
        QApplication::setPalette(dark);
        break;
    }
    case Update::Screen:
        // The signal is emitted by hand with the screen the window is already on, so the test
        // needs no second screen.
        emit window->windowHandle()->screenChanged(window->windowHandle()->screen());
        break;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.count > 0; }));
    // The wait ends at the first notification. Handling the events still queued gives a duplicate
    // the chance to arrive before the count is compared with 1.
    QCoreApplication::processEvents();

    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(counter.withObjectOrUserInfo, 0);
}

INSTANTIATE_TEST_SUITE_P(Updates, CoordinateSpaceUpdate,
    ::testing::Values(Update::Resize, Update::SameSizeResize, Update::Palette, Update::Screen),
    [](const auto& info) { return nameOf(info.param); });

TEST_F(SceneSetup, WindowSizeChangedHasItsName)
{
    EXPECT_EQ(JournalNotifications::windowSizeChanged(), "quorvane.Kestrelpad.WindowSizeChanged");
    // Comparing addresses shows that repeated calls return a reference to the same string object,
    // not merely equal text.
    EXPECT_EQ(
        &JournalNotifications::windowSizeChanged(), &JournalNotifications::windowSizeChanged());
}

TEST(AppDelegateLaunch, EnablesTheTouchBarCustomisationAndSucceeds)
{
    // Switched off first, so that finding it on afterwards must be the work of the launch method.
    NSTouchBar::setAutomaticCustomizeTouchBarMenuItemEnabled(false);
    AppDelegate delegate;
    EXPECT_TRUE(delegate.didFinishLaunchingWithOptions(
        UIApplication::sharedApplication().get(), NSDictionary {}));
    EXPECT_TRUE(NSTouchBar::isAutomaticCustomizeTouchBarMenuItemEnabled());
    EXPECT_EQ(delegate.window(), nullptr);
}

TEST(AppDelegateLaunch, ClassesAreKnownByTheNamesTheResourcesUse)
{
    // These tests use no fixture, so the resources are registered here instead of in SetUp.
    registerResources();
    EXPECT_EQ(NSStringFromClass<AppDelegate>(), "AppDelegate");
    Class sceneDelegate = NSClassFromString("SceneDelegate");
    ASSERT_TRUE(sceneDelegate);
    // Finding the name is not enough: the class must also create an object that really is a
    // SceneDelegate.
    EXPECT_TRUE(std::dynamic_pointer_cast<SceneDelegate>(sceneDelegate->instantiate()));
}

} // namespace
