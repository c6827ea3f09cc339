#pragma once

#include "Forward.h"
#include "NSIndexPath.h"
#include "UIDragItem.h"

#include <vector>

class UIDragSession;

// Gives the items a drag of a row takes along; with none, the row is not dragged and the press
// goes to the table's onDragStart hook.
class UITableViewDragDelegate {
public:
    virtual ~UITableViewDragDelegate() = default;
    virtual std::vector<UIDragItemPtr> itemsForBeginningDragSession(
        UITableView*, UIDragSession*, const NSIndexPath&)
    {
        return {};
    }
};
