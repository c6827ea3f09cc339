#pragma once

#include "ui/UISplitViewController.h"

class MainTableViewController;
class EntryTableViewController;
class UIKeyCommand;

// The root of every window: the entry list beside the entry editor. It takes the window's
// keyboard and menu commands that add, step through, delete and share entries.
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

    // Control-N adds, Control-Shift-[ and -] step, Backspace removes the shown entry; made
    // anew at every call.
    std::vector<std::shared_ptr<UIKeyCommand>> keyCommands() override;
    void addEntryWithSender(const NSObjectPtr& sender);
    void goToPreviousWithSender(const NSObjectPtr& sender);
    void goToNextWithSender(const NSObjectPtr& sender);
    void removeEntryWithSender(const NSObjectPtr& sender);

    void addEntry(const NSObjectPtr& sender);
    // Deletes the selected entry, then selects and shows the first; never leaves the store
    // empty.
    void deleteEntry(const NSObjectPtr& sender);
    void share(const NSObjectPtr& sender);
    // Names Delete after the selected entry; Share is available while the editor's entry has
    // text.
    void validateCommand(UICommand* command) override;

private:
    // The list, with its editor's typed text written back first, so that looking the shown
    // entry up in the store finds what the person sees.
    std::shared_ptr<MainTableViewController> listWithEditsWritten() const;
    NSString deleteCommandTitle() const;
    bool canShare() const;
};
