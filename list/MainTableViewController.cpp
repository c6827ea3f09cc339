/*
 * Lists the store's entries in one section, so that a row number is also an index into the store's
 * list as of the last reload, and opens them in the editor. A change notification leads to
 * reloadSnapshot, which rebuilds the rows and selects the one of the editor's entry.
 * entryTableViewController links list and editor: it is set in viewDidLoad or
 * entryViewControllerWithCoder and tells selectPreviousEntry and selectNextEntry where to start.
 * Segues are performed with a cell as sender, and entryViewControllerWithCoder finds the entry
 * through its sender cell.
 */
#include "MainTableViewController.h"

#include "EntryTableViewCell.h"

#include "editor/EntryTableViewController.h"
#include "editor/PhotoPicker.h"
#include "foundation/NSNotificationCenter.h"
#include "model/DataService.h"
#include "resources/AppActions.h"
#include "ui/UINavigationController.h"
#include "ui/UISplitViewController.h"
#include "ui/UIStoryboard.h"
#include "ui/UITableViewDiffableDataSource.h"

namespace {

// The controller's own selector, registered once and observed with.
constexpr const char* handleEntriesUpdateSelector = "handleEntriesUpdate";

const NSString& showEntrySegue()
{
    static const NSString identifier = QStringLiteral("ShowEntrySegue");
    return identifier;
}

// The row's cell showing the entry, with a context menu whose delegate is the list. A reused
// cell's earlier menu interaction is replaced, so a cell carries one.
std::shared_ptr<UITableViewCell> entryCell(UITableView* tableView, const NSIndexPath& indexPath,
    const Entry& entry, const std::shared_ptr<UIContextMenuInteractionDelegate>& menuDelegate)
{
    auto cell = std::dynamic_pointer_cast<EntryTableViewCell>(
        tableView->dequeueReusableCellWithIdentifier(
            QStringLiteral("EntryTableViewCell"), indexPath));
    if (!cell)
        return nullptr;
    cell->setEntry(entry);
    // A copy of the list, since the loop removes interactions from the cell while it goes through
    // them.
    const auto interactions = cell->interactions();
    for (const auto& interaction : interactions) {
        if (dynamic_cast<UIContextMenuInteraction*>(interaction.get()))
            cell->removeInteraction(interaction.get());
    }
    cell->addInteraction(std::make_shared<UIContextMenuInteraction>(menuDelegate));
    return cell;
}

// The editor on top of a navigation controller, if that is what the controller is.
std::shared_ptr<EntryTableViewController> editorIn(const UIViewControllerPtr& controller)
{
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(controller);
    return navigation
        ? std::dynamic_pointer_cast<EntryTableViewController>(navigation->topViewController())
        : nullptr;
}

} // namespace

MainTableViewController::MainTableViewController()
    : photoPicker(std::make_shared<PhotoPicker>())
{
    registerSelector(AppAction::addEntry, [this](const NSObjectPtr& sender) { addEntry(sender); });
    // Registered in the constructor, so the selector is in place before viewDidLoad starts
    // observing with it.
    registerSelector(
        handleEntriesUpdateSelector, [this](const NSObjectPtr&) { handleEntriesUpdate(); });
    registerSelectedRowActions();
}

