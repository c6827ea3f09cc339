#pragma once

#include "model/Entry.h"

#include "mac/NSTouchBarDelegate.h"
#include "ui/NSDiffableDataSourceSnapshot.h"
#include "ui/NSIndexPath.h"
#include "ui/UITableViewController.h"

#include <optional>

class EntryTableViewController;
class NSCoder;
template <class Section, class Item> class UITableViewDiffableDataSource;

// The list of every entry in the store, in the window's primary column. It pairs itself with
// the editor of the secondary column and keeps that editor's entry selected.
class MainTableViewController : public UITableViewController, public NSTouchBarDelegate {
public:
    using DataSource = UITableViewDiffableDataSource<int, Entry>;

    MainTableViewController();
    ~MainTableViewController() override;

    std::shared_ptr<DataSource> dataSource;
    std::shared_ptr<EntryTableViewController> entryTableViewController;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool canBecomeFirstResponder() const override { return false; }
    NSIndexPath indexPathForPreferredFocusedViewInTableView(UITableView* tableView) const;
    UITableViewCellEditingStyle editingStyleForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override;

    void handleEntriesUpdate();
    void addEntry(const NSObjectPtr& sender);
    // Creation action of "ShowEntrySegue".
    UIViewControllerPtr entryViewControllerWithCoder(
        NSCoder& coder, const NSObjectPtr& sender, const NSString& segueIdentifier);

    void reloadSnapshot(bool animated);
    std::optional<long> currentEntryIndex() const;
    void showEntry(const NSIndexPath& indexPath);
    void selectPreviousEntry();
    void selectNextEntry();

    // The Touch Bar and the actions on the selected row it sends
    // (MainTableViewControllerTouchBar.cpp). With no selected row, or one the store no longer
    // has, an action does nothing.
    std::shared_ptr<NSTouchBar> makeTouchBar() override;
    std::shared_ptr<NSTouchBarItem> makeItemForIdentifier(
        NSTouchBar* touchBar, const NSString& identifier) override;
    void deleteSelectedEntry();
    void copySelectedEntry();
    void favoriteSelectedEntry();

private:
    void registerSelectedRowActions();
    std::optional<long> selectedStoreRow();
    std::optional<Entry> selectedItem();

    // Selects the row, scrolled to the middle, and shows its entry in the editor.
    void selectAndShow(long row);
};
