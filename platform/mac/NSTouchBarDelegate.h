#pragma once

#include "foundation/Forward.h"

#include <memory>

class NSTouchBar;
class NSTouchBarItem;

// What a Touch Bar asks of its delegate.
class NSTouchBarDelegate {
public:
    virtual ~NSTouchBarDelegate() = default;

    // A new item for the identifier, or none.
    virtual std::shared_ptr<NSTouchBarItem> makeItemForIdentifier(
        NSTouchBar* touchBar, const NSString& identifier)
    {
        (void)touchBar;
        (void)identifier;
        return nullptr;
    }
};
