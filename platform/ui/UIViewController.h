#pragma once

#include "UIBarButtonItem.h"
#include "UIResponder.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

struct UIStoryboardSegueTemplate;

// Manages one view and its life cycle. The view loads on first use (loadView, then
// viewDidLoad once); containers and windows tell it when it appears and disappears.
class UIViewController : public UIResponder {
public:
    UIViewController();
    ~UIViewController() override;

    UIView* view();
    const UIViewPtr& viewPtr();
    bool isViewLoaded() const { return bool(m_view); }
    void setView(UIViewPtr view);
    void loadViewIfNeeded() { view(); }

    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool) { }
    virtual void viewDidAppear(bool) { }
    virtual void viewWillDisappear(bool) { }
    virtual void viewDidDisappear(bool) { }

    // Appearance as driven by a container or window; forwarded to the children that show.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    bool isAppearing() const
    {
        return m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared;
    }
    // The children that show while this controller shows; all of them by default.
    virtual std::vector<UIViewControllerPtr> visibleChildViewControllers() const;

    const NSString& title() const { return m_title; }
    virtual void setTitle(const NSString& title);
    UINavigationItem& navigationItem() { return m_navigationItem; }

    UIViewController* parentViewController() const { return m_parent; }
    const std::vector<UIViewControllerPtr>& childViewControllers() const { return m_children; }
    void addChildViewController(const UIViewControllerPtr& child);
    void removeFromParentViewController();
    UINavigationController* navigationController() const;
    UISplitViewController* splitViewController() const;

    // Presents a controller in a window of its own above this one (modal).
    void presentViewController(const UIViewControllerPtr& controller, bool animated,
        std::function<void()> completion = {});
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    const UIViewControllerPtr& presentedViewController() const { return m_presented; }
    UIViewController* presentingViewController() const { return m_presenting; }

    // Shows a controller as the detail of the nearest container that has one.
    virtual void showDetailViewController(
        const UIViewControllerPtr& controller, const NSObjectPtr& sender);

    // Segues declared by the storyboard for this controller.
    UIStoryboard* storyboard() const { return m_storyboard; }
    void setStoryboard(UIStoryboard* storyboard) { m_storyboard = storyboard; }
    void addSegueTemplate(std::shared_ptr<UIStoryboardSegueTemplate> segue);
    void performSegueWithIdentifier(const NSString& identifier, const NSObjectPtr& sender);

    UIResponder* nextResponder() const override;
    UIWindow* responderWindow() const override;

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    UIViewPtr m_view;
    NSString m_title;
    UINavigationItem m_navigationItem;
    UIViewController* m_parent = nullptr;
    std::vector<UIViewControllerPtr> m_children;
    UIViewControllerPtr m_presented;
    UIViewController* m_presenting = nullptr;
    QPointer<QWidget> m_presentedWindow;
    UIStoryboard* m_storyboard = nullptr;
    std::map<NSString, std::shared_ptr<UIStoryboardSegueTemplate>> m_segues;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_animatedTransition = false;
};
