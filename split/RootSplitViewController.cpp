#include "RootSplitViewController.h"

#include "editor/EntryTableViewController.h"
#include "list/MainTableViewController.h"

#include "ui/UINavigationController.h"

namespace {

// The top of the navigation controller the element is, as a T; none for any other layout.
template <class T> std::shared_ptr<T> topOf(const UIViewControllerPtr& element)
{
    auto* navigation = dynamic_cast<UINavigationController*>(element.get());
    return navigation ? std::dynamic_pointer_cast<T>(navigation->topViewController()) : nullptr;
}

} // namespace

RootSplitViewController::RootSplitViewController() = default;

void RootSplitViewController::viewDidLoad()
{
    UISplitViewController::viewDidLoad();
    // The storyboard guarantees a last child that is a navigation controller with a top.
    auto* secondary = static_cast<UINavigationController*>(viewControllers().back().get());
    setDelegate(this);
    secondary->topViewController()->navigationItem().setLeftBarButtonItem(displayModeButtonItem());
    setPrimaryBackgroundStyle(UISplitViewControllerBackgroundStyle::Sidebar);
}

void RootSplitViewController::viewWillAppear(bool animated)
{
    UISplitViewController::viewWillAppear(animated);
}

bool RootSplitViewController::collapseSecondaryViewController(
    UISplitViewController*, UIViewController* secondaryViewController, UIViewController*)
{
    auto* navigation = dynamic_cast<UINavigationController*>(secondaryViewController);
    if (!navigation)
        return false;
    auto* editor = dynamic_cast<EntryTableViewController*>(navigation->topViewController().get());
    // An editor without an entry has nothing to keep in front: drop it and show the list.
    return editor && !editor->entry();
}

std::shared_ptr<MainTableViewController> RootSplitViewController::primaryListController() const
{
    return viewControllers().empty() ? nullptr
                                     : topOf<MainTableViewController>(viewControllers().front());
}

std::shared_ptr<EntryTableViewController> RootSplitViewController::secondaryEditorController() const
{
    return viewControllers().empty() ? nullptr
                                     : topOf<EntryTableViewController>(viewControllers().back());
}
