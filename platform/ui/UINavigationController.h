#pragma once

#include "UIViewController.h"

#include <QPointer>
#include <QWidget>

class UINavigationBar;

// A stack of controllers; the top one shows below a navigation bar that shows its title, its
// bar button items and, when there is a controller below it, a back button.
class UINavigationController : public UIViewController {
public:
    UINavigationController();
    explicit UINavigationController(const UIViewControllerPtr& rootViewController);
    ~UINavigationController() override;

    const std::vector<UIViewControllerPtr>& viewControllers() const { return m_stack; }
    void setViewControllers(std::vector<UIViewControllerPtr> controllers, bool animated);
    UIViewControllerPtr topViewController() const;
    void pushViewController(const UIViewControllerPtr& controller, bool animated);
    UIViewControllerPtr popViewControllerAnimated(bool animated);

    bool isNavigationBarHidden() const { return m_navigationBarHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    // While set, a hidden bar still shows whenever there is a controller to go back to, so a
    // stack that others push onto (a collapsed split view's) never loses its way back.
    bool keepsWayBack() const { return m_keepsWayBack; }
    void setKeepsWayBack(bool keeps);
    // The bar's widget, for tests and layout. Its buttons are named "backButton",
    // "leftBarButtonItem" and "rightBarButtonItem", its title label "navigationTitle".
    QWidget* navigationBar() const;

    // Called when a controller's title or navigation item changed.
    void navigationItemDidChange(UIViewController* controller);

    void loadView() override;
    std::vector<UIViewControllerPtr> visibleChildViewControllers() const override;

private:
    void showTop(UIViewController* previousTop, bool animated);
    void refreshBar();
    void updateBarVisibility();

    std::vector<UIViewControllerPtr> m_stack;
    QPointer<UINavigationBar> m_bar;
    QPointer<QWidget> m_content;
    bool m_navigationBarHidden = false;
    bool m_keepsWayBack = false;
};
