#pragma once

#include "ui/UISplitViewController.h"

class MainTableViewController;
class EntryTableViewController;

// The root of every window: the entry list beside the entry editor.
class RootSplitViewController : public UISplitViewController, public UISplitViewControllerDelegate {
public:
    RootSplitViewController();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool canBecomeFirstResponder() const override { return true; }

    bool collapseSecondaryViewController(UISplitViewController* splitViewController,
        UIViewController* secondaryViewController, UIViewController* primaryViewController) override;

    // Found afresh among the children at every use.
    std::shared_ptr<MainTableViewController> primaryListController() const;
    std::shared_ptr<EntryTableViewController> secondaryEditorController() const;
};
