/*
 * Keeps the process's one application object and connects, tracks and closes its window scenes. A
 * request without a session builds one from the declared configuration; connectScene then makes
 * the scene, its delegate and its window, and shows them. Closing moves a scene from the connected
 * list to the disconnected one, where it stays alive until a zero-delay timer frees it. When the
 * last scene closes, terminate runs, and m_terminating keeps closing and terminating from calling
 * each other again. releaseScenes closes in the same way at exit, but frees at once and ends no
 * event loop.
 */
#include "UIApplication.h"

#include "AccessibilityFactory.h"
#include "SceneSessionStore.h"
#include "UIApplicationDelegate.h"
#include "UISceneActivationRequestOptions.h"
#include "UISceneConnectionOptions.h"
#include "UISceneDestructionRequestOptions.h"
#include "UISceneSession.h"
#include "UIStandardActions.h"
#include "UIStoryboard.h"
#include "UIViewController.h"
#include "UIWindow.h"
#include "WindowPlacement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QTimer>

#include <algorithm>

namespace {

const NSString sceneErrorDomain = QStringLiteral("UISceneErrorDomain");

// Returned by reference so that setSharedApplication can fill it, and so that releaseScenesAtExit
// can look without creating an application.
std::shared_ptr<UIApplication>& installedApplication()
{
    static std::shared_ptr<UIApplication> application;
    return application;
}

// True while Qt holds the exit routine, so that connecting a second window does not add it again.
bool postRoutineAdded = false;

// Windows must go before the Qt application does.
void releaseScenesAtExit()
{
    // Qt has used up the routine by now; a later Qt application in the same process gets it again
    // with its first scene.
    postRoutineAdded = false;
    if (const auto& application = installedApplication())
        application->releaseScenes();
}

void fail(const UIApplication::ErrorHandler& errorHandler, const NSString& description)
{
    if (errorHandler)
        errorHandler(NSError(sceneErrorDomain, 0, description));
}

} // namespace

UIApplication::UIApplication()
{
    installAccessibilityFactory();
    // A new window is asked for with no session, activity, options or error handler, so a failure
    // to open it stays silent.
    registerSelector(UIStandardAction::newWindow, [this](const NSObjectPtr&) {
        requestSceneSessionActivation(nullptr, nullptr, nullptr, nullptr);
    });
    registerSelector(UIStandardAction::terminate, [this](const NSObjectPtr&) { terminate(); });
}

UIApplication::~UIApplication() = default;

std::shared_ptr<UIApplication> UIApplication::sharedApplication()
{
    auto& application = installedApplication();
    if (!application)
        application = std::make_shared<UIApplication>();
    return application;
}

// Returns false and changes nothing for a null argument or once an application exists, since
// callers may already hold the first one.
bool UIApplication::setSharedApplication(std::shared_ptr<UIApplication> application)
{
    auto& installed = installedApplication();
    if (installed || !application)
        return false;
    installed = std::move(application);
    return true;
}

// A cross-cast: the delegate is held as a responder, and this gives null when there is none or it
// does not implement the delegate interface.
UIApplicationDelegate* UIApplication::applicationDelegate() const
{
    return dynamic_cast<UIApplicationDelegate*>(m_delegate.get());
}

std::vector<std::shared_ptr<UISceneSession>> UIApplication::openSessions() const
{
    std::vector<std::shared_ptr<UISceneSession>> sessions;
    for (const auto& scene : m_connectedScenes)
        sessions.push_back(scene->session());
    return sessions;
}

void UIApplication::requestSceneSessionActivation(
    const std::shared_ptr<UISceneSession>& sceneSession,
    const std::shared_ptr<NSUserActivity>& userActivity,
    const std::shared_ptr<UISceneActivationRequestOptions>& options, ErrorHandler errorHandler)
{
    // A session whose scene is still connected just has its key window raised; the activity and
    // the options go unused on this path.
    if (sceneSession) {
        if (auto* scene = dynamic_cast<UIWindowScene*>(sceneSession->scene());
            scene && scene->isConnected()) {
            if (UIWindow* window = scene->keyWindow())
                window->makeKeyAndVisible();
            return;
        }
    }
    // A session passed in without a connected scene is connected as it is, with its own
    // configuration.
    std::shared_ptr<UISceneSession> session = sceneSession;
    if (!session) {
        auto configuration
            = UISceneConfiguration::configurationForRole(UIWindowSceneSessionRoleApplication());
        if (!configuration) {
            fail(errorHandler,
                QStringLiteral("The application declares no window scene configuration."));
            return;
        }
        // A new window continues a session of an earlier launch that no open window continues.
        QStringList inUse;
        for (const auto& open : openSessions())
            inUse << open->persistentIdentifier();
        session = std::make_shared<UISceneSession>(std::move(*configuration),
            SceneSessionStore::standardStore().identifierForNewSession(inUse));
    }
    std::vector<std::shared_ptr<NSUserActivity>> activities;
    if (userActivity)
        activities.push_back(userActivity);
    connectScene(session, std::make_shared<UISceneConnectionOptions>(std::move(activities)),
        errorHandler, options ? options->placement() : std::nullopt);
}

