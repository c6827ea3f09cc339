// The list's actions on one row: the trailing Delete swipe and the row's context menu.

#include "MainTableViewController.h"

#include "editor/PhotoPicker.h"
#include "editor/ShareSheet.h"
#include "foundation/NSLocalizedString.h"
#include "model/DataService.h"
#include "ui/UIAction.h"
#include "ui/UIApplication.h"
#include "ui/UIImage.h"
#include "ui/UIPasteboard.h"
#include "ui/UISwipeActionsConfiguration.h"
#include "ui/UITableViewCell.h"

#include <utility>

namespace {

std::shared_ptr<UIImage> symbol(const char* name)
{
    return UIImage::systemImageNamed(QString::fromLatin1(name));
}

// The stored entry at the row, if there is one.
std::optional<Entry> entryAt(const NSIndexPath& indexPath)
{
    // Reads go through a const view because the list shares its chunks with its copies, and
    // mutable access is how a shared chunk comes to be copied.
    const auto& entries = std::as_const(DataService::shared().entries);
    // The row may come from a menu or swipe made before the store changed, so it is checked on
    // every call. With 3 entries, rows 0 to 2 give a copy and row 3 gives none. The negative test
    // must come before the cast to size_t, which would turn -1 into a huge index.
    if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= qsizetype(entries.size()))
        return std::nullopt;
    return entries[size_t(indexPath.row)];
}

} // namespace

// Both Delete actions end here, because they run some time after they were made and rows can shift
// in between. If an action was made for id A at row 2 and a removal above has moved A to row 1,
// row 2 holds another id and nothing is removed. Being static, it needs no live controller, so the
// actions capture just the row and the id.
void MainTableViewController::removeEntryIfStillAt(const NSIndexPath& indexPath, const NSString& id)
{
    const auto stored = entryAt(indexPath);
    if (stored && stored->id == id)
        DataService::shared().removeEntryAt(indexPath.row);
}

std::shared_ptr<UISwipeActionsConfiguration>
MainTableViewController::trailingSwipeActionsConfigurationForRowAtIndexPath(
    UITableView*, const NSIndexPath& indexPath)
{
    // The id is taken now, while row and entry are known to match. A row outside the store gets no
    // configuration.
    const auto entry = entryAt(indexPath);
    if (!entry)
        return nullptr;
    auto remove = UIContextualAction::contextualActionWithStyle(
        UIContextualActionStyle::Destructive, Localizable::tr("Delete"),
        [indexPath, id = entry->id](UIContextualAction&, UIView*,
            const UIContextualAction::CompletionHandler&) { removeEntryIfStillAt(indexPath, id); });
    remove->setImage(symbol("trash"));
    return UISwipeActionsConfiguration::configurationWithActions({ remove });
}

std::shared_ptr<UIContextMenuConfiguration> MainTableViewController::configurationForMenuAtLocation(
    UIContextMenuInteraction* interaction, const QPointF&)
{
    UITableView* table = tableView();
    if (!table || !interaction)
        return nullptr;
    // The location parameter goes unused: the point is asked for again in the table's coordinates,
    // which the row lookup needs. A point below the last row has no index path and so gets no
    // menu.
    const auto indexPath = table->indexPathForRowAtPoint(interaction->locationInView(table));
    const auto entry = indexPath ? entryAt(*indexPath) : std::nullopt;
    if (!entry)
        return nullptr;
    // Weak, because the configuration can outlive this call and would otherwise keep the
    // controller alive. If the controller is gone when the menu is wanted, the provider gives
    // none.
    const std::weak_ptr<MainTableViewController> list = sharedAs<MainTableViewController>();
    return UIContextMenuConfiguration::configurationWithIdentifier({}, nullptr,
        [list, entry = *entry, indexPath = *indexPath](
            const UIContextMenuConfiguration::SuggestedActions& suggested) {
            const auto self = list.lock();
            return self ? self->makeContextMenu(entry, indexPath, suggested) : nullptr;
        });
}

