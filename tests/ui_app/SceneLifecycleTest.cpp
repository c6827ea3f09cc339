/*
 * Tests what connected scenes report as their windows change and close. Most tests open their
 * windows first and then clear the log, so that the comparison sees only the events of the change
 * itself. Closing a window makes its controller disappear, then disconnects the delegate, and
 * after the last one the application terminates. A new size, palette or screen reaches the
 * delegate as one coordinate space update that carries the previous values.
 */
#include "SceneTestSupport.h"

#include <QPalette>
#include <QScreen>
#include <QWindow>

namespace {

using SceneLifecycle = SceneTest;

// Only the window background and its text are changed; that is enough for the scene's traits to
// turn from Light to Dark.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    palette.setColor(QPalette::WindowText, Qt::white);
    return palette;
}

enum class CloseBy { TitlebarButton, PerformCloseAction };

// Used for failure messages and as the suffix of the test names, so the strings have to be unique
// and free of spaces.
const char* nameOf(CloseBy way)
{
    return way == CloseBy::TitlebarButton ? "TitlebarButton" : "PerformCloseAction";
}

void PrintTo(CloseBy way, std::ostream* out)
{
    *out << nameOf(way);
}

class ClosingWindow : public SceneTest, public ::testing::WithParamInterface<CloseBy> {
protected:
    void close(UIWindowScene& scene)
    {
        UIWindow* window = scene.keyWindow();
        switch (GetParam()) {
        case CloseBy::TitlebarButton:
            window->mainWindow()->close();
            break;
        case CloseBy::PerformCloseAction:
            // RecordingController registers no handler for this selector itself; the action is
            // sent from it as from any responder inside the window.
            window->rootViewController()->sendAction("performClose:", nullptr);
            break;
        }
    }
};

TEST_P(ClosingWindow, DisconnectsTheSceneAndFreesIt)
{
    auto first = openWindow();
    auto second = openWindow();
    // Weak references, so that watching the objects does not keep them alive.
    std::weak_ptr<UIWindowScene> closed = second;
    std::weak_ptr<UIResponder> delegate = second->delegate();
    std::weak_ptr<UIViewController> root = second->keyWindow()->rootViewController();
    SceneLog::shared().events.clear();

    close(*second);
    // The test's own reference has to go too, or the scene could never expire below.
    second.reset();

    EXPECT_EQ(SceneLog::shared().events,
        QStringList({ "viewWillDisappear", "viewDidDisappear", "sceneDidDisconnect" }));
    EXPECT_EQ(application->connectedScenes(), std::vector<std::shared_ptr<UIScene>> { first });
    // The first window is still open, so closing the second must not terminate the application.
    EXPECT_EQ(terminations, 0);
    // Freed once the closing event is over, with its window, delegate and controllers.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return closed.expired() && delegate.expired() && root.expired();
    })) << closed.use_count()
        << delegate.use_count() << root.use_count();
    EXPECT_EQ(QApplication::topLevelWidgets().count(mainWindowOf(*first)), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingWindow,
    ::testing::Values(CloseBy::TitlebarButton, CloseBy::PerformCloseAction),
    [](const auto& info) { return nameOf(info.param); });

TEST_F(SceneLifecycle, ClosingTheLastWindowTerminatesTheApplication)
{
    auto first = openWindow();
    auto second = openWindow();

    mainWindowOf(*first)->close();
    EXPECT_EQ(terminations, 0);
    mainWindowOf(*second)->close();
    // Termination follows within close() itself; no event loop runs between the call and the
    // check.
    EXPECT_EQ(terminations, 1);
    EXPECT_TRUE(application->connectedScenes().empty());
}

TEST_F(SceneLifecycle, TerminatingClosesEveryWindowFirst)
{
    openWindow();
    openWindow();
    SceneLog::shared().events.clear();
    // Starts at -1 so that a callback that never ran can be told from one that ran before any
    // scene had disconnected.
    int disconnectedWhenTerminating = -1;
    // Replaces the counter installed by SetUp, so terminations stays 0 in this test.
    application->onTerminate = [&] {
        disconnectedWhenTerminating = SceneLog::shared().events.count("sceneDidDisconnect");
    };

    application->sendAction("terminate:", nullptr);

    EXPECT_EQ(disconnectedWhenTerminating, 2);
    EXPECT_EQ(SceneLog::shared().events.count("viewDidDisappear"), 2);
    EXPECT_TRUE(application->connectedScenes().empty());
}

