/*
 * Lets a test open real application windows and look inside them. SetUp registers the resources
 * and empties the shared store; a test then fills the store and calls openWindow, and the static
 * accessors walk from the returned scene to its main window, split view, editor, list or delegate.
 * The store and the application object outlive a single test, so TearDown releases the scenes and
 * waits for their widgets to go. A separate counter records posted notifications from its
 * construction to its destruction.
 */
#pragma once

#include "support/QtPrinters.h"
#include "support/SelectorObserver.h"

#include "app/SceneDelegate.h"
#include "editor/EntryTableViewController.h"
#include "list/MainTableViewController.h"
#include "model/DataService.h"
#include "resources/Scenes.h"
#include "split/RootSplitViewController.h"

#include "foundation/NSNotification.h"
#include "foundation/NSNotificationCenter.h"
#include "ui/UIApplication.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowScene.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

// Counts the notifications of one name.
class NotificationCounter {
public:
    explicit NotificationCounter(const NSString& name)
    {
        // The closure holds `this`, so the counter must stay at one address while it is
        // registered; deleting the copy operations also rules out moves.
        m_observer->answer("count:", [this](const NSObjectPtr& argument) {
            auto notification = std::dynamic_pointer_cast<NSNotification>(argument);
            ++count;
            // Adds 1 when the notification carries an object or user info, otherwise 0. An
            // argument that is no notification still raises `count`.
            withObjectOrUserInfo
                += notification && (notification->object() || notification->userInfo().has_value());
        });
        NSNotificationCenter::defaultCenter().addObserver(m_observer.get(), "count:", name);
    }
    ~NotificationCounter()
    {
        // The centre was given a raw pointer, so the observer is withdrawn before the member that
        // owns it is destroyed.
        NSNotificationCenter::defaultCenter().removeObserver(m_observer.get());
    }
    NotificationCounter(const NotificationCounter&) = delete;
    NotificationCounter& operator=(const NotificationCounter&) = delete;

    int count = 0;
    int withObjectOrUserInfo = 0;

private:
    std::shared_ptr<SelectorObserver> m_observer = SelectorObserver::make();
};

// Windows of the real application on the real resources, against a store the test fills.
class AppWindowTest : public ::testing::Test {
protected:
    std::shared_ptr<UIApplication> application = UIApplication::sharedApplication();

    void SetUp() override
    {
        registerResources();
        DataService::shared().entries.clear();
        application->onTerminate = [] {};
    }

    void TearDown() override
    {
        // Scenes go first, then qWaitFor runs the event loop so that deferred widget deletions can
        // happen. A window still left fails this test instead of disturbing the next.
        application->releaseScenes();
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::topLevelWidgets().isEmpty(); }))
            << QApplication::topLevelWidgets().size() << " top-level widgets left";
    }

    static Entry entryWithText(const QString& text)
    {
        Entry entry = Entry::newEntry();
        entry.log = text;
        return entry;
    }

    // Opens a window for the activity; what the connection wrote to standard output goes to
    // `output`.
    std::shared_ptr<UIWindowScene> openWindow(
        const std::shared_ptr<NSUserActivity>& activity = nullptr, std::string* output = nullptr)
    {
        ::testing::internal::CaptureStdout();
        application->requestSceneSessionActivation(nullptr, activity, nullptr, nullptr);
        const std::string written = ::testing::internal::GetCapturedStdout();
        // A caller that passes no `output` expects silence, so any text written while connecting
        // fails its test.
        if (output)
            *output = written;
        else
            EXPECT_EQ(written, "");
        if (application->connectedScenes().empty())
            return nullptr;
        // The newest scene is taken to be the last one listed. The result is null if that is no
        // window scene.
        return std::dynamic_pointer_cast<UIWindowScene>(application->connectedScenes().back());
    }

    static QMainWindow* mainWindowOf(const UIWindowScene& scene)
    {
        return scene.keyWindow()->mainWindow();
    }
    static std::shared_ptr<RootSplitViewController> splitOf(const UIWindowScene& scene)
    {
        return std::dynamic_pointer_cast<RootSplitViewController>(
            scene.keyWindow()->rootViewController());
    }
    static std::shared_ptr<EntryTableViewController> editorOf(const UIWindowScene& scene)
    {
        // A root that is no split view gives null here, which callers can assert on.
        auto split = splitOf(scene);
        return split ? split->secondaryEditorController() : nullptr;
    }
    static std::shared_ptr<MainTableViewController> listOf(const UIWindowScene& scene)
    {
        auto split = splitOf(scene);
        return split ? split->primaryListController() : nullptr;
    }
    static SceneDelegate* delegateOf(const UIWindowScene& scene)
    {
        return dynamic_cast<SceneDelegate*>(scene.delegate().get());
    }
};
