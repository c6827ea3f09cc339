#include "UIWindow.h"

#include "UIApplication.h"
#include "UICommand.h"
#include "UIScene.h"
#include "UIStandardActions.h"
#include "UITitlebar.h"
#include "UIViewController.h"
#include "UIWindowScene.h"
#include "WindowCommands.h"
#include "foundation/NSNotificationCenter.h"
#include "foundation/NSUndoManager.h"
#include "mac/NSToolbar.h"
#include "mac/NSTouchBar.h"
#include "mac/TouchBarStrip.h"

#include <QCoreApplication>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QStyleHints>

namespace {

// The widget that Qt focuses when a window without a focus widget becomes active: the first in
// its tab chain that the Tab key can reach, shown with the window and enabled (the focus goes on
// to its focus proxy).
QWidget* firstTabStop(QWidget* window)
{
    const Qt::FocusPolicy reach
        = QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls
        ? Qt::TabFocus
        : Qt::StrongFocus;
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        QWidget* focused = widget;
        while (focused->focusProxy())
            focused = focused->focusProxy();
        const bool composite = focused != widget && focused->isAncestorOf(widget);
        if ((focused->focusPolicy() & reach) == reach && !composite && widget->isVisibleTo(window)
            && widget->isEnabled())
            return focused;
    }
    return nullptr;
}

} // namespace

UIWindow::UIWindow()
    : UIView(new QMainWindow)
{
    mainWindow()->setAttribute(Qt::WA_DeleteOnClose, false);
    registerSelector(
        UIStandardAction::performClose, [this](const NSObjectPtr&) { performClose(); });
    registerSelector(UIStandardAction::runToolbarCustomizationPalette,
        [this](const NSObjectPtr&) { runToolbarCustomizationPalette(); });
    registerSelector(UIStandardAction::toggleTouchBarShown,
        [](const NSObjectPtr&) { NSTouchBar::setTouchBarShown(!NSTouchBar::isTouchBarShown()); });
    registerSelector(
        UIStandardAction::toggleTouchBarCustomizationPalette, [this](const NSObjectPtr&) {
            if (m_touchBarStrip)
                m_touchBarStrip->runCustomizationPalette();
        });
    registerSelector(UIStandardAction::undo, [this](const NSObjectPtr&) { undoManager()->undo(); });
    registerSelector(UIStandardAction::redo, [this](const NSObjectPtr&) { undoManager()->redo(); });
    m_commands = WindowCommands::of(mainWindow());
    // Whatever a notification announces may change what the commands say. Notifications may
    // come from any thread; the request is safe from any.
    registerSelector("commandsNeedValidation:", [commands = m_commands](const NSObjectPtr&) {
        if (commands)
            commands->setNeedsValidation();
    });
    // The signal covers the whole application, so focusDidChange sorts out what concerns this
    // window. The handle is kept for the destructor, which cuts the connection early.
    m_focusChanged = QObject::connect(qApp, &QApplication::focusChanged, mainWindow(),
        [this](QWidget*, QWidget* now) { focusDidChange(now); });
}

UIWindow::~UIWindow()
{
    // The widgets destroyed after this move the focus; this window no longer follows it.
    QObject::disconnect(m_focusChanged);
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (m_visible)
        rootAppears(false);
}

const NSString& UIWindow::firstResponderDidChangeNotification()
{
    static const NSString name = QStringLiteral("UIWindowFirstResponderDidChangeNotification");
    return name;
}

NSUndoManager* UIWindow::undoManager() const
{
    return &NSUndoManager::shared();
}

void UIWindow::validateCommand(UICommand* command)
{
    const NSUndoManager& manager = *undoManager();
    if (command->action() == UIStandardAction::toggleTouchBarShown) {
        command->setTitle(NSTouchBar::isTouchBarShown()
                ? QCoreApplication::translate("UIWindow", "Hide Touch Bar")
                : QCoreApplication::translate("UIWindow", "Show Touch Bar"));
    } else if (command->action() == UIStandardAction::toggleTouchBarCustomizationPalette) {
        // Before the window first shows there is no strip, so the command is disabled then too.
        // Or-ing the flag in keeps the attributes already set.
        const auto shown = m_touchBarStrip ? m_touchBarStrip->touchBar() : nullptr;
        if (!shown || !shown->isCustomizable())
            command->setAttributes(command->attributes() | UIMenuElementAttributes::Disabled);
    } else if (command->action() == UIStandardAction::undo) {
        command->setTitle(manager.undoMenuItemTitle());
        if (!manager.canUndo())
            command->setAttributes(command->attributes() | UIMenuElementAttributes::Disabled);
    } else if (command->action() == UIStandardAction::redo) {
        command->setTitle(manager.redoMenuItemTitle());
        if (!manager.canRedo())
            command->setAttributes(command->attributes() | UIMenuElementAttributes::Disabled);
    }
}

