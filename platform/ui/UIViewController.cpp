/*
 * Runs a controller's life: its view is built on first use, appearance callbacks go out in begin
 * and end pairs, and other controllers are held as children or presented in a window. Owners hold
 * shared pointers, while the links back to parent, presenter and controller are raw, so teardown
 * has to clear them. Presenting and dismissing wrap the appearance pair around showing and hiding
 * the window, and a window closed by hand ends in the same dismissal. Segues make a destination,
 * then push or present it.
 */
#include "UIViewController.h"

#include "PresentationWindow.h"
#include "UINavigationController.h"
#include "UIPopoverPresentationController.h"
#include "UISplitViewController.h"
#include "UIStoryboard.h"
#include "UIView.h"
#include "UIWindow.h"

#include <QPointer>

UIViewController::UIViewController()
{
    m_navigationItem.onChange = [this] {
        if (auto* navigation = navigationController())
            navigation->navigationItemDidChange(this);
    };
}

UIViewController::~UIViewController()
{
    // The modal window goes with its presenter; the presented controller may live on.
    if (m_presented)
        dismissViewControllerAnimated(false);
    // The view may outlive its controller in a superview's list, so its raw pointer back is
    // cleared; the children's are for the same reason.
    if (m_view)
        m_view->setViewController(nullptr);
    for (const auto& child : m_children)
        child->m_parent = nullptr;
}

UIView* UIViewController::view()
{
    return viewPtr().get();
}

// The view is stored before viewDidLoad runs, so that callback can use view() without loading
// again. A view set earlier through setView skips both loadView and viewDidLoad.
const UIViewPtr& UIViewController::viewPtr()
{
    if (!m_view) {
        loadView();
        if (!m_view)
            setView(std::make_shared<UIView>());
        viewDidLoad();
    }
    return m_view;
}

void UIViewController::setView(UIViewPtr view)
{
    if (m_view)
        m_view->setViewController(nullptr);
    m_view = std::move(view);
    if (m_view)
        m_view->setViewController(this);
}

void UIViewController::loadView()
{
    setView(std::make_shared<UIView>());
}

// Moves to the new state before the callback, this controller first and its children after it. A
// request for the direction already taken is dropped, so the will callbacks are not repeated.
void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated)
{
    if (isAppearing == this->isAppearing())
        return;
    m_animatedTransition = animated;
    if (isAppearing) {
        loadViewIfNeeded();
        m_appearance = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        m_appearance = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    for (const auto& child : visibleChildViewControllers())
        child->beginAppearanceTransition(isAppearing, animated);
}

// Completes whichever transition was begun, with the animated flag given then; without one in
// progress it does nothing, and the children are not told either.
void UIViewController::endAppearanceTransition()
{
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_animatedTransition);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_animatedTransition);
    } else {
        return;
    }
    for (const auto& child : visibleChildViewControllers())
        child->endAppearanceTransition();
}

// Returned by value, so the appearance loops walk a copy and a callback may add or remove children
// meanwhile.
std::vector<UIViewControllerPtr> UIViewController::visibleChildViewControllers() const
{
    return m_children;
}

void UIViewController::setTitle(const NSString& title)
{
    m_title = title;
    if (auto* navigation = navigationController())
        navigation->navigationItemDidChange(this);
}

void UIViewController::addChildViewController(const UIViewControllerPtr& child)
{
    if (!child || child->m_parent == this)
        return;
    child->removeFromParentViewController();
    child->m_parent = this;
    m_children.push_back(child);
}

void UIViewController::removeFromParentViewController()
{
    UIViewController* parent = m_parent;
    if (!parent)
        return;
    // The parent's list may hold the last reference; this one keeps the controller alive until the
    // erase is over.
    auto self = sharedAs<UIViewController>();
    m_parent = nullptr;
    std::erase_if(parent->m_children, [this](const auto& child) { return child.get() == this; });
}

