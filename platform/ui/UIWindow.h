#pragma once

#include "UIView.h"

class UIScene;

class QMainWindow;

// A top-level window. Its root view controller's view fills it; a root whose view has not
// loaded yet loads it when the window first shows. It keeps the window's first responder. Closing a
// window of a scene (its title bar's close button, "performClose:") closes the scene.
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
    // Where actions of the window's menus start along the responder chain: the first
    // responder, else the root controller, else the window.
    UIResponder* responderChainStart() const;

    void makeKeyAndVisible();
    bool isKeyWindow() const;
    bool isVisible() const { return m_visible; }
    // Hides the window: its root controller's views disappear.
    void close();
    // Closes the window as its title bar's close button does.
    void performClose();

    UIResponder* nextResponder() const override;

protected:
    bool widgetEvent(QEvent* event) override;

private:
    void rootAppears(bool appearing);
    void installRootView();
    void uninstallRootView();

    UIViewControllerPtr m_rootViewController;
    UIScene* m_scene = nullptr;
    UIResponder* m_firstResponder = nullptr;
    std::weak_ptr<NSObject> m_firstResponderGuard;
    bool m_visible = false;
};
