#pragma once

#include "UIResponder.h"
#include "UIWindowScene.h"
#include "foundation/NSError.h"

#include <QPoint>

#include <functional>
#include <optional>
#include <vector>

class UIApplicationDelegate;
class UISceneActivationRequestOptions;
class UISceneDestructionRequestOptions;

// The application object; its next responder is the application delegate. It connects a
// window scene for every window asked for and quits when the last one closes.
class UIApplication : public UIResponder {
public:
    using ErrorHandler = std::function<void(const NSError& error)>;

    UIApplication();
    ~UIApplication() override;

    static std::shared_ptr<UIApplication> sharedApplication();
    // Makes an application of another class the shared one; only before the first use of
    // sharedApplication.
    static bool setSharedApplication(std::shared_ptr<UIApplication> application);

    const std::shared_ptr<UIResponder>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<UIResponder> delegate) { m_delegate = std::move(delegate); }
    UIApplicationDelegate* applicationDelegate() const;

    const std::vector<std::shared_ptr<UIScene>>& connectedScenes() const
    {
        return m_connectedScenes;
    }
    std::vector<std::shared_ptr<UISceneSession>> openSessions() const;
    bool supportsMultipleScenes() const { return true; }

    // What new window scenes get from the desktop.
    const UIWindowSceneFeatures& windowSceneFeatures() const { return m_windowSceneFeatures; }
    void setWindowSceneFeatures(UIWindowSceneFeatures features)
    {
        m_windowSceneFeatures = features;
    }

    // Connects a new window scene whose connection options carry the activity (its window
    // placed where the options say), or brings the session's window to the front when its
    // scene is connected.
    void requestSceneSessionActivation(const std::shared_ptr<UISceneSession>& sceneSession,
        const std::shared_ptr<NSUserActivity>& userActivity,
        const std::shared_ptr<UISceneActivationRequestOptions>& options, ErrorHandler errorHandler);
    // Closes the session's scene: its windows close, and its delegate hears of it. The scene
    // is freed once the event that closed it has been handled.
    void requestSceneSessionDestruction(const std::shared_ptr<UISceneSession>& sceneSession,
        const std::shared_ptr<UISceneDestructionRequestOptions>& options,
        ErrorHandler errorHandler);

    // Closes every scene, then ends the event loop.
    void terminate();
    // Runs instead of ending the event loop when the application terminates.
    std::function<void()> onTerminate;

    // Closes and frees every scene now, as the process ends.
    void releaseScenes();

    UIResponder* nextResponder() const override { return m_delegate.get(); }

private:
    std::shared_ptr<UIWindowScene> connectScene(const std::shared_ptr<UISceneSession>& session,
        const std::shared_ptr<UISceneConnectionOptions>& options, const ErrorHandler& errorHandler,
        const std::optional<QPoint>& placement = std::nullopt);
    void disconnectScene(std::shared_ptr<UIScene> scene);
    void scheduleRelease();

    std::shared_ptr<UIResponder> m_delegate;
    std::vector<std::shared_ptr<UIScene>> m_connectedScenes;
    std::vector<std::shared_ptr<UIScene>> m_disconnectedScenes;
    UIWindowSceneFeatures m_windowSceneFeatures;
    bool m_terminating = false;
    bool m_releaseScheduled = false;
};
