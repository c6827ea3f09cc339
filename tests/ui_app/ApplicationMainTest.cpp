/*
 * Runs UIApplicationMain inside the test process with a delegate picked by class name, then reads
 * back what happened from the shared SceneLog, the exit code and the application's scene list.
 * Both delegates queue the end of the run on the main dispatch queue while launching, which is
 * what lets the blocking call return to the test. The registry tests at the end cover the step
 * this relies on: a type gives a name, and the name gives a class that can make instances.
 */
#include "SceneTestSupport.h"

#include "foundation/DispatchQueue.h"
#include "ui/UIApplicationDelegate.h"
#include "ui/UIApplicationMain.h"

namespace {

class LaunchingDelegate : public UIResponder, public UIApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(
        UIApplication* application, const std::optional<NSDictionary>& launchOptions) override
    {
        // Both values are 0 in the launch test: no scene is connected yet at this point, and the
        // flag prints as a number.
        SceneLog::shared().events << QStringLiteral("didFinishLaunching scenes=%1 options=%2")
                                         .arg(application->connectedScenes().size())
                                         .arg(launchOptions.has_value());
        // Once the loop runs, close the first window: the application ends with it.
        DispatchQueue::main().async([application] {
            SceneLog::shared().events
                << QStringLiteral("running scenes=%1").arg(application->connectedScenes().size());
            // front() and the unchecked cast need a connected window scene, which holds because
            // this block runs after the first window has connected.
            static_cast<UIWindowScene*>(application->connectedScenes().front().get())
                ->keyWindow()
                ->performClose();
        });
        return true;
    }
};

class ExitingDelegate : public UIResponder, public UIApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(UIApplication*, const std::optional<NSDictionary>&) override
    {
        // Queued, because QCoreApplication::exit does nothing until the event loop is running.
        DispatchQueue::main().async([] { QCoreApplication::exit(3); });
        return true;
    }
};

class OtherApplication : public UIApplication { };

using ApplicationMain = SceneTest;

TEST_F(ApplicationMain, LaunchesConnectsTheFirstWindowAndEndsWithTheLastOne)
{
    application->onTerminate = nullptr;
    // A writable array, since argv takes char* and a string literal does not convert to it.
    char name[] = "kestrelpad";
    char* argv[] = { name, nullptr };

    const int exitCode
        = UIApplicationMain(1, argv, std::nullopt, NSStringFromClass<LaunchingDelegate>());

    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<LaunchingDelegate>(application->delegate()));
    const QStringList& events = SceneLog::shared().events;
    // Stops here on a short log, because at(0) and at(1) below must be in range.
    ASSERT_GE(events.size(), 3);
    EXPECT_EQ(events.at(0), "didFinishLaunching scenes=0 options=0");
    EXPECT_EQ(events.at(1), "setWindow");
    EXPECT_TRUE(SceneLog::shared().connectedActivities.empty());
    EXPECT_TRUE(events.contains("running scenes=1"));
    EXPECT_EQ(events.last(), "sceneDidDisconnect");
    EXPECT_TRUE(application->connectedScenes().empty());
}

TEST_F(ApplicationMain, ReturnsTheExitCodeAndClosesWhatIsStillOpen)
{
    char name[] = "kestrelpad";
    char* argv[] = { name, nullptr };

    const int exitCode
        = UIApplicationMain(1, argv, std::nullopt, NSStringFromClass<ExitingDelegate>());

    EXPECT_EQ(exitCode, 3);
    // Exiting the loop closes no window by itself, so an empty list shows that the scene was
    // disconnected on the way out.
    EXPECT_TRUE(application->connectedScenes().empty());
    EXPECT_TRUE(SceneLog::shared().events.contains("sceneDidDisconnect"));
}

TEST_F(ApplicationMain, QtMessagesGoToStandardErrorOnly)
{
    char name[] = "kestrelpad";
    char* argv[] = { name, nullptr };
    UIApplicationMain(1, argv, std::nullopt, NSStringFromClass<ExitingDelegate>());

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Sent after the run has returned and the capture has begun, so messages from the run itself
    // do not count.
    qWarning("a warning of Qt's");
    const std::string standardError = ::testing::internal::GetCapturedStderr();
    const std::string standardOutput = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(standardOutput, "");
    EXPECT_NE(standardError.find("a warning of Qt's"), std::string::npos);
}

TEST(ClassRegistry, NamesClassesAndMakesThemByName)
{
    const NSString name = NSStringFromClass<OtherApplication>();
    EXPECT_EQ(name, "(anonymous namespace)::OtherApplication");
    Class found = NSClassFromString(name);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name(), name);
    EXPECT_TRUE(std::dynamic_pointer_cast<OtherApplication>(found->instantiate()));
    // Both instances live until the end of the statement, so equal addresses could not come from
    // reused memory.
    EXPECT_NE(found->instantiate(), found->instantiate());
    EXPECT_EQ(NSClassFromString("NoSuchClass"), nullptr);
    EXPECT_EQ(NSClassFromString(NSStringFromClass<OtherApplication>()), found);
}

TEST(ClassRegistry, NamesAClassBeforeItIsAskedForByName)
{
    // The inner call runs first, so the class has been named by the time it is looked up.
    EXPECT_EQ(NSClassFromString(NSStringFromClass<RecordingSceneDelegate>())->name(),
        "RecordingSceneDelegate");
}

} // namespace
