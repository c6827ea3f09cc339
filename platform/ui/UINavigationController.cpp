/*
 * Keeps a stack of controllers and shows the last one's view under a navigation bar. Push and pop
 * edit a copy of the stack and pass it to setViewControllers, which settles who is whose child and
 * calls showTop; that swaps the views between the begin and end of the appearance transitions and
 * refreshes the bar. The stack may change before the view loads: showTop then returns at once, and
 * loadView calls it when the bar and the content widget exist.
 */
#include "UINavigationController.h"

#include "UINavigationBar.h"
#include "UIView.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

UINavigationController::UINavigationController() = default;

UINavigationController::UINavigationController(const UIViewControllerPtr& rootViewController)
{
    if (rootViewController) {
        m_stack.push_back(rootViewController);
        addChildViewController(rootViewController);
    }
}

UINavigationController::~UINavigationController()
{
    if (m_bar)
        m_bar->detach();
}

void UINavigationController::loadView()
{
    auto view = std::make_shared<UIView>();
    auto* layout = new QVBoxLayout(view->widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new UINavigationBar(this, view->widget());
    updateBarVisibility();
    m_content = new QWidget(view->widget());
    m_content->setObjectName(QStringLiteral("navigationContent"));
    auto* stack = new QStackedLayout(m_content);
    stack->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(m_content, 1);
    // Has to come before showTop, which returns while no view is loaded. The null there means that
    // no earlier top has to leave.
    setView(view);
    showTop(nullptr, false);
}

UIViewControllerPtr UINavigationController::topViewController() const
{
    return m_stack.empty() ? nullptr : m_stack.back();
}

std::vector<UIViewControllerPtr> UINavigationController::visibleChildViewControllers() const
{
    if (auto top = topViewController())
        return { top };
    return {};
}

void UINavigationController::setViewControllers(
    std::vector<UIViewControllerPtr> controllers, bool animated)
{
    std::erase(controllers, nullptr);
    // A controller taken from another stack leaves that stack properly, so it does not show in
    // two places at once.
    for (const auto& controller : controllers) {
        auto* other = dynamic_cast<UINavigationController*>(controller->parentViewController());
        if (other && other != this) {
            // Work on a copy: the other controller compares the new list with its own stack to
            // find who left, so erasing in place would hide the departure from it.
            auto remaining = other->m_stack;
            std::erase(remaining, controller);
            other->setViewControllers(std::move(remaining), false);
        }
    }
    // Holding the old top keeps it alive after the stack is replaced, until its disappearance has
    // ended.
    auto previousTop = topViewController();
    // Going from A, B, C to A, this loop lets go of B at once; C, the old top, stays a child until
    // showTop has taken it off the screen.
    for (const auto& controller : m_stack) {
        if (std::find(controllers.begin(), controllers.end(), controller) == controllers.end()
            && controller != previousTop)
            controller->removeFromParentViewController();
    }
    m_stack = std::move(controllers);
    for (const auto& controller : m_stack)
        addChildViewController(controller);
    showTop(previousTop.get(), animated);
    if (previousTop && std::find(m_stack.begin(), m_stack.end(), previousTop) == m_stack.end())
        previousTop->removeFromParentViewController();
}

void UINavigationController::pushViewController(
    const UIViewControllerPtr& controller, bool animated)
{
    if (!controller)
        return;
    auto controllers = m_stack;
    // Pushing a controller that is already in the stack moves it to the top: A, B, C with A pushed
    // becomes B, C, A.
    std::erase(controllers, controller);
    controllers.push_back(controller);
    setViewControllers(std::move(controllers), animated);
}

UIViewControllerPtr UINavigationController::popViewControllerAnimated(bool animated)
{
    // The root stays: with one controller or none there is nothing to go back to.
    if (m_stack.size() < 2)
        return nullptr;
    auto popped = m_stack.back();
    auto controllers = m_stack;
    controllers.pop_back();
    setViewControllers(std::move(controllers), animated);
    return popped;
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool)
{
    m_navigationBarHidden = hidden;
    updateBarVisibility();
}

void UINavigationController::setKeepsWayBack(bool keeps)
{
    m_keepsWayBack = keeps;
    updateBarVisibility();
}

void UINavigationController::updateBarVisibility()
{
    // A hidden bar with the way back kept appears at two controllers and goes again at one, so
    // this has to run after stack changes as well as after either flag changes.
    if (m_bar)
        m_bar->setVisible(!m_navigationBarHidden || (m_keepsWayBack && m_stack.size() > 1));
}

QWidget* UINavigationController::navigationBar() const
{
    return m_bar;
}

void UINavigationController::navigationItemDidChange(UIViewController* controller)
{
    // The controller below the top names the back button.
    const size_t count = m_stack.size();
    // The count tests come first because the unsigned subtraction would wrap on a short stack.
    const bool isTop = count >= 1 && m_stack[count - 1].get() == controller;
    const bool isBelowTop = count >= 2 && m_stack[count - 2].get() == controller;
    if (isTop || isBelowTop)
        refreshBar();
}

void UINavigationController::refreshBar()
{
    if (!m_bar)
        return;
    m_bar->show(topViewController().get(),
        m_stack.size() > 1 ? m_stack[m_stack.size() - 2].get() : nullptr);
    updateBarVisibility();
}

void UINavigationController::showTop(UIViewController* previousTop, bool animated)
{
    if (!isViewLoaded())
        return;
    auto top = topViewController();
    // Read once, so that each begin below is matched by its end.
    const bool showing = isAppearing();
    if (previousTop != top.get()) {
        if (showing && previousTop)
            previousTop->beginAppearanceTransition(false, animated);
        if (showing && top)
            top->beginAppearanceTransition(true, animated);
    }
    auto* stack = static_cast<QStackedLayout*>(m_content->layout());
    // The previous top may already have moved into another container.
    if (previousTop && previousTop != top.get() && previousTop->isViewLoaded()
        && previousTop->view()->superview() == view()) {
        // Views are subviews of this controller's view although their widgets sit deeper, in the
        // content widget; that is why the test above compares with view().
        stack->removeWidget(previousTop->view()->widget());
        previousTop->view()->removeFromSuperview();
    }
    if (top) {
        view()->addSubview(top->viewPtr());
        QWidget* widget = top->view()->widget();
        widget->setParent(m_content);
        if (stack->indexOf(widget) < 0)
            stack->addWidget(widget);
        stack->setCurrentWidget(widget);
        // Qt hides a widget when its parent changes, so it has to be shown again.
        widget->show();
        if (m_bar)
            m_bar->followInTabOrder(widget);
    }
    // Needed even when the top stays the same, since the controller below it, which names the back
    // button, may be another one.
    refreshBar();
    if (previousTop != top.get()) {
        if (showing && previousTop)
            previousTop->endAppearanceTransition();
        if (showing && top)
            top->endAppearanceTransition();
    }
}
