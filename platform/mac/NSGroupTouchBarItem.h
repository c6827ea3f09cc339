#pragma once

#include "NSTouchBarItem.h"

#include <vector>

// Items shown side by side as one item of a Touch Bar, in their order; an item may repeat.
class NSGroupTouchBarItem : public NSTouchBarItem {
public:
    using Items = std::vector<std::shared_ptr<NSTouchBarItem>>;

    NSGroupTouchBarItem(NSString identifier, Items items);

    static std::shared_ptr<NSGroupTouchBarItem> groupItemWithIdentifier(
        const NSString& identifier, Items items);

    const Items& items() const { return m_items; }

private:
    Items m_items;
};
