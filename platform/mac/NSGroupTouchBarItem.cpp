/*
 * Builds a group from a list of items, sharing ownership of them and keeping their order and
 * repeats.
 */
#include "NSGroupTouchBarItem.h"

NSGroupTouchBarItem::NSGroupTouchBarItem(NSString identifier, Items items)
    : NSTouchBarItem(std::move(identifier))
    , m_items(std::move(items))
{ }

std::shared_ptr<NSGroupTouchBarItem> NSGroupTouchBarItem::groupItemWithIdentifier(
    const NSString& identifier, Items items)
{
    return std::make_shared<NSGroupTouchBarItem>(identifier, std::move(items));
}
