/*
 * Supplies scene tests with a fixture, a scene delegate and a root controller that record their
 * callbacks in one shared log. Before each test SceneTest registers a storyboard and a
 * configuration; openWindow then asks the application for a scene, and the delegate and controller
 * are created from what was registered. As the test does not create these objects itself, SceneLog
 * is also the way to hand them settings such as a connection hook. SetUp resets the log, so such
 * settings belong in the test body, before the window is opened.
 */
#pragma once

#include "support/QtPrinters.h"

#include "foundation/NSClass.h"
#include "foundation/NSUserActivity.h"
#include "ui/UIApplication.h"
#include "ui/UICommand.h"
#include "ui/UISceneConfiguration.h"
#include "ui/UISceneConnectionOptions.h"
#include "ui/UISceneSession.h"
#include "ui/UIStoryboard.h"
#include "ui/UIViewController.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowScene.h"

#include <QApplication>
#include <QMainWindow>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// What every scene of a test did, in order, across all scenes.
struct SceneLog {
    // Tests compare these strings exactly, so changing the wording of an entry breaks them.
    QStringList events;
    // A scene connected without an activity adds nothing, so the size does not tell how many
    // scenes there are.
    std::vector<std::shared_ptr<NSUserActivity>> connectedActivities;
    // Filled together with previousTraits, one entry each per update, so equal indexes belong to
    // the same update.
    std::vector<UICoordinateSpace> previousCoordinateSpaces;
    std::vector<UITraitCollection> previousTraits;
    // How the root controller validates "renameThing:".
    NSString renameTitle = "Rename";
    bool renameDisabled = false;
    // Runs inside willConnectToSession, as an application's delegate would.
    std::function<void(UIWindowScene&)> onWillConnect;

    // A static local in an inline member function is one object for the whole program, so all test
    // sources including this header share it. It outlives each test, which is why SetUp has to
    // reset it.
    static SceneLog& shared()
    {
        static SceneLog log;
        return log;
    }
};

// The root controller of every test window; logs its view's appearance.
class RecordingController : public UIViewController {
public:
    RecordingController()
    {
        registerSelector(
            "renameThing:", [](const NSObjectPtr&) { SceneLog::shared().events << "renameThing"; });
    }

    // Commands with another action are left untouched. The title is set on every pass, the
    // attributes only while renameDisabled is true.
    void validateCommand(UICommand* command) override
    {
        if (command->action() != "renameThing:")
            return;
        command->setTitle(SceneLog::shared().renameTitle);
        if (SceneLog::shared().renameDisabled)
            command->setAttributes(UIMenuElementAttributes::Disabled);
    }

    void viewWillAppear(bool) override { SceneLog::shared().events << "viewWillAppear"; }
    void viewDidAppear(bool) override { SceneLog::shared().events << "viewDidAppear"; }
    void viewWillDisappear(bool) override { SceneLog::shared().events << "viewWillDisappear"; }
    void viewDidDisappear(bool) override { SceneLog::shared().events << "viewDidDisappear"; }
};

class RecordingSceneDelegate : public UIResponder, public UIWindowSceneDelegate {
public:
    std::shared_ptr<UIWindow> window() const override { return m_window; }
    void setWindow(std::shared_ptr<UIWindow> window) override
    {
        SceneLog::shared().events << "setWindow";
        // The delegate shares ownership of its window, so the window lives at least as long as the
        // delegate holds it.
        m_window = std::move(window);
    }