// The search starts at the parent, so a navigation controller never finds itself, and the nearest
// one wins when they are nested.
UINavigationController* UIViewController::navigationController() const
{
    for (UIViewController* parent = m_parent; parent; parent = parent->m_parent) {
        if (auto* navigation = dynamic_cast<UINavigationController*>(parent))
            return navigation;
    }
    return nullptr;
}

UISplitViewController* UIViewController::splitViewController() const
{
    for (UIViewController* parent = m_parent; parent; parent = parent->m_parent) {
        if (auto* split = dynamic_cast<UISplitViewController*>(parent))
            return split;
    }
    return nullptr;
}

// Crossing into or out of Popover destroys the presentation controller, and pointers to it with
// it; a change between two other styles keeps it.
void UIViewController::setModalPresentationStyle(UIModalPresentationStyle style)
{
    if (style == m_presentationStyle)
        return;
    // A popover's anchor belongs to the popover style only.
    if ((style == UIModalPresentationStyle::Popover)
        != (m_presentationStyle == UIModalPresentationStyle::Popover))
        m_presentationController.reset();
    m_presentationStyle = style;
}

UIPresentationController* UIViewController::presentationController()
{
    if (!m_presentationController) {
        if (m_presentationStyle == UIModalPresentationStyle::Popover)
            m_presentationController = std::make_unique<UIPopoverPresentationController>();
        else
            m_presentationController = std::make_unique<UIPresentationController>();
    }
    return m_presentationController.get();
}

UIPopoverPresentationController* UIViewController::popoverPresentationController()
{
    if (m_presentationStyle != UIModalPresentationStyle::Popover)
        return nullptr;
    // The cast holds because a controller made under another style was dropped when the style
    // became Popover.
    return static_cast<UIPopoverPresentationController*>(presentationController());
}

void UIViewController::presentViewController(
    const UIViewControllerPtr& controller, bool animated, std::function<void()> completion)
{
    // One presentation at a time on either side; a refused call returns without running the
    // completion.
    if (!controller || m_presented || controller.get() == this || controller->m_presenting)
        return;
    m_presented = controller;
    controller->m_presenting = this;
    QWidget* presenterWindow
        = isViewLoaded() && view()->widget() ? view()->widget()->window() : nullptr;
    // Loads the view and sends viewWillAppear before the window exists, so the content is ready
    // when the window takes it.
    controller->beginAppearanceTransition(true, animated);
    QDialog* window = controller->makePresentationWindow(presenterWindow);
    m_presentedWindow = window;
    window->show();
    controller->endAppearanceTransition();
    // Closing the window by hand (Escape, a click outside a popover) dismisses the controller
    // and tells its owner.
    std::weak_ptr<NSObject> presented = controller;
    // The weak pointer keeps the connection from owning the controller. Capturing this is sound
    // because the destructor dismisses, which cuts the connection.
    m_presentedWindowFinished = QObject::connect(window, &QDialog::finished, window,
        [this, window, presented] { presentedWindowFinished(window, presented); });
    if (completion)
        completion();
}

QDialog* UIViewController::makePresentationWindow(QWidget* presenterWindow)
{
    auto* window = new PresentationWindow(modalPresentationStyle(), presenterWindow);
    window->setWindowTitle(title());
    if (QWidget* content = view()->widget())
        window->setContent(content);
    // Stays empty for styles other than Popover.
    std::optional<QRect> anchor;
    if (auto* popover = popoverPresentationController())
        anchor = popover->anchorRect(presenterWindow);
    window->place(anchor);
    return window;
}

void UIViewController::presentedWindowFinished(
    const QWidget* window, const std::weak_ptr<NSObject>& presented)
{
    auto shown = std::static_pointer_cast<UIViewController>(presented.lock());
    // A signal counts only if it comes from the current window and its controller is still the one
    // presented.
    if (m_presentedWindow != window || !shown || m_presented != shown)
        return;
    // The local shared pointer keeps the controller alive for the two notifications below, since
    // dismissing drops m_presented.
    dismissViewControllerAnimated(false);
    shown->didDismissByUser();
    if (UIPresentationController* presentation = shown->m_presentationController.get();
        presentation && presentation->onDidDismiss)
        presentation->onDidDismiss();
}