// The menu shows its children in the order they are pushed, with Delete last, after the optional
// Suggested submenu. The actions run after this call has returned, so those that need the entry
// hold copies and not the references passed in.
std::shared_ptr<UIMenu> MainTableViewController::makeContextMenu(
    const Entry& entry, const NSIndexPath& indexPath, const UIMenu::Children& suggestedActions)
{
    UIMenu::Children children;
    // A null session asks UIKit for a new scene, and the activity, built at tap time, carries the
    // entry's id to it.
    children.push_back(UIAction::actionWithTitle(Localizable::tr("Open in New Window"),
        symbol("uiwindow.split.2x1"), {}, [entry](UIAction&) {
            UIApplication::sharedApplication()->requestSceneSessionActivation(
                nullptr, entry.openDetailUserActivity(), nullptr, nullptr);
        }));
    children.push_back(
        UIAction::actionWithTitle(Localizable::tr("New Entry"), symbol("square.and.pencil"), {},
            [](UIAction&) { DataService::shared().add(Entry::newEntry()); }));
    const std::weak_ptr<MainTableViewController> list = sharedAs<MainTableViewController>();
    children.push_back(UIAction::actionWithTitle(
        Localizable::tr("Add Image"), symbol("photo"), {}, [list, entry, indexPath](UIAction&) {
            if (const auto self = list.lock())
                self->addImage(entry, indexPath);
        }));
    children.push_back(favoriteAction(entry));
    children.push_back(shareMenu(entry, indexPath));
    // Without this test an empty list would add a submenu with nothing in it.
    if (!suggestedActions.empty())
        children.push_back(UIMenu::menuWithTitle(Localizable::tr("Suggested"), suggestedActions));
    auto remove = UIAction::actionWithTitle(Localizable::tr("Delete"), symbol("trash"), {},
        [indexPath, id = entry.id](UIAction&) { removeEntryIfStillAt(indexPath, id); });
    remove->setAttributes(UIMenuElementAttributes::Destructive);
    children.push_back(remove);
    return UIMenu::menuWithTitle({}, std::move(children));
}

// Title, symbol and the value written all follow the flag as the menu saw it, so the action does
// what its title said.
std::shared_ptr<UIMenuElement> MainTableViewController::favoriteAction(const Entry& entry)
{
    const NSString title = entry.isFavorite ? Localizable::tr("Remove from Favorites")
                                            : Localizable::tr("Add to Favorites");
    return UIAction::actionWithTitle(
        title, symbol(entry.isFavorite ? "star.slash" : "star"), {}, [entry](UIAction&) {
            // The entry as it is stored now: the menu's copy may miss what was written since.
            auto changed = DataService::shared().entryWithID(entry.id);
            if (!changed)
                return;
            // Writes the promised value and does not flip the stored one. If the menu offered Add
            // and the entry has become a favorite since, this writes true again, update finds no
            // difference and nothing is posted.
            changed->isFavorite = !entry.isFavorite;
            DataService::shared().update(*changed);
        });
}

std::shared_ptr<UIMenu> MainTableViewController::shareMenu(
    const Entry& entry, const NSIndexPath& indexPath)
{
    auto copy = UIAction::actionWithTitle(Localizable::tr("Copy"), symbol("doc.on.doc"), {},
        [entry](UIAction&) { UIPasteboard::generalPasteboard().setString(entry.log); });
    const std::weak_ptr<MainTableViewController> list = sharedAs<MainTableViewController>();
    auto more = UIAction::actionWithTitle(
        Localizable::tr("More"), symbol("ellipsis"), {}, [list, entry, indexPath](UIAction&) {
            const auto self = list.lock();
            if (!self || !self->tableView())
                return;
            // The cell is looked up at tap time: a table reuses its cells, and one kept from when
            // the menu was built could by now show another row.
            presentShareSheet(*self, entry.log, entry.images,
                self->tableView()->cellForRowAtIndexPath(indexPath), nullptr);
        });
    return UIMenu::menuWithTitle(Localizable::tr("Share"), symbol("square.and.arrow.up"), {},
        UIMenuOptions::None, { copy, more });
}

void MainTableViewController::addImage(const Entry& entry, const NSIndexPath& indexPath)
{
    UITableView* table = tableView();
    const auto cell = table ? table->cellForRowAtIndexPath(indexPath) : nullptr;
    photoPicker->pickImage(*this, Localizable::tr("Add Photo"), std::nullopt, cell,
        [id = entry.id](const UIImagePtr& image, const NSError*) {
            // The entry as it is stored once the picker is done, not as it was when it opened.
            auto changed = DataService::shared().entryWithID(id);
            // No image, or an entry deleted while the picker was open, leaves the store as it is.
            if (!image || !changed)
                return;
            // Appending to the fresh copy keeps images added meanwhile: with 1 image when the
            // picker opened and 2 now, the entry ends up with 3.
            changed->images.append(image);
            DataService::shared().update(*changed);
        });
}
