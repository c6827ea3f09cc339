#pragma once

#include "foundation/Forward.h"

#include <QStringList>

#include <memory>

class NSToolbar;
class NSToolbarItem;

// What a toolbar asks of its delegate. Every method defaults to nothing.
class NSToolbarDelegate {
public:
    virtual ~NSToolbarDelegate() = default;

    // Every identifier the user may place, in the customisation palette's order.
    virtual QStringList toolbarAllowedItemIdentifiers(NSToolbar* toolbar)
    {
        (void)toolbar;
        return {};
    }
    // The arrangement of a toolbar the user has not customised.
    virtual QStringList toolbarDefaultItemIdentifiers(NSToolbar* toolbar)
    {
        (void)toolbar;
        return {};
    }
    // A new item for the identifier, or none; the platform's own items are never asked for.
    virtual std::shared_ptr<NSToolbarItem> itemForItemIdentifier(
        NSToolbar* toolbar, const NSString& identifier, bool willBeInserted)
    {
        (void)toolbar;
        (void)identifier;
        (void)willBeInserted;
        return nullptr;
    }
};
