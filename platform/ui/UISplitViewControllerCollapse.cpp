// The split view's collapse into one column and its expansion back into two.

#include "UISplitViewController.h"

#include "UINavigationController.h"

// Acts only when the width crosses the threshold: 639 collapses and 640 expands. Further calls on
// the same side change nothing, so it can run on every layout.
void UISplitViewController::layoutForWidth(double width)
{
    if (width < collapseWidth) {
        if (!m_collapsed)
            collapse();
    } else if (m_collapsed) {
        expand();
    }
}

void UISplitViewController::collapse()
{
    // With fewer than two controllers there is no secondary to set aside, so only the flag changes
    // and expand() later leaves the list as it is.
    if (m_viewControllers.size() < 2) {
        changeColumns([this] { m_collapsed = true; });
        return;
    }
    // Held by value because the change below replaces m_viewControllers, which would otherwise
    // drop its reference to the secondary.
    const UIViewControllerPtr primary = m_viewControllers.front();
    const UIViewControllerPtr secondary = m_viewControllers.back();
    // The delegate is asked before any state changes, so it still finds both controllers in
    // viewControllers and isCollapsed() false.
    const bool handled = m_delegate
        && m_delegate->collapseSecondaryViewController(this, secondary.get(), primary.get());
    changeColumns([&] {
        m_collapsed = true;
        m_viewControllers = { primary };
        m_separatedSecondary = secondary;
        m_foldedControllers.clear();
    });
    if (!handled)
        foldOntoPrimary(secondary);
}

void UISplitViewController::foldOntoPrimary(const UIViewControllerPtr& secondary)
{
    UINavigationController* navigation = primaryNavigationController();
    // Without a navigation controller as primary there is no stack to fold onto; the secondary
    // waits in m_separatedSecondary until expand() puts it back.
    if (!navigation)
        return;
    auto* secondaryNavigation = dynamic_cast<UINavigationController*>(secondary.get());
    m_foldedControllers = secondaryNavigation ? secondaryNavigation->viewControllers()
                                              : std::vector<UIViewControllerPtr> { secondary };
    // Emptied before its controllers join the primary's stack, so that none sits in two navigation
    // controllers at once.
    if (secondaryNavigation)
        secondaryNavigation->setViewControllers({}, false);
    auto stack = navigation->viewControllers();
    stack.insert(stack.end(), m_foldedControllers.begin(), m_foldedControllers.end());
    navigation->setViewControllers(std::move(stack), false);
}

void UISplitViewController::showCollapsedDetail(const UIViewControllerPtr& controller)
{
    UINavigationController* navigation = primaryNavigationController();
    if (!navigation) {
        presentViewController(controller, true);
        return;
    }
    // The primary stays one stack: a navigation controller lends its controllers to it.
    auto* detailNavigation = dynamic_cast<UINavigationController*>(controller.get());
    std::vector<UIViewControllerPtr> shown = detailNavigation
        ? detailNavigation->viewControllers()
        : std::vector<UIViewControllerPtr> { controller };
    if (detailNavigation)
        detailNavigation->setViewControllers({}, false);
    // Recorded as if it had been folded by collapse(), so expand() moves this detail, not the
    // earlier one, into the second column.
    m_separatedSecondary = controller;
    m_foldedControllers = shown;
    // The new detail takes the place of the one shown before, so details do not pile up.
    std::vector<UIViewControllerPtr> stack;
    // Only the root survives: a stack of [list, a, b] shown controller c becomes [list, c].
    if (!navigation->viewControllers().empty())
        stack.push_back(navigation->viewControllers().front());
    stack.insert(stack.end(), shown.begin(), shown.end());
    navigation->setViewControllers(std::move(stack), true);
}

void UISplitViewController::expand()
{
    const UIViewControllerPtr primary
        = m_viewControllers.empty() ? nullptr : m_viewControllers.front();
    UINavigationController* navigation = primaryNavigationController();
    std::vector<UIViewControllerPtr> separated;
    // Everything above the root goes to the secondary column, including controllers pushed while
    // collapsed: [list, a, b] leaves [list] and separates [a, b].
    if (navigation && navigation->viewControllers().size() > 1) {
        const auto stack = navigation->viewControllers();
        separated.assign(stack.begin() + 1, stack.end());
        navigation->setViewControllers({ stack.front() }, false);
    } else {
        // Back on the primary while collapsed: the secondary shows again what was folded.
        separated = m_foldedControllers;
    }
    UIViewControllerPtr secondary = m_separatedSecondary;
    if (auto* secondaryNavigation = dynamic_cast<UINavigationController*>(secondary.get())) {
        // Nothing is separated when the delegate dropped the secondary and nothing was pushed
        // since; its navigation controller then keeps its own stack.
        if (!separated.empty())
            secondaryNavigation->setViewControllers(separated, false);
    } else if (!separated.empty() && !(separated.size() == 1 && separated.front() == secondary)) {
        // A plain secondary that is alone goes back as it was. If more was pushed on it, as in
        // [detail, extra], a column needs a navigation controller to hold them all.
        auto wrapper = std::make_shared<UINavigationController>();
        wrapper->setViewControllers(separated, false);
        secondary = wrapper;
    }
    changeColumns([&] {
        m_collapsed = false;
        m_separatedSecondary.reset();
        m_foldedControllers.clear();
        if (primary && secondary)
            m_viewControllers = { primary, secondary };
    });
}
