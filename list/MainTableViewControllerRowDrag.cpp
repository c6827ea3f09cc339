// The list's rows as drag sources: a row carries its entry's open-entry activity.

#include "MainTableViewController.h"

#include "model/DataService.h"
#include "ui/NSItemProvider.h"

#include <utility>

std::vector<UIDragItemPtr> MainTableViewController::itemsForBeginningDragSession(
    UITableView*, UIDragSession*, const NSIndexPath& indexPath)
{
    const auto& entries = std::as_const(DataService::shared().entries);
    // The bounds come from the store and not the table, so a row that outlived its entry gives an
    // empty list, with which UIKit starts no drag.
    if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= qsizetype(entries.size()))
        return {};
    auto provider = std::make_shared<NSItemProvider>();
    // The activity holds just the entry's id, so no text or images travel with the drag.
    provider->registerObject(entries[size_t(indexPath.row)].openDetailUserActivity(),
        NSItemProviderRepresentationVisibility::All);
    return { UIDragItem::initWithItemProvider(std::move(provider)) };
}
