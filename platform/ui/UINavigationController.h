#pragma once

#include "UIViewController.h"

class QWidget;

// A stack of controllers; the top one shows below a navigation bar that shows its title and
// bar button items.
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
    // The bar's widget (title, left and right items), for tests and layout.
    QWidget* navigationBar() const;

    // Called when a controller's title or navigation item changed.
    void navigationItemDidChange(UIViewController* controller);

    void loadView() override;
    std::vector<UIViewControllerPtr> visibleChildViewControllers() const override;

private:
    class Bar;
    void showTop(UIViewController* previousTop, bool animated);

    std::vector<UIViewControllerPtr> m_stack;
    Bar* m_bar = nullptr;
    QWidget* m_content = nullptr;
    bool m_navigationBarHidden = false;
};