// With A presenting B and B presenting C, a call on B dismisses C; once C is gone, the next call
// on B goes to A and dismisses B. With nothing to dismiss, the completion does not run.
void UIViewController::dismissViewControllerAnimated(
    bool animated, std::function<void()> completion)
{
    // Dismissing a presented controller dismisses it from its presenter.
    if (!m_presented && m_presenting) {
        m_presenting->dismissViewControllerAnimated(animated, std::move(completion));
        return;
    }
    // Emptied before any callback, so a nested dismissal from viewWillDisappear finds nothing left
    // to do.
    UIViewControllerPtr presented = std::move(m_presented);
    if (!presented)
        return;
    presented->m_presenting = nullptr;
    presented->beginAppearanceTransition(false, animated);
    QPointer<QWidget> window = m_presentedWindow;
    m_presentedWindow.clear();
    // The window outlives this call a little; its closing must not reach this controller.
    QObject::disconnect(m_presentedWindowFinished);
    if (window)
        window->hide();
    // The controller keeps its view; only the window goes.
    if (QWidget* content = presented->isViewLoaded() ? presented->view()->widget() : nullptr;
        content && window && content->parentWidget() == window)
        content->setParent(nullptr);
    presented->endAppearanceTransition();
    // Deleted later because this may run inside the window's own finished signal. The content was
    // detached first, or it would be deleted as the window's child.
    if (window)
        window->deleteLater();
    if (completion)
        completion();
}

// Passes the request up through the parents; a controller without one presents modally.
void UIViewController::showDetailViewController(
    const UIViewControllerPtr& controller, const NSObjectPtr& sender)
{
    if (m_parent)
        m_parent->showDetailViewController(controller, sender);
    else
        presentViewController(controller, true);
}

void UIViewController::addSegueTemplate(std::shared_ptr<UIStoryboardSegueTemplate> segue)
{
    // A template with an identifier already in use replaces the earlier one.
    m_segues[segue->identifier] = std::move(segue);
}

void UIViewController::performSegueWithIdentifier(
    const NSString& identifier, const NSObjectPtr& sender)
{
    auto found = m_segues.find(identifier);
    if (found == m_segues.end())
        return;
    const UIStoryboardSegueTemplate& segue = *found->second;
    NSCoder coder(m_storyboard, segue.destinationScene);
    // The creation action, when set, decides the destination; otherwise the coder decodes the
    // destination scene.
    UIViewControllerPtr destination = segue.creationAction
        ? segue.creationAction(*this, coder, sender, identifier)
        : coder.decodeViewController();
    // A creation action that makes nothing cancels the segue.
    if (!destination)
        return;
    switch (segue.kind) {
    case UIStoryboardSegueKind::ShowDetail:
        showDetailViewController(destination, sender);
        break;
    case UIStoryboardSegueKind::Show:
        // Show pushes onto the nearest navigation controller, and without one acts like
        // ShowDetail.
        if (auto* navigation = navigationController())
            navigation->pushViewController(destination, true);
        else
            showDetailViewController(destination, sender);
        break;
    case UIStoryboardSegueKind::Present:
        presentViewController(destination, true);
        break;
    }
}

// Starts at the view's superview, not the view, whose own next responder is this controller:
// returning the view would loop.
UIResponder* UIViewController::nextResponder() const
{
    if (m_view && m_view->superview())
        return m_view->superview();
    if (m_parent)
        return m_parent;
    if (m_presenting)
        return m_presenting;
    return nullptr;
}

UIWindow* UIViewController::responderWindow() const
{
    // Asks for window() and not responderWindow(), which for a top view would call back here
    // without end.
    if (m_view)
        if (UIWindow* window = m_view->window())
            return window;
    if (m_parent)
        return m_parent->responderWindow();
    // A presented controller shows in a window of its own but acts in its presenter's.
    return m_presenting ? m_presenting->responderWindow() : nullptr;
}
