/*
 * Ties top-level windows to one scene: it sizes and places them, restores and saves what the
 * session remembers, and tells the delegate of changes. addWindow sets a window up and leaves a
 * WindowObserver on it, whose event filter calls back into the scene. rememberGeometry holds the
 * last known state, which reportUpdate hands to the delegate as the previous one. Reports and
 * geometry saves need m_connected, so they start with didConnect and end in disconnect. Where one
 * size, screen or palette is needed, the first window stands for the scene.
 */
#include "UIWindowScene.h"

#include "SceneSessionStore.h"
#include "UIMenuSystem.h"
#include "UISceneSession.h"
#include "UISceneSizeRestrictions.h"
#include "UISplitViewController.h"
#include "UITitlebar.h"
#include "UIWindow.h"
#include "WindowPlacement.h"
#include "mac/NSToolbar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <utility>

namespace {

// The room the window's screen has for its content: the screen less the desktop's panels, and
// less the window's frame where the desktop has said how wide that is.
QSize roomOnScreen(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return { QWIDGETSIZE_MAX, QWIDGETSIZE_MAX };
    QSize room = screen->availableGeometry().size();
    // There is no handle before Qt creates the native window, and no frame is subtracted then. A
    // free area of 1920 by 1040 with margins of 1 left, 1 right, 30 above and 1 below leaves 1918
    // by 1009.
    if (const QWindow* handle = window->windowHandle()) {
        const QMargins frame = handle->frameMargins();
        room -= QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    }
    return room.expandedTo({ 1, 1 });
}

// A window larger than its screen would put what lies at its far edges out of reach.
void fitToScreen(QWidget* window)
{
    // boundedTo takes the smaller value on each axis, so 1100 by 760 in a room of 1024 by 800
    // becomes 1024 by 760.
    window->resize(window->size().boundedTo(roomOnScreen(window)));
}

// A window placed where no screen is now (one unplugged since) comes back onto one.
void keepOnScreens(QWidget* window)
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QRect placed = frameOnScreens(frame, areas);
    if (placed == frame)
        return;
    window->move(placed.topLeft());
    // resize takes a size without the frame, so the window gives up what the frame lost: if a
    // frame 1102 wide must become 1002, a window 1100 wide becomes 1000.
    window->resize(window->size() - (frame.size() - placed.size()));
}

SceneSessionStore& sessionStore()
{
    return SceneSessionStore::standardStore();
}

} // namespace

// Watches one window for what changes the scene's coordinate space, orientation or traits.
// Until the window has painted for the first time, what it saves waits to be written.
class UIWindowScene::WindowObserver : public QObject {
public:
    WindowObserver(const std::shared_ptr<UIWindowScene>& scene, QMainWindow* window)
        : QObject(window)
        , m_scene(scene)
    {
        // This hold is given back once, by the first paint or, for a window that never paints, by
        // the destructor.
        sessionStore().holdWrites();
        window->installEventFilter(this);
    }