TEST_F(SceneLifecycle, NewWindowActionConnectsASceneWithoutActivity)
{
    auto scene = openWindow();
    scene->keyWindow()->rootViewController()->sendAction("newWindow:", nullptr);
    EXPECT_EQ(application->connectedScenes().size(), 2u);
    EXPECT_TRUE(SceneLog::shared().connectedActivities.empty());
}

TEST_F(SceneLifecycle, ResizingReportsOneUpdateWithThePreviousSpace)
{
    auto scene = openWindow();
    QMainWindow* window = mainWindowOf(*scene);
    // The platform may still adjust the window while showing it. Waiting first keeps such changes
    // out of the log cleared below.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QSize before = window->size();
    SceneLog::shared().events.clear();

    window->resize(before + QSize(40, 30));

    EXPECT_EQ(SceneLog::shared().events, QStringList { "didUpdateCoordinateSpace" });
    ASSERT_EQ(SceneLog::shared().previousCoordinateSpaces.size(), 1u);
    // The update carries the size from before the resize, while the scene already answers with the
    // new one, 40 wider and 30 higher.
    EXPECT_EQ(SceneLog::shared().previousCoordinateSpaces.front().bounds.size(), QSizeF(before));
    EXPECT_EQ(scene->coordinateSpace().bounds.size(), QSizeF(before + QSize(40, 30)));
}

TEST_F(SceneLifecycle, PaletteChangeReportsOneUpdateWithThePreviousTraits)
{
    auto scene = openWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowOf(*scene)));
    // The palette belongs to the whole application, so it is kept here to be put back at the end.
    const QPalette light = QApplication::palette();
    // The test needs a light start; under a dark palette nothing would change and the wait below
    // would run out.
    ASSERT_EQ(scene->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::Light);
    SceneLog::shared().events.clear();

    QApplication::setPalette(darkPalette());

    // The desktop delivers a palette change to its windows from the event loop.
    ASSERT_TRUE(QTest::qWaitFor([] { return !SceneLog::shared().events.isEmpty(); }));
    // The wait ends at the first event. Another turn of the loop lets a surplus second update
    // arrive, which the exact comparison would then catch.
    QCoreApplication::processEvents();
    EXPECT_EQ(SceneLog::shared().events, QStringList { "didUpdateCoordinateSpace" });
    ASSERT_EQ(SceneLog::shared().previousTraits.size(), 1u);
    EXPECT_EQ(
        SceneLog::shared().previousTraits.front().userInterfaceStyle, UIUserInterfaceStyle::Light);
    EXPECT_EQ(scene->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::Dark);
    // The size stayed; the update is reported all the same.
    EXPECT_EQ(SceneLog::shared().previousCoordinateSpaces.front(), scene->coordinateSpace());

    QApplication::setPalette(light);
    // Putting the palette back is a change as well, hence a second event. Waiting for it keeps its
    // delivery inside this test.
    EXPECT_TRUE(QTest::qWaitFor([] { return SceneLog::shared().events.size() == 2; }));
}

TEST_F(SceneLifecycle, MovingToAnotherScreenReportsOneUpdate)
{
    auto scene = openWindow();
    // A widget has a native window handle only once it has been created, which showing the window
    // has done.
    QWindow* handle = mainWindowOf(*scene)->windowHandle();
    ASSERT_TRUE(handle);
    SceneLog::shared().events.clear();

    // Emitting the signal by hand makes the test work with a single screen. The screen passed is
    // the current one, and the update is expected regardless.
    emit handle->screenChanged(handle->screen());

    EXPECT_EQ(SceneLog::shared().events, QStringList { "didUpdateCoordinateSpace" });
}

TEST_F(SceneLifecycle, ClosedSceneReportsNoMoreUpdates)
{
    auto scene = openWindow();
    // Holding the window keeps its QMainWindow usable after the scene has closed, so that it can
    // still be resized.
    auto window = scene->windows().front();
    mainWindowOf(*scene)->close();
    SceneLog::shared().events.clear();

    window->mainWindow()->resize(900, 900);
    QApplication::setPalette(darkPalette());
    // Delivers the pending palette events; without this an empty log would prove nothing about
    // them.
    QCoreApplication::processEvents();

    EXPECT_TRUE(SceneLog::shared().events.isEmpty());
}

} // namespace