WindowCommands* UIWindow::commands() const
{
    return m_commands;
}

QMainWindow* UIWindow::mainWindow() const
{
    return widgetAs<QMainWindow>();
}

// Swaps the root in a fixed order. In a visible window going from A to B, A hears that it
// disappears while its view is still installed, A's view leaves, B's is installed, and B hears
// that it appears. Null just removes the old root.
void UIWindow::setRootViewController(const UIViewControllerPtr& controller)
{
    if (controller == m_rootViewController)
        return;
    if (m_rootViewController) {
        if (m_visible)
            rootAppears(false);
        uninstallRootView();
    }
    m_rootViewController = controller;
    // An unloaded root loads when the window first shows, so a scene's delegate can still
    // rearrange the controllers before any of their views exists.
    if (controller && (m_visible || controller->isViewLoaded()))
        installRootView();
    if (controller && m_visible)
        rootAppears(true);
}

void UIWindow::installRootView()
{
    // view() loads the view if need be. A root loaded before the window shows may have been
    // installed by setRootViewController already, and the superview test keeps makeKeyAndVisible
    // from doing it twice.
    if (!m_rootViewController || m_rootViewController->view()->superview() == this)
        return;
    addSubview(m_rootViewController->viewPtr());
    mainWindow()->setCentralWidget(m_rootViewController->view()->widget());
}

void UIWindow::uninstallRootView()
{
    if (!m_rootViewController->isViewLoaded() || m_rootViewController->view()->superview() != this)
        return;
    // takeCentralWidget gives the widget back without deleting it. Setting another central widget
    // over it would make QMainWindow delete a widget that the old root's view still uses.
    mainWindow()->takeCentralWidget();
    m_rootViewController->view()->removeFromSuperview();
}

void UIWindow::setFirstResponder(UIResponder* responder)
{
    if (responder && !dynamic_cast<UIView*>(responder)) {
        // A responder without a widget keeps the chain while the focus is on nothing that can.
        m_fallbackResponder = responder;
        m_fallbackResponderGuard = responder->weak_from_this();
    } else if (!responder && firstResponder() == fallbackResponder()) {
        // Giving up the fallback forgets it; otherwise the next loss of focus would bring it back.
        // When a view gives up instead, the fallback stays recorded and focusDidChange can return
        // to it.
        m_fallbackResponder = nullptr;
        m_fallbackResponderGuard.reset();
    }
    changeFirstResponder(responder);
}

// The raw pointer may dangle once its guard has expired, so null is returned then. A responder
// that no shared_ptr owns has an empty guard from the start and reads as null too.
UIResponder* UIWindow::firstResponder() const
{
    return m_firstResponderGuard.expired() ? nullptr : m_firstResponder;
}

UIResponder* UIWindow::fallbackResponder() const
{
    return m_fallbackResponderGuard.expired() ? nullptr : m_fallbackResponder;
}

void UIWindow::changeFirstResponder(UIResponder* responder)
{
    if (responder == firstResponder() && (!responder || !m_firstResponderGuard.expired()))
        return;
    m_firstResponder = responder;
    m_firstResponderGuard = responder ? responder->weak_from_this() : std::weak_ptr<NSObject>();
    if (WindowCommands* commands = this->commands())
        commands->setNeedsValidation();
    // Posted after the fields are set, so an observer that asks for firstResponder gets the new
    // one.
    NSNotificationCenter::defaultCenter().postNotificationName(
        firstResponderDidChangeNotification(), sharedAs<NSObject>());
}

void UIWindow::focusDidChange(QWidget* focused)
{
    // Focus leaving for another window or a popup leaves this window's first responder as it
    // was; focus cleared inside the active window falls back.
    if (focused ? focused->window() != mainWindow() : !mainWindow()->isActiveWindow())
        return;
    followFocus(focused);
}

