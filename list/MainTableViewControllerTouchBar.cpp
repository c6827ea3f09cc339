/*
 * Builds the list's Touch Bar and carries out what its buttons send. The bar is set up with
 * identifiers alone, and the controller, as its delegate, makes the item for each identifier when
 * the bar asks for it. A button of the entry options group sends a selector string back to the
 * controller, where the handler registered under that string calls the matching action. Those
 * actions start from the table's selected row, checked against the store, and change entries
 * through the store, which announces the result.
 */
#include "MainTableViewController.h"

#include "mac/NSButtonTouchBarItem.h"
#include "mac/NSGroupTouchBarItem.h"
#include "mac/NSTouchBar.h"
#include "model/DataService.h"
#include "resources/AppActions.h"
#include "ui/UIPasteboard.h"
#include "ui/UITableView.h"
#include "ui/UITableViewDiffableDataSource.h"

#include "foundation/NSLocalizedString.h"

namespace {

// The list's own selectors, which only its Touch Bar sends.
constexpr const char* deleteSelectedEntrySelector = "deleteSelectedEntry";
constexpr const char* copySelectedEntrySelector = "copySelectedEntry";
constexpr const char* favoriteSelectedEntrySelector = "favoriteSelectedEntry";

const NSString& addEntryIdentifier()
{
    static const NSString identifier = QStringLiteral("quorvane.Kestrelpad.addEntry");
    return identifier;
}

const NSString& entryOptionsIdentifier()
{
    static const NSString identifier = QStringLiteral("quorvane.kestrelpad.entryOptions");
    return identifier;
}

const NSString& touchBarCustomizationIdentifier()
{
    // AppKit saves the user's arrangement of the bar under this string, so changing it would lose
    // saved arrangements.
    static const NSString identifier = QStringLiteral("quorvane.kestrelpad.main");
    return identifier;
}

} // namespace

// Has to run before a button of the entry options group is pressed, since it ties each selector
// string to its method. The New Entry button needs nothing here: it sends AppAction::addEntry and
// not one of the list's own selectors.
void MainTableViewController::registerSelectedRowActions()
{
    registerSelector(
        deleteSelectedEntrySelector, [this](const NSObjectPtr&) { deleteSelectedEntry(); });
    registerSelector(
        copySelectedEntrySelector, [this](const NSObjectPtr&) { copySelectedEntry(); });
    registerSelector(
        favoriteSelectedEntrySelector, [this](const NSObjectPtr&) { favoriteSelectedEntry(); });
}

std::shared_ptr<NSTouchBar> MainTableViewController::makeTouchBar()
{
    auto touchBar = std::make_shared<NSTouchBar>();
    touchBar->setDelegate(this);
    touchBar->setDefaultItemIdentifiers({ addEntryIdentifier(), entryOptionsIdentifier() });
    // AppKit centers the principal item in the bar.
    touchBar->setPrincipalItemIdentifier(entryOptionsIdentifier());
    touchBar->setCustomizationIdentifier(touchBarCustomizationIdentifier());
    touchBar->setCustomizationAllowedItemIdentifiers(
        { addEntryIdentifier(), entryOptionsIdentifier() });
    return touchBar;
}

std::shared_ptr<NSTouchBarItem> MainTableViewController::makeItemForIdentifier(
    NSTouchBar*, const NSString& identifier)
{
    const NSObjectPtr target = sharedAs<NSObject>();
    if (identifier == addEntryIdentifier()) {
        auto item = NSButtonTouchBarItem::buttonTouchBarItemWithIdentifier(
            identifier, Localizable::tr("New Entry"), target, AppAction::addEntry);
        item->setCustomizationLabel(Localizable::tr("Add a new entry"));
        return item;
    }
    // The buttons inside the group are made together with it below, so their own identifiers are
    // not answered here.
    if (identifier != entryOptionsIdentifier())
        return nullptr;
    // The suffix gives each button an identifier of its own, here
    // quorvane.kestrelpad.entryOptions.copy.
    auto copy = NSButtonTouchBarItem::buttonTouchBarItemWithIdentifier(
        identifier + QStringLiteral(".copy"), Localizable::tr("Copy"), target,
        copySelectedEntrySelector);
    auto favorite = NSButtonTouchBarItem::buttonTouchBarItemWithIdentifier(
        identifier + QStringLiteral(".favorite"), Localizable::tr("Favorite"), target,
        favoriteSelectedEntrySelector);
    auto remove = NSButtonTouchBarItem::buttonTouchBarItemWithIdentifier(
        identifier + QStringLiteral(".delete"), Localizable::tr("Delete"), target,
        deleteSelectedEntrySelector);
    auto space = NSTouchBarItem::initWithIdentifier(NSTouchBarItemIdentifierFixedSpaceLarge());
    auto group = NSGroupTouchBarItem::groupItemWithIdentifier(
        identifier, { space, copy, favorite, space, remove });
    group->setCustomizationLabel(Localizable::tr("Entry Options"));
    return group;
}

std::optional<long> MainTableViewController::selectedStoreRow()
{
    // A row past the end of the store (rows not yet reloaded after a removal) is no entry.
    const auto selected = tableView()->indexPathForSelectedRow();
    // With 4 entries left in the store and 5 rows still on screen, a selected row 4 is turned away
    // here, as 4 >= 4.
    if (!selected || selected->row >= long(DataService::shared().entries.size()))
        return std::nullopt;
    return selected->row;
}

std::optional<Entry> MainTableViewController::selectedItem()
{
    const auto row = selectedStoreRow();
    if (!row || !dataSource)
        return std::nullopt;
    // Gives the data source's copy of the entry, which is the one the list has at that row.
    return dataSource->itemIdentifierForIndexPath(NSIndexPath::indexPathForRow(*row, 0));
}

void MainTableViewController::deleteSelectedEntry()
{
    // The store registers the undo and posts the change, so nothing is reloaded here.
    if (const auto row = selectedStoreRow())
        DataService::shared().removeEntryAt(*row);
}

void MainTableViewController::copySelectedEntry()
{
    if (const auto entry = selectedItem())
        UIPasteboard::generalPasteboard().setString(entry->log);
}

void MainTableViewController::favoriteSelectedEntry()
{
    if (auto entry = selectedItem()) {
        // The flip is made on a local copy. The store changes only when update matches the copy by
        // id and replaces the entry.
        entry->isFavorite = !entry->isFavorite;
        DataService::shared().update(*entry);
    }
}
