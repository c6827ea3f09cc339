/*
 * Tests how a scene is connected to a new window: the order of the callbacks, what the delegate
 * can reach while it is being connected, and the state of the window afterwards. A test that
 * configures its scene puts a hook into SceneLog and then calls openWindow, during which the
 * recording delegate runs that hook; the hook therefore has to be set first. The scene and its
 * QMainWindow are inspected after openWindow returns. The last tests use a bare UIWindow with no
 * scene or fixture, so they close or release it themselves.
 */
#include "SceneTestSupport.h"

#include "mac/NSToolbar.h"
#include "ui/UISceneSizeRestrictions.h"
#include "ui/UITitlebar.h"

#include <QToolBar>

#include <cfloat>

namespace {

using SceneConnection = SceneTest;

// The exact event list fixes the order. When the delegate is connected it already has its window
// and session, but the window is hidden and the root's view is not loaded, so what the delegate
// sets up takes effect before anything is shown.
TEST_F(SceneConnection, SetsTheWindowBeforeConnectingAndShowsItAfterwards)
{
    auto scene = openWindow();
    ASSERT_TRUE(scene);

    EXPECT_EQ(SceneLog::shared().events,
        QStringList({ "setWindow", "willConnect window=1 visible=0 session=1 rootLoaded=0",
            "viewWillAppear", "viewDidAppear" }));
    UIWindow* window = scene->keyWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(std::dynamic_pointer_cast<RecordingController>(window->rootViewController()));
    EXPECT_TRUE(window->mainWindow()->isVisible());
    // The unchecked cast holds because SetUp names RecordingSceneDelegate as the delegate class of
    // the configuration.
    EXPECT_EQ(
        static_cast<RecordingSceneDelegate*>(scene->delegate().get())->window().get(), window);
    EXPECT_EQ(scene->session()->scene(), scene.get());
    EXPECT_EQ(application->openSessions(), std::vector { scene->session() });
    // Together these two checks fix the upper end of the responder chain: window, scene,
    // application.
    EXPECT_EQ(window->nextResponder(), scene.get());
    EXPECT_EQ(scene->nextResponder(), application.get());
}

TEST_F(SceneConnection, CarriesTheRequestedActivityInTheConnectionOptions)
{
    auto activity = std::make_shared<NSUserActivity>("test.OpenThing");
    openWindow();
    openWindow(activity);

    EXPECT_EQ(application->connectedScenes().size(), 2u);
    // Two scenes but one entry, since the first was opened without an activity. The vectors
    // compare shared pointers, so the very same object has to arrive, not an equal copy.
    EXPECT_EQ(SceneLog::shared().connectedActivities, std::vector { activity });
}

// SetUp registers the configuration anew for each test, so overwriting it here does not reach the
// next one.
TEST_F(SceneConnection, ReportsAMissingConfigurationAndConnectsNothing)
{
    // Declared again under its name for another role, no configuration is left for windows.
    UISceneConfiguration::registerConfiguration(
        UISceneConfiguration("Default Configuration", "OtherRole"));
    std::optional<NSError> error;
    application->requestSceneSessionActivation(
        nullptr, nullptr, nullptr, [&](const NSError& e) { error = e; });
    // Checked without running the event loop: the error has to be reported before the request
    // returns.
    EXPECT_TRUE(error.has_value());
    EXPECT_TRUE(application->connectedScenes().empty());
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST_F(SceneConnection, ActivatingAConnectedSessionOpensNoSecondWindow)
{
    auto scene = openWindow();
    application->requestSceneSessionActivation(scene->session(), nullptr, nullptr, nullptr);
    EXPECT_EQ(application->connectedScenes().size(), 1u);
}

// The first two sizes are what the delegate asks for, in fractions of a pixel if it likes; the
// last two are the whole-pixel limits expected on the QMainWindow.
struct RestrictionCase {
    QSizeF minimum;
    QSizeF maximum;
    QSize widgetMinimum;
    QSize widgetMaximum;
};

// GoogleTest finds this overload by argument type and prints the row with it when a case fails.
void PrintTo(const RestrictionCase& row, std::ostream* out)
{
    *out << "minimum " << row.minimum.width() << "x" << row.minimum.height() << ", maximum "
         << row.maximum.width() << "x" << row.maximum.height();
}

class SizeRestrictions : public SceneTest,
                         public ::testing::WithParamInterface<RestrictionCase> { };

TEST_P(SizeRestrictions, LimitTheWindowFromTheFirstShow)
{
    const RestrictionCase limits = GetParam();
    // The hook captures the test's locals by reference, so it may run only while the test body
    // does. A failed ASSERT_TRUE inside it leaves just the hook, not the test.
    SceneLog::shared().onWillConnect = [&](UIWindowScene& scene) {
        ASSERT_TRUE(scene.sizeRestrictions());
        scene.sizeRestrictions()->setMinimumSize(limits.minimum);
        scene.sizeRestrictions()->setMaximumSize(limits.maximum);
    };
    auto scene = openWindow();
    QMainWindow* window = mainWindowOf(*scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    EXPECT_EQ(window->minimumSize(), limits.widgetMinimum);
    EXPECT_EQ(window->maximumSize(), limits.widgetMaximum);
    // The default size stands where it fits and is otherwise moved to the nearest limit: in the
    // first row a default height below 768 would become 768.
    EXPECT_EQ(window->size(),
        UIWindowScene::defaultWindowSize.expandedTo(limits.widgetMinimum)
            .boundedTo(limits.widgetMaximum));
    // Too small for both rows, so Qt stops at the minimum: 768x768 in the first, 401x301 in the
    // second.
    window->resize(10, 10);
    EXPECT_EQ(window->size(), limits.widgetMinimum);
    // The second row stops at 900x1200. In the first the limit is QWIDGETSIZE_MAX, which is
    // greater than 20000, so the full size is granted.
    window->resize(20000, 20000);
    EXPECT_EQ(window->size(), QSize(20000, 20000).boundedTo(limits.widgetMaximum));
}

// The maximum rounds the other way, 900.9 to 900, so that the window is never larger than asked
// either. Names come from the row's index: a third row needs a name of its own, or it would repeat
// "Fractional", and GoogleTest demands unique names.
INSTANTIATE_TEST_SUITE_P(Limits, SizeRestrictions,
    ::testing::Values(
        // The greatest finite value is no limit at all.
        RestrictionCase { { 768, 768 }, { DBL_MAX, DBL_MAX }, { 768, 768 },
            { QWIDGETSIZE_MAX, QWIDGETSIZE_MAX } },
        // A fractional minimum rounds up, so the window is never smaller than asked.
        RestrictionCase { { 400.2, 300.5 }, { 900.9, 1200 }, { 401, 301 }, { 900, 1200 } }),
    [](const auto& info) { return info.index == 0 ? "NoMaximum" : "Fractional"; });

TEST_F(SceneConnection, WindowWithoutRestrictionsKeepsTheDefaultSize)
{
    // Has to come before openWindow, because the hook already expects the scene to have no
    // restrictions object.
    application->setWindowSceneFeatures({ .titlebar = true, .sizeRestrictions = false });
    SceneLog::shared().onWillConnect
        = [](UIWindowScene& scene) { EXPECT_EQ(scene.sizeRestrictions(), nullptr); };
    auto scene = openWindow();
    EXPECT_EQ(mainWindowOf(*scene)->size(), UIWindowScene::defaultWindowSize);
    // Zero by zero is what Qt reports for a widget on which no minimum was set.
    EXPECT_EQ(mainWindowOf(*scene)->minimumSize(), QSize(0, 0));
}

TEST_F(SceneConnection, TitlebarInstallsTheToolbarAtTheTopOfTheWindow)
{
    auto toolbar = NSToolbar::initWithIdentifier("Toolbar");
    SceneLog::shared().onWillConnect = [&](UIWindowScene& scene) {
        ASSERT_TRUE(scene.titlebar());
        scene.titlebar()->setTitleVisibility(UITitlebarTitleVisibility::Hidden);
        scene.titlebar()->setToolbar(toolbar);
    };
    auto scene = openWindow();
    QMainWindow* window = mainWindowOf(*scene);

    // The search goes through all descendants, so a second toolbar anywhere in the window would
    // fail the count.
    auto bars = window->findChildren<QToolBar*>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.front(), toolbar->toolBar());
    EXPECT_EQ(bars.front()->objectName(), "Toolbar");
    EXPECT_EQ(window->toolBarArea(bars.front()), Qt::TopToolBarArea);
    EXPECT_TRUE(bars.front()->isVisible());
    // Both geometries are relative to the QMainWindow, the parent of toolbar and central widget
    // alike, so their tops can be compared directly.
    EXPECT_LT(bars.front()->geometry().top(),
        scene->keyWindow()->rootViewController()->view()->widget()->geometry().top());
    EXPECT_EQ(scene->titlebar()->titleVisibility(), UITitlebarTitleVisibility::Hidden);
}

TEST_F(SceneConnection, SceneWithoutTitlebarGetsNoToolbar)
{
    application->setWindowSceneFeatures({ .titlebar = false, .sizeRestrictions = true });
    // Without this flag the test would pass even if the hook, and the check in it, never ran.
    bool asked = false;
    SceneLog::shared().onWillConnect = [&](UIWindowScene& scene) {
        asked = true;
        EXPECT_EQ(scene.titlebar(), nullptr);
    };
    auto scene = openWindow();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(mainWindowOf(*scene)->findChildren<QToolBar*>().isEmpty());
}

} // namespace

namespace {

// A plain UIViewController as root does not become first responder, as the last test here shows;
// this override is the whole difference.
class FirstResponderController : public UIViewController {
public:
    bool canBecomeFirstResponder() const override { return true; }
};

TEST(WindowFirstResponder, RootThatCanTakeItBecomesFirstResponderWhenShown)
{
    auto root = std::make_shared<FirstResponderController>();
    auto window = std::make_shared<UIWindow>();
    window->setRootViewController(root);
    // Setting the root makes nothing first responder yet. Until the window shows, the chain merely
    // starts at the root.
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_EQ(window->responderChainStart(), root.get());

    window->makeKeyAndVisible();

    EXPECT_EQ(window->firstResponder(), root.get());
    EXPECT_TRUE(root->isFirstResponder());
    window->close();
}

TEST(WindowRoot, AnUnloadedRootLoadsWhenTheWindowFirstShows)
{
    auto window = std::make_shared<UIWindow>();
    auto first = std::make_shared<UIViewController>();
    auto second = std::make_shared<UIViewController>();
    window->setRootViewController(first);
    // Replaced before the window showed, the first root never loads a view at all.
    window->setRootViewController(second);
    EXPECT_FALSE(first->isViewLoaded());
    EXPECT_FALSE(second->isViewLoaded());

    window->makeKeyAndVisible();

    EXPECT_FALSE(first->isViewLoaded());
    ASSERT_TRUE(second->isViewLoaded());
    EXPECT_EQ(second->view()->superview(), window.get());
    // The loaded view is attached twice: as a subview of the window and, through its widget, as
    // the central widget of the QMainWindow.
    EXPECT_EQ(window->mainWindow()->centralWidget(), second->view()->widget());
    EXPECT_TRUE(second->isAppearing());
    window->close();
}

TEST(WindowFirstResponder, OtherRootsLeaveTheChainStartingAtTheRoot)
{
    auto root = std::make_shared<UIViewController>();
    auto window = std::make_shared<UIWindow>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_EQ(window->responderChainStart(), root.get());
    // Releasing the window has to destroy its top-level widget at once, as no event loop runs
    // before the check. The test still holds the root, so this also shows that a root does not
    // keep its window alive.
    window.reset();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

} // namespace