// A desktop gives a window the focus after its first paint. Until then the first responder is
// the one that focus will make, so that what follows it, the strip and the commands, is right in
// the first frame instead of changing a moment later.
void UIWindow::followFocusToCome()
{
    if (mainWindow()->isActiveWindow())
        return;
    QWidget* focused = mainWindow()->focusWidget();
    if (!focused)
        focused = firstTabStop(mainWindow());
    if (focused)
        followFocus(focused);
}

void UIWindow::followFocus(QWidget* focused)
{
    UIResponder* responder = responderForFocus(focused);
    changeFirstResponder(responder ? responder : fallbackResponder());
}

UIResponder* UIWindow::responderForFocus(QWidget* focused) const
{
    // Climbs from the view around the focused widget and takes the nearest responder that accepts
    // the role. The climb ends before this window, so a focus change never makes the window its
    // own first responder.
    for (UIResponder* responder = UIView::enclosingView(focused); responder && responder != this;
         responder = responder->nextResponder()) {
        if (responder->canBecomeFirstResponder())
            return responder;
    }
    return nullptr;
}

UIResponder* UIWindow::responderChainStart() const
{
    if (UIResponder* responder = firstResponder())
        return responder;
    if (m_rootViewController)
        return m_rootViewController.get();
    return const_cast<UIWindow*>(this);
}

UIWindowScene* UIWindow::windowScene() const
{
    return dynamic_cast<UIWindowScene*>(m_scene);
}

void UIWindow::makeKeyAndVisible()
{
    if (!m_visible) {
        m_visible = true;
        installRootView();
        rootAppears(true);
    }
    // A root that takes the first responder offers its key commands from the start.
    if (!firstResponder() && m_rootViewController
        && m_rootViewController->canBecomeFirstResponder())
        m_rootViewController->becomeFirstResponder();
    followFocusToCome();
    if (!m_observesNotifications) {
        m_observesNotifications = true;
        NSNotificationCenter::defaultCenter().addObserver(
            this, "commandsNeedValidation:", NSString());
    }
    if (!m_touchBarStrip)
        m_touchBarStrip = new TouchBarStrip(this);
    m_commands->setNeedsValidation();
    mainWindow()->show();
    mainWindow()->raise();
    mainWindow()->activateWindow();
}

bool UIWindow::isKeyWindow() const
{
    return mainWindow()->isActiveWindow();
}

void UIWindow::close()
{
    // The flag falls before the root is told, so a nested call has nothing left to do but hide.
    // hide() sends no close event, so this path does not request the scene's destruction, and
    // UIWindowScene::disconnect can use it.
    if (m_visible) {
        m_visible = false;
        rootAppears(false);
    }
    mainWindow()->hide();
}

void UIWindow::performClose()
{
    mainWindow()->close();
}

void UIWindow::runToolbarCustomizationPalette()
{
    UIWindowScene* shownScene = windowScene();
    UITitlebar* titlebar = shownScene ? shownScene->titlebar() : nullptr;
    if (titlebar && titlebar->toolbar())
        titlebar->toolbar()->runCustomizationPalette();
}

TouchBarStrip* UIWindow::touchBarStrip() const
{
    return m_touchBarStrip;
}

bool UIWindow::widgetEvent(QEvent* event)
{
    if (event->type() == QEvent::Close && m_visible) {
        // A window of a scene goes with its scene; the scene closes it.
        if (m_scene && m_scene->session())
            UIApplication::sharedApplication()->requestSceneSessionDestruction(
                m_scene->session(), nullptr, nullptr);
        // Tested again because the request may already have led to UIWindowScene::disconnect,
        // which closes the window. A window without a scene or session closes itself here.
        if (m_visible)
            close();
    }
    return UIView::widgetEvent(event);
}

void UIWindow::rootAppears(bool appearing)
{
    if (!m_rootViewController)
        return;
    // There is no animation to wait for, so both halves of the transition run back to back.
    m_rootViewController->beginAppearanceTransition(appearing, false);
    m_rootViewController->endAppearanceTransition();
}

UIResponder* UIWindow::nextResponder() const
{
    return m_scene;
}
