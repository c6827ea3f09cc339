#pragma once

#include "EntryRowFinder.h"

#include "model/Entry.h"

#include "mac/NSTouchBarDelegate.h"
#include "ui/NSDiffableDataSourceSnapshot.h"
#include "ui/NSIndexPath.h"
#include "ui/UIContextMenuInteraction.h"
#include "ui/UITableViewController.h"
#include "ui/UITableViewDragDelegate.h"

#include <optional>

class EntryTableViewController;
class NSCoder;
class PhotoPicker;
template <class Section, class Item> class UITableViewDiffableDataSource;

// The list of every entry in the store, in the window's primary column. It pairs itself with
// the editor of the secondary column and keeps that editor's entry selected. Its rows swipe to
// reveal Delete, have a context menu of actions on their entry, and drag out as the entry's
// activity, which opens the entry in a window of its own where the drop lands outside.
class MainTableViewController : public UITableViewController,
                                public UITableViewDragDelegate,
                                public UIContextMenuInteractionDelegate,
                                public NSTouchBarDelegate {
public:
    using DataSource = UITableViewDiffableDataSource<int, Entry>;

    MainTableViewController();
    ~MainTableViewController() override;

    std::shared_ptr<DataSource> dataSource;
    std::shared_ptr<EntryTableViewController> entryTableViewController;
    // Picks the image that the context menu's Add Image adds.
    const std::shared_ptr<PhotoPicker> photoPicker;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool canBecomeFirstResponder() const override { return false; }
    NSIndexPath indexPathForPreferredFocusedViewInTableView(UITableView* tableView) const;
    UITableViewCellEditingStyle editingStyleForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override;

    // Row actions. Each captures the row and its entry's id when it is made, and acts only
    // while that entry still stands at that row.
    std::shared_ptr<UISwipeActionsConfiguration> trailingSwipeActionsConfigurationForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override;
    std::shared_ptr<UIContextMenuConfiguration> configurationForMenuAtLocation(
        UIContextMenuInteraction* interaction, const QPointF& location) override;
    std::shared_ptr<UIMenu> makeContextMenu(
        const Entry& entry, const NSIndexPath& indexPath, const UIMenu::Children& suggestedActions);
    // One item carrying the row's open-entry activity; none for a row the store does not have.
    std::vector<UIDragItemPtr> itemsForBeginningDragSession(
        UITableView* tableView, UIDragSession* session, const NSIndexPath& indexPath) override;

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
    // Removes the entry at the row when it is still the one with the id.
    static void removeEntryIfStillAt(const NSIndexPath& indexPath, const NSString& id);
    std::shared_ptr<UIMenuElement> favoriteAction(const Entry& entry);
    std::shared_ptr<UIMenu> shareMenu(const Entry& entry, const NSIndexPath& indexPath);
    void addImage(const Entry& entry, const NSIndexPath& indexPath);

    // Selects the row, scrolled to the middle, and shows its entry in the editor.
    void selectAndShow(long row);

    // Finds the editor's entry among the store's at every change.
    mutable EntryRowFinder m_rowFinder;
};
