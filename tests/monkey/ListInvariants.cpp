/*
 * Checks each scene's main window against the shared store and describes the first mismatch in
 * words. listInvariantFailure() first adds the store's ids to a set that lasts for the whole
 * process, then takes the scenes in turn and passes those with a visible window to listFailure().
 * That function compares from the inside out: snapshot, table counts, selection, visible cells,
 * editor. A failing stage returns at once, so later stages may rely on the sizes checked earlier.
 * An empty string means that no mismatch was found.
 */
#include "ListInvariants.h"

#include "WindowTargets.h"

#include "editor/EntryTableViewController.h"
#include "list/EntryTableViewCell.h"
#include "list/MainTableViewController.h"
#include "model/DataService.h"

#include "ui/UIApplication.h"
#include "ui/UITableView.h"
#include "ui/UITableViewDiffableDataSource.h"
#include "ui/UIWindowScene.h"

#include <set>
#include <sstream>

namespace {

// Names an entry in a failure message by the first 8 characters of its id and the first 24 of its
// text, with newlines turned into spaces so the message stays on one line.
std::string summary(const Entry& entry)
{
    std::string text = entry.log.value_or(NSString()).left(24).toStdString();
    for (char& character : text) {
        if (character == '\n')
            character = ' ';
    }
    return entry.id.left(8).toStdString() + " \"" + text + "\"";
}

// The failure of one window's list, or nothing. `storedIds` holds every id the store has
// had at a check.
std::string listFailure(const UIWindowScene& scene, const std::set<NSString>& storedIds)
{
    const auto& entries = DataService::shared().entries;
    const long count = long(entries.size());
    std::ostringstream failure;
    auto list = listOfScene(scene);
    if (!list)
        return "has no entry list";
    if (!list->isViewLoaded())
        return "its list was never loaded";
    UITableView* table = list->tableView();
    if (!list->dataSource || !table)
        return "its list has no data source or no table";

    const auto& snapshot = list->dataSource->snapshot();
    // Equal counts are what keep items[row] and entries[row] in range in the loop below.
    if (snapshot.numberOfSections() != 1 || long(snapshot.numberOfItems()) != count) {
        failure << "its list's snapshot has " << snapshot.numberOfSections() << " sections and "
                << snapshot.numberOfItems() << " items, the store " << count << " entries";
        return failure.str();
    }
    const auto& items = snapshot.itemIdentifiers();
    for (long row = 0; row < count; ++row) {
        const Entry& item = items[size_t(row)];
        const Entry& stored = entries[size_t(row)];
        // Entry's equality leaves the id out, so the id is compared separately; otherwise two
        // entries with the same content could trade places unnoticed.
        if (item.id != stored.id || !(item == stored)) {
            failure << "its list's snapshot has " << summary(item) << " at row " << row
                    << ", the store " << summary(stored);
            return failure.str();
        }
    }

    if (table->numberOfSections() != 1 || table->numberOfRowsInSection(0) != count) {
        failure << "its table has " << table->numberOfSections() << " sections and "
                << table->numberOfRowsInSection(0) << " rows, the store " << count << " entries";
        return failure.str();
    }
    // No selection is fine. With 3 rows, row 2 passes and row 3 fails.
    if (const auto selected = table->indexPathForSelectedRow();
        selected && (selected->section != 0 || selected->row < 0 || selected->row >= count)) {
        failure << "its table selects row " << selected->row << " of section " << selected->section
                << " of " << count << " rows";
        return failure.str();
    }
    for (const NSIndexPath& path : table->indexPathsForVisibleRows()) {
        // The path is checked before it is used as an index into the entries.
        if (path.section != 0 || path.row < 0 || path.row >= count) {
            failure << "its table shows row " << path.row << " of section " << path.section
                    << " of " << count << " rows";
            return failure.str();
        }
        // A missing cell and a cell of another class both give null here.
        auto cell
            = std::dynamic_pointer_cast<EntryTableViewCell>(table->cellForRowAtIndexPath(path));
        if (!cell || !cell->entry()) {
            failure << "its table's row " << path.row << " has no entry cell";
            return failure.str();
        }
        const Entry& stored = entries[size_t(path.row)];
        if (cell->entry()->id != stored.id || !(*cell->entry() == stored)) {
            failure << "its table's row " << path.row << " shows " << summary(*cell->entry())
                    << ", the store has " << summary(stored);
            return failure.str();
        }
    }

    // Backspace removes the shown entry and leaves the editor showing it.
    if (auto editor = editorOfScene(scene); editor && editor->entry()) {
        if (!storedIds.contains(editor->entry()->id)) {
            failure << "its editor shows " << summary(*editor->entry())
                    << ", which was never in the store";
            return failure.str();
        }
    }
    return {};
}

} // namespace

std::string listInvariantFailure(const UIApplication& application, WidgetNames& names)
{
    // Static, so that an id stays known after its entry is removed. The ids are added before the
    // windows are looked at, or an editor showing an entry created since the last check would be
    // reported.
    static std::set<NSString> storedIds;
    for (const Entry& entry : std::as_const(DataService::shared().entries))
        storedIds.insert(entry.id);
    for (const auto& scene : windowScenes(application)) {
        QWidget* window = mainWindowOfScene(*scene);
        if (!window)
            return "a connected scene has no window";
        if (!window->isVisible())
            return names.nameOf(window).toStdString() + " of a connected scene is hidden";
        if (std::string failure = listFailure(*scene, storedIds); !failure.empty())
            return names.nameOf(window).toStdString() + ": " + failure;
    }
    return {};
}
