#pragma once

#include "UIBarButtonItem.h"
#include "UIPresentationController.h"
#include "UIResponder.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class QDialog;

#include <functional>
#include <map>
#include <memory>
#include <vector>

struct UIStoryboardSegueTemplate;
class UIPopoverPresentationController;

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

    // Presents a controller as its presentation style says: a popover next to its anchor, a
    // sheet modal to this controller's window, or a window of its own.
    void presentViewController(const UIViewControllerPtr& controller, bool animated,
        std::function<void()> completion = {});
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    const UIViewControllerPtr& presentedViewController() const { return m_presented; }
    UIViewController* presentingViewController() const { return m_presenting; }

    // How this controller shows when it is presented; set before presenting it.
    UIModalPresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalPresentationStyle(UIModalPresentationStyle style);
    // Tells the owner how a presentation of this controller ends; made on first use.
    UIPresentationController* presentationController();
    // The anchor of this controller's popover; null unless its style is a popover.
    UIPopoverPresentationController* popoverPresentationController();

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

protected:
    // The user dismissed this controller's presentation (Escape, a click outside a popover,
    // closing its window): called once the links are cut, before the owner's onDidDismiss.
    virtual void didDismissByUser() { }
    // The window this controller shows in when it is presented from presenterWindow (null
    // without one): by default a PresentationWindow for its style holding its view. A controller
    // with a window of its own (a system dialog) returns that instead; the presentation shows
    // it, and hides and deletes it at dismissal.
    virtual QDialog* makePresentationWindow(QWidget* presenterWindow);

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    // The user closed the presented window.
    void presentedWindowFinished(const QWidget* window, const std::weak_ptr<NSObject>& presented);

    UIViewPtr m_view;
    NSString m_title;
    UINavigationItem m_navigationItem;
    UIViewController* m_parent = nullptr;
    std::vector<UIViewControllerPtr> m_children;
    UIViewControllerPtr m_presented;
    UIViewController* m_presenting = nullptr;
    QPointer<QWidget> m_presentedWindow;
    // The one connection a presentation makes; dismissal cuts it and nothing else.
    QMetaObject::Connection m_presentedWindowFinished;
    UIModalPresentationStyle m_presentationStyle = UIModalPresentationStyle::Automatic;
    std::unique_ptr<UIPresentationController> m_presentationController;
    UIStoryboard* m_storyboard = nullptr;
    std::map<NSString, std::shared_ptr<UIStoryboardSegueTemplate>> m_segues;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_animatedTransition = false;
};
