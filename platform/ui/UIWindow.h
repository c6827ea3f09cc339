#pragma once

#include "UIView.h"

class UIScene;

class QMainWindow;

// A top-level window. Its root view controller's view fills it; it keeps the window's first
// responder.
class UIWindow : public UIView {
public:
    UIWindow();
    ~UIWindow() override;

    QMainWindow* mainWindow() const;

    UIViewControllerPtr rootViewController() const { return m_rootViewController; }
    void setRootViewController(const UIViewControllerPtr& controller);

    UIScene* scene() const { return m_scene; }
    void setScene(UIScene* scene) { m_scene = scene; }

    UIResponder* firstResponder() const;
    // Called by responders; clears when the responder goes away.
    void setFirstResponder(UIResponder* responder);

    void makeKeyAndVisible();
    bool isKeyWindow() const;
    // Shows or closes the window: its root controller's views appear or disappear.
    void close();

    UIResponder* nextResponder() const override;

private:
    void rootAppears(bool appearing);

    UIViewControllerPtr m_rootViewController;
    UIScene* m_scene = nullptr;
    UIResponder* m_firstResponder = nullptr;
    std::weak_ptr<NSObject> m_firstResponderGuard;
    bool m_visible = false;
};