    ~WindowObserver() override { releaseWrites(); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
            // The first resize comes with the first show; the scene has not changed yet.
            if (static_cast<QResizeEvent*>(event)->oldSize().isValid())
                report([](UIWindowScene& scene) { scene.reportUpdate(); });
            report([](UIWindowScene& scene) { scene.saveWindowGeometry(); });
            break;
        case QEvent::Move:
            report([](UIWindowScene& scene) { scene.saveWindowGeometry(); });
            break;
        case QEvent::PaletteChange:
            report([](UIWindowScene& scene) { scene.windowPaletteMayHaveChanged(); });
            break;
        case QEvent::Paint:
            // The window paints within this delivery; the writes come at a later turn.
            releaseWrites();
            break;
        case QEvent::Show:
            watchScreen(static_cast<QWidget*>(watched)->windowHandle());
            // The frame's width is known once the window has a handle.
            report([](UIWindowScene& scene) { scene.applySizeRestrictions(); });
            // Follows the size limits, so that a minimum too large for this screen has been
            // lowered before the window shrinks.
            fitToScreen(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void releaseWrites()
    {
        // exchange reads the flag and clears it in one step, so later paints and the destructor
        // release nothing more.
        if (std::exchange(m_holdsWrites, false))
            sessionStore().releaseWrites();
    }

    void report(void (*change)(UIWindowScene&))
    {
        if (auto scene = m_scene.lock())
            change(*scene);
    }

    void watchScreen(QWindow* handle)
    {
        if (!handle || handle == m_handle)
            return;
        m_handle = handle;
        connect(handle, &QWindow::screenChanged, this, [this] {
            report([](UIWindowScene& scene) {
                scene.applySizeRestrictions();
                scene.reportUpdate();
            });
        });
    }

    std::weak_ptr<UIWindowScene> m_scene;
    // Turns null with its handle, so a new handle at the same address is not mistaken for the old
    // one and gets its own connection.
    QPointer<QWindow> m_handle;
    bool m_holdsWrites = true;
};

UIWindowScene::UIWindowScene(
    std::shared_ptr<UISceneSession> session, UIWindowSceneFeatures features)
    : UIScene(std::move(session))
{
    if (features.sizeRestrictions) {
        m_sizeRestrictions = std::make_unique<UISceneSizeRestrictions>();
        m_sizeRestrictions->onChange = [this] { applySizeRestrictions(); };
    }
    if (features.titlebar) {
        m_titlebar = std::make_unique<UITitlebar>();
        m_titlebar->onToolbarChange = [this](const auto& previous) { installToolbar(previous); };
    }
}

UIWindowScene::~UIWindowScene()
{
    for (const auto& window : m_windows) {
        // Windows are shared and may outlive the scene, so their plain pointer to it is cleared,
        // unless they have moved to another scene.
        if (window->scene() == this)
            window->setScene(nullptr);
    }
}

void UIWindowScene::addWindow(const std::shared_ptr<UIWindow>& window)
{
    if (!window || window->scene() == this)
        return;
    // Comes first because the steps below find the window through m_windows, whose front is the
    // key window.
    m_windows.push_back(window);
    window->setScene(this);
    QMainWindow* mainWindow = window->mainWindow();
    mainWindow->resize(defaultWindowSize);
    fitToScreen(mainWindow);
    mainWindow->setWindowTitle(
        title().isEmpty() ? QGuiApplication::applicationDisplayName() : title());
    applySizeRestrictions();
    installToolbar(nullptr);
    // The session keeps one geometry, so just the first window takes it. This runs before the
    // observer exists, which therefore does not see the resizes and moves of restoring.
    if (window.get() == keyWindow())
        restoreSessionState();
    new WindowObserver(std::static_pointer_cast<UIWindowScene>(shared_from_this()), mainWindow);
    UIMenuSystem::mainSystem().buildMenuBar(window.get());
}

UIWindow* UIWindowScene::keyWindow() const
{
    return m_windows.empty() ? nullptr : m_windows.front().get();
}

void UIWindowScene::setTitle(const NSString& title)
{
    UIScene::setTitle(title);
    for (const auto& window : m_windows)
        window->mainWindow()->setWindowTitle(title);
}

UICoordinateSpace UIWindowScene::coordinateSpace() const
{
    const UIWindow* window = keyWindow();
    return { window ? QRectF(QPointF(), QSizeF(window->mainWindow()->size())) : QRectF() };
}

UIInterfaceOrientation UIWindowScene::interfaceOrientation() const
{
    const UIWindow* window = keyWindow();
    const QScreen* screen = window ? window->mainWindow()->screen() : nullptr;
    if (!screen)
        return UIInterfaceOrientation::Unknown;
    switch (screen->orientation()) {
    case Qt::PortraitOrientation:
        return UIInterfaceOrientation::Portrait;
    case Qt::InvertedPortraitOrientation:
        return UIInterfaceOrientation::PortraitUpsideDown;
    case Qt::LandscapeOrientation:
        return UIInterfaceOrientation::LandscapeRight;
    case Qt::InvertedLandscapeOrientation:
        return UIInterfaceOrientation::LandscapeLeft;
    default:
        return UIInterfaceOrientation::Unknown;
    }
}

UITraitCollection UIWindowScene::traitCollection() const
{
    const UIWindow* window = keyWindow();
    return UITraitCollection::ofWidget(window ? window->mainWindow() : nullptr);
}

void UIWindowScene::didConnect()
{
    m_connected = true;
    // Takes the starting state without a report, so the first update has a real previous state to
    // hand over.
    rememberGeometry();
}

void UIWindowScene::disconnect()
{
    if (!m_connected)
        return;
    // The saves come before the windows close, because saveWindowGeometry needs a visible window
    // and m_connected still set.
    saveWindowGeometry();
    saveSidebarWidth();
    sessionStore().synchronize();
    // Cleared before closing, so events from the closing windows are neither saved as geometry nor
    // reported, and a nested call returns at the top.
    m_connected = false;
    // Keeps the scene alive until the delegate has been told, even if closing drops its last other
    // owner.
    auto self = shared_from_this();
    for (const auto& window : m_windows)
        window->close();
    if (UISceneDelegate* delegate = sceneDelegate())
        delegate->sceneDidDisconnect(this);
}

void UIWindowScene::applySizeRestrictions()
{
    if (!m_sizeRestrictions)
        return;
    // Nor may the minimum hold a window larger than its screen.
    for (const auto& window : m_windows) {
        QMainWindow* mainWindow = window->mainWindow();
        // A minimum of 1200 by 800 in a room of 1024 by 768 is applied as 1024 by 768.
        mainWindow->setMinimumSize(
            m_sizeRestrictions->widgetMinimumSize().boundedTo(roomOnScreen(mainWindow)));
        mainWindow->setMaximumSize(m_sizeRestrictions->widgetMaximumSize());
    }
}

void UIWindowScene::installToolbar(const std::shared_ptr<NSToolbar>& previous)
{
    if (previous)
        previous->removeFromWindow();
    UIWindow* window = keyWindow();
    if (window && m_titlebar && m_titlebar->toolbar())
        m_titlebar->toolbar()->installInWindow(window->mainWindow());
}

void UIWindowScene::windowPaletteMayHaveChanged()
{
    const UIWindow* window = keyWindow();
    // One change of the palette reaches the window more than once; report it once.
    if (!window || window->mainWindow()->palette() == m_palette)
        return;
    reportUpdate();
}

void UIWindowScene::reportUpdate()
{
    if (!m_connected)
        return;
    auto self = shared_from_this();
    // Copied before rememberGeometry overwrites them. When a window 1100 wide is resized to 1000,
    // the delegate gets 1100 as the previous width and reads 1000 from the scene.
    const UICoordinateSpace previousCoordinateSpace = m_coordinateSpace;
    const UIInterfaceOrientation previousOrientation = m_interfaceOrientation;
    const UITraitCollection previousTraits = m_traitCollection;
    rememberGeometry();
    if (auto* delegate = dynamic_cast<UIWindowSceneDelegate*>(this->delegate().get()))
        delegate->didUpdateCoordinateSpace(
            this, previousCoordinateSpace, previousOrientation, previousTraits);
}

void UIWindowScene::rememberGeometry()
{
    m_coordinateSpace = coordinateSpace();
    m_interfaceOrientation = interfaceOrientation();
    m_traitCollection = traitCollection();
    if (const UIWindow* window = keyWindow())
        m_palette = window->mainWindow()->palette();
}

void UIWindowScene::restoreSessionState()
{
    const UIWindow* window = keyWindow();
    if (!window || !session())
        return;
    const NSString& identifier = session()->persistentIdentifier();
    QMainWindow* mainWindow = window->mainWindow();
    const QByteArray geometry = sessionStore().windowGeometry(identifier);
    if (!geometry.isEmpty() && mainWindow->restoreGeometry(geometry))
        keepOnScreens(mainWindow);
    // The root must be in place before addWindow, or no width is restored here and later changes
    // are not followed.
    auto* split = dynamic_cast<UISplitViewController*>(window->rootViewController().get());
    if (!split)
        return;
    if (const auto width = sessionStore().primaryColumnWidth(identifier))
        split->setPreferredPrimaryColumnWidth(*width);
    // Set after the width is restored, so restoring does not trigger a save through this callback.
    // The weak pointer lets the split controller outlive the scene.
    split->onPreferredPrimaryColumnWidthChange
        = [scene = std::weak_ptr<NSObject>(shared_from_this())] {
              if (auto shown = std::static_pointer_cast<UIWindowScene>(scene.lock()))
                  shown->saveSidebarWidth();
          };
}

// Only a window that shows has a geometry worth keeping.
void UIWindowScene::saveWindowGeometry()
{
    const UIWindow* window = keyWindow();
    // Until didConnect, resizes and moves belong to setting the window up, and saving them could
    // replace the stored geometry.
    if (!m_connected || !window || !session() || !window->mainWindow()->isVisible())
        return;
    sessionStore().setWindowGeometry(
        session()->persistentIdentifier(), window->mainWindow()->saveGeometry());
}

void UIWindowScene::saveSidebarWidth()
{
    const UIWindow* window = keyWindow();
    if (!window || !session())
        return;
    // Unlike the geometry, the width is kept even while the scene is unconnected or its window
    // hidden. A root of another kind leaves the stored width alone.
    if (auto* split = dynamic_cast<UISplitViewController*>(window->rootViewController().get()))
        sessionStore().setPrimaryColumnWidth(
            session()->persistentIdentifier(), split->preferredPrimaryColumnWidth());
}