    void willConnectToSession(
        UIScene* scene, UISceneSession* session, UISceneConnectionOptions* options) override
    {
        SceneLog& log = SceneLog::shared();
        const bool sessionMatches = session == scene->session().get();
        // The booleans are written as 0 or 1, as in "willConnect window=1 visible=0 session=1
        // rootLoaded=0". If no window was set, the && stops before using the null pointer and the
        // entry reads 0.
        log.events << QStringLiteral("willConnect window=%1 visible=%2 session=%3 rootLoaded=%4")
                          .arg(m_window && m_window->windowScene() == scene)
                          .arg(m_window && m_window->mainWindow()->isVisible())
                          .arg(sessionMatches)
                          .arg(m_window && m_window->rootViewController()->isViewLoaded());
        for (const auto& activity : options->userActivities())
            log.connectedActivities.push_back(activity);
        // Runs last, so the entry above shows the state before the hook changes anything. The cast
        // relies on the configuration's role, which is the one for window scenes.
        if (log.onWillConnect)
            log.onWillConnect(*static_cast<UIWindowScene*>(scene));
    }

    void sceneDidDisconnect(UIScene*) override
    {
        SceneLog::shared().events << "sceneDidDisconnect";
    }

    void didUpdateCoordinateSpace(UIWindowScene*, const UICoordinateSpace& previousCoordinateSpace,
        UIInterfaceOrientation, const UITraitCollection& previousTraitCollection) override
    {
        SceneLog& log = SceneLog::shared();
        log.events << "didUpdateCoordinateSpace";
        log.previousCoordinateSpaces.push_back(previousCoordinateSpace);
        log.previousTraits.push_back(previousTraitCollection);
    }

private:
    std::shared_ptr<UIWindow> m_window;
};

// Registers a storyboard of one RecordingController and a configuration whose delegate is a
// RecordingSceneDelegate; closes every scene after each test and checks nothing leaked.
class SceneTest : public ::testing::Test {
protected:
    std::shared_ptr<UIApplication> application = UIApplication::sharedApplication();
    // GoogleTest builds a new fixture for each test, so the count starts at zero every time.
    int terminations = 0;

    void SetUp() override
    {
        // Assigning a fresh log also drops the hook of the previous test, which may refer to
        // locals that no longer exist.
        SceneLog::shared() = {};
        UIStoryboard::registerStoryboard(
            "TestWindow", { "Root", { { "Root", [](UIStoryboard&) -> UIViewControllerPtr {
                                           return std::make_shared<RecordingController>();
                                       } } } });
        UISceneConfiguration configuration(
            "Default Configuration", UIWindowSceneSessionRoleApplication());
        // The configuration takes a class object, looked up here by the name derived from the
        // type, so the delegate is created from its class and not by the test.
        configuration.setDelegateClass(
            NSClassFromString(NSStringFromClass<RecordingSceneDelegate>()));
        // Looks the storyboard up by name, so it has to be registered before this line.
        configuration.setStoryboard(UIStoryboard::storyboardWithName("TestWindow"));
        UISceneConfiguration::registerConfiguration(configuration);
        // Also replaces the callback of the previous test, whose captures are gone by now.
        application->onTerminate = [this] { ++terminations; };
    }

    void TearDown() override
    {
        application->releaseScenes();
        // Widgets may be deleted only when the event loop turns, so the check waits instead of
        // looking once. The locals of the test body are already destroyed here; a window still
        // listed after the wait has some other owner.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::topLevelWidgets().isEmpty(); }))
            << QApplication::topLevelWidgets().size() << " top-level widgets left";
    }

    // Passing no session asks for a new scene. It is connected before the request returns and
    // taken from the end of the list. The result is null only if no scene is connected at all or
    // the last one is not a window scene.
    std::shared_ptr<UIWindowScene> openWindow(
        const std::shared_ptr<NSUserActivity>& activity = nullptr)
    {
        application->requestSceneSessionActivation(nullptr, activity, nullptr, nullptr);
        if (application->connectedScenes().empty())
            return nullptr;
        return std::dynamic_pointer_cast<UIWindowScene>(application->connectedScenes().back());
    }

    // Needs a scene that still has its key window; a test that closes the window has to fetch what
    // it needs beforehand.
    static QMainWindow* mainWindowOf(const UIWindowScene& scene)
    {
        return scene.keyWindow()->mainWindow();
    }
};
