#pragma once

#include "UIView.h"

class NSUndoManager;
class UIScene;
class WindowCommands;

class QMainWindow;
class TouchBarStrip;

// A top-level window. Its root view controller's view fills it; a root whose view has not
// loaded yet loads it when the window first shows. Its first responder follows the keyboard
// focus: the nearest responder from the focused widget's view up that can become first
// responder, else the controller that last became first responder without a widget (a root
// that takes the window's key commands). Closing a window of a scene (its title bar's close
// button, "performClose:") closes the scene.
class UIWindow : public UIView {
public:
    UIWindow();
    ~UIWindow() override;

    QMainWindow* mainWindow() const;

    UIViewControllerPtr rootViewController() const { return m_rootViewController; }
    void setRootViewController(const UIViewControllerPtr& controller);

    UIScene* scene() const { return m_scene; }
    void setScene(UIScene* scene) { m_scene = scene; }
    UIWindowScene* windowScene() const;

    UIResponder* firstResponder() const;
    // Called by responders; clears when the responder goes away.
    void setFirstResponder(UIResponder* responder);
    // Posted with the window as object whenever its first responder changes.
    static const NSString& firstResponderDidChangeNotification();
    // Where actions of the window's menus start along the responder chain: the first
    // responder, else the root controller, else the window.
    UIResponder* responderChainStart() const;
    // The window's commands; any notification posted asks them to validate again.
    WindowCommands* commands() const;

    void makeKeyAndVisible();
    bool isKeyWindow() const;
    bool isVisible() const { return m_visible; }
    // Hides the window: its root controller's views disappear.
    void close();
    // Closes the window as its title bar's close button does.
    void performClose();
    // Opens the customisation palette of the scene's toolbar, if it has one.
    void runToolbarCustomizationPalette();
    // The strip along the window's bottom that shows its Touch Bar; made when it first shows.
    TouchBarStrip* touchBarStrip() const;

    // The application's one undo manager, which every window shares as they share one store.
    // The window answers undo and redo with it, named after the action they would undo.
    NSUndoManager* undoManager() const;
    void validateCommand(UICommand* command) override;

    UIResponder* nextResponder() const override;

protected:
    bool widgetEvent(QEvent* event) override;

private:
    void rootAppears(bool appearing);
    void installRootView();
    void uninstallRootView();
    void focusDidChange(QWidget* focused);
    void followFocusToCome();
    void followFocus(QWidget* focused);
    UIResponder* responderForFocus(QWidget* focused) const;
    UIResponder* fallbackResponder() const;
    void changeFirstResponder(UIResponder* responder);

    UIViewControllerPtr m_rootViewController;
    UIScene* m_scene = nullptr;
    UIResponder* m_firstResponder = nullptr;
    std::weak_ptr<NSObject> m_firstResponderGuard;
    UIResponder* m_fallbackResponder = nullptr;
    std::weak_ptr<NSObject> m_fallbackResponderGuard;
    QPointer<WindowCommands> m_commands;
    QPointer<TouchBarStrip> m_touchBarStrip;
    QMetaObject::Connection m_focusChanged;
    bool m_visible = false;
    bool m_observesNotifications = false;
};