std::shared_ptr<UIWindowScene> UIApplication::connectScene(
    const std::shared_ptr<UISceneSession>& session,
    const std::shared_ptr<UISceneConnectionOptions>& options, const ErrorHandler& errorHandler,
    const std::optional<QPoint>& placement)
{
    const UISceneConfiguration& configuration = session->configuration();
    UIViewControllerPtr root = configuration.storyboard()
        ? configuration.storyboard()->instantiateInitialViewController()
        : nullptr;
    // Checked before anything is registered, so a failed connection leaves no half-made scene. A
    // configuration without a storyboard is allowed: root stays null and the window starts without
    // content.
    if (configuration.storyboard() && !root) {
        fail(
            errorHandler, QStringLiteral("The scene's storyboard has no initial view controller."));
        return nullptr;
    }
    if (!postRoutineAdded) {
        postRoutineAdded = true;
        qAddPostRoutine(releaseScenesAtExit);
    }
    // The platform decides when the application ends, not the last visible Qt window.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    auto scene = std::make_shared<UIWindowScene>(session, m_windowSceneFeatures);
    // The session gets a bare pointer, which disconnectScene sets back to null before it lets the
    // scene be freed.
    session->setScene(scene.get());
    if (Class delegateClass = configuration.delegateClass())
        scene->setDelegate(std::dynamic_pointer_cast<UIResponder>(delegateClass->instantiate()));

    auto window = std::make_shared<UIWindow>();
    window->setRootViewController(root);
    scene->addWindow(window);
    // The delegate finds its window set when it is told of the connection.
    if (auto* windowDelegate = dynamic_cast<UIWindowSceneDelegate*>(scene->delegate().get()))
        windowDelegate->setWindow(window);
    // Listed before the delegate hears of it, so openSessions already includes the new scene
    // inside willConnectToSession.
    m_connectedScenes.push_back(scene);
    if (UISceneDelegate* delegate = scene->sceneDelegate())
        delegate->willConnectToSession(scene.get(), session.get(), options.get());
    scene->didConnect();
    if (placement)
        placeWindowAt(window->mainWindow(), *placement);
    window->makeKeyAndVisible();
    // Again with the frame and the size the window has once shown.
    if (placement)
        placeWindowAt(window->mainWindow(), *placement);
    return scene;
}

void UIApplication::requestSceneSessionDestruction(
    const std::shared_ptr<UISceneSession>& sceneSession,
    const std::shared_ptr<UISceneDestructionRequestOptions>& options, ErrorHandler errorHandler)
{
    (void)options;
    // A null session matches nothing and so ends in the error below.
    auto found = std::find_if(m_connectedScenes.begin(), m_connectedScenes.end(),
        [&](const auto& scene) { return sceneSession && scene->session() == sceneSession; });
    if (found == m_connectedScenes.end()) {
        fail(errorHandler, QStringLiteral("The session has no connected scene."));
        return;
    }
    disconnectScene(*found);
}

// Takes the scene by value: requestSceneSessionDestruction passes an element of m_connectedScenes,
// and a reference to it would not survive the erase.
void UIApplication::disconnectScene(std::shared_ptr<UIScene> scene)
{
    // Closing windows can run outside code; this reference keeps the application alive until the
    // method returns. It requires that a shared_ptr owns the application.
    auto self = shared_from_this();
    std::erase(m_connectedScenes, scene);
    m_disconnectedScenes.push_back(scene);
    if (auto* windowScene = dynamic_cast<UIWindowScene*>(scene.get()))
        windowScene->disconnect();
    if (scene->session())
        scene->session()->setScene(nullptr);
    scheduleRelease();
    // With scenes A and B open, closing A leaves one and the application runs on; closing B
    // empties the list and terminates.
    if (m_connectedScenes.empty() && !m_terminating)
        terminate();
}

void UIApplication::scheduleRelease()
{
    auto* application = QCoreApplication::instance();
    // Without a Qt application there is no event loop to fire the timer, so the scenes are freed
    // at once.
    if (!application) {
        m_disconnectedScenes.clear();
        return;
    }
    // Scenes closed within one event share one timer.
    if (m_releaseScheduled)
        return;
    m_releaseScheduled = true;
    // The scene may have been closed from inside an event of its own window.
    QTimer::singleShot(0, application, [this] {
        m_releaseScheduled = false;
        // Moved to a local first, so that the scenes are destroyed after the members are back in
        // order.
        const auto released = std::move(m_disconnectedScenes);
        m_disconnectedScenes.clear();
    });
}

void UIApplication::terminate()
{
    if (m_terminating)
        return;
    m_terminating = true;
    // A copy, as disconnectScene erases from the list while the loop runs.
    const auto scenes = m_connectedScenes;
    for (const auto& scene : scenes)
        disconnectScene(scene);
    // Cleared before the callback: when onTerminate replaces the exit, the application can open
    // scenes and terminate again.
    m_terminating = false;
    if (onTerminate)
        onTerminate();
    else
        QCoreApplication::exit(0);
}

void UIApplication::releaseScenes()
{
    // Set so that closing the last scene does not call terminate, which would run onTerminate or
    // end the event loop.
    m_terminating = true;
    const auto scenes = m_connectedScenes;
    for (const auto& scene : scenes)
        disconnectScene(scene);
    m_terminating = false;
    // Frees the scenes closed here together with those still waiting for the timer, which then
    // finds an empty list.
    const auto released = std::move(m_disconnectedScenes);
    m_disconnectedScenes.clear();
}