MainTableViewController::~MainTableViewController()
{
    // Ends the observation begun in viewDidLoad, so that no notification is sent to a destroyed
    // list.
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

void MainTableViewController::viewDidLoad()
{
    UITableViewController::viewDidLoad();
    // The list owns the data source, which owns this closure; a strong pointer in it would form a
    // cycle and keep both alive for good.
    const std::weak_ptr<MainTableViewController> list = sharedAs<MainTableViewController>();
    dataSource = std::make_shared<DataSource>(tableViewPtr(),
        [list](UITableView* tableView, const NSIndexPath& indexPath, const Entry& entry) {
            return entryCell(tableView, indexPath, entry, list.lock());
        });
    // The table gets a bare pointer, so the dataSource member has to keep the object alive for as
    // long as the table uses it.
    tableView()->setDataSource(dataSource.get());
    if (UISplitViewController* split = splitViewController();
        split && !split->viewControllers().empty()) {
        // The last column is the one looked at for an editor. If it holds something else, the link
        // stays as it was.
        if (auto editor = editorIn(split->viewControllers().back()))
            entryTableViewController = editor;
    }
    tableView()->setTableFooterView(std::make_shared<UIView>());
    tableView()->setDragDelegate(sharedAs<MainTableViewController>());
    NSNotificationCenter::defaultCenter().addObserver(
        this, handleEntriesUpdateSelector, JournalNotifications::entriesUpdated());
    if (UINavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true);
}

void MainTableViewController::viewDidAppear(bool animated)
{
    UITableViewController::viewDidAppear(animated);
    const auto& entries = DataService::shared().entries;
    // Only an editor without an entry is given the first one; an entry already open stays. This
    // comes before the reload so that reloadSnapshot can select the row of the new entry.
    if (entryTableViewController && !entries.empty() && !entryTableViewController->entry())
        entryTableViewController->setEntry(entries.front());
    reloadSnapshot(false);
}

NSIndexPath MainTableViewController::indexPathForPreferredFocusedViewInTableView(UITableView*) const
{
    return NSIndexPath::indexPathForRow(0, 0);
}

UITableViewCellEditingStyle MainTableViewController::editingStyleForRowAtIndexPath(
    UITableView*, const NSIndexPath&)
{
    return UITableViewCellEditingStyle::Delete;
}

void MainTableViewController::handleEntriesUpdate()
{
    reloadSnapshot(false);
}

void MainTableViewController::addEntry(const NSObjectPtr&)
{
    // Changes the store alone; the rows follow with the next reloadSnapshot.
    DataService::shared().add(Entry::newEntry());
}

UIViewControllerPtr MainTableViewController::entryViewControllerWithCoder(
    NSCoder& coder, const NSObjectPtr& sender, const NSString&)
{
    auto cell = std::dynamic_pointer_cast<EntryTableViewCell>(sender);
    // The row is looked up before anything is decoded, so a sender that is no cell of this table
    // ends here without a controller being made.
    const auto indexPath = cell ? tableView()->indexPathForCell(cell.get()) : std::nullopt;
    if (!indexPath)
        return nullptr;
    const UIViewControllerPtr destination = coder.decodeViewController();
    auto editor = editorIn(destination);
    if (!editor)
        return nullptr;
    // Taken from the data source and not from the store, so the editor opens what the row shows
    // even if the store has changed since the last snapshot.
    editor->setEntry(
        dataSource ? dataSource->itemIdentifierForIndexPath(*indexPath) : std::nullopt);
    // From here on, the selection and the steps to the previous and next entry follow this editor.
    entryTableViewController = editor;
    return destination;
}

void MainTableViewController::reloadSnapshot(bool animated)
{
    const auto& entries = DataService::shared().entries;
    DataSource::Snapshot snapshot;
    // The single section 0 is the one that every index path built in this class refers to.
    snapshot.appendSections({ 0 });
    snapshot.appendItems(entries);
    if (dataSource)
        dataSource->applySnapshot(std::move(snapshot), animated);
    // The rows are already updated at this point; only the selection is skipped when there is no
    // entry to select or no loaded view to select it in.
    if (!entryTableViewController || !entryTableViewController->entry() || !isViewLoaded())
        return;
    // Selecting each row equal to the editor's entry in turn would leave the last one selected.
    if (const auto row = m_rowFinder.lastRowEqualTo(entries, *entryTableViewController->entry()))
        tableView()->selectRowAtIndexPath(
            NSIndexPath::indexPathForRow(*row, 0), false, UITableViewScrollPosition::None);
}

std::optional<long> MainTableViewController::currentEntryIndex() const
{
    if (!entryTableViewController || !entryTableViewController->entry())
        return std::nullopt;
    // The search updates the finder's digests even though this method is const. Of several equal
    // entries the first counts here: for equal ones at rows 2 and 5 the result is 2.
    return m_rowFinder.firstRowEqualTo(
        DataService::shared().entries, *entryTableViewController->entry());
}

void MainTableViewController::showEntry(const NSIndexPath& indexPath)
{
    auto cell = tableView()->cellForRowAtIndexPath(indexPath);
    tableView()->selectRowAtIndexPath(indexPath, true, UITableViewScrollPosition::None);
    performSegueWithIdentifier(showEntrySegue(), cell);
}

void MainTableViewController::selectPreviousEntry()
{
    const auto index = currentEntryIndex();
    // Row 0 has nothing before it, and with no index there is no place to start from, so both
    // leave the editor alone.
    if (index && *index > 0)
        selectAndShow(*index - 1);
}

void MainTableViewController::selectNextEntry()
{
    const auto index = currentEntryIndex();
    // The size is made signed before the subtraction: an empty store gives -1 instead of a huge
    // number. With three entries, index 1 moves on to 2 and index 2 stays.
    if (index && *index < long(DataService::shared().entries.size()) - 1)
        selectAndShow(*index + 1);
}

void MainTableViewController::selectAndShow(long row)
{
    const NSIndexPath indexPath = NSIndexPath::indexPathForRow(row, 0);
    // Scrolling comes first and without animation, because a table hands out cells only for rows
    // in view, and the next line needs this row's cell as the sender.
    tableView()->selectRowAtIndexPath(indexPath, false, UITableViewScrollPosition::Middle);
    performSegueWithIdentifier(showEntrySegue(), tableView()->cellForRowAtIndexPath(indexPath));
}
