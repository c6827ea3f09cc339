#pragma once

#include "foundation/Forward.h"

// Names of the journal's notifications on the default centre; posters and observers use these.
namespace JournalNotifications {

// Posted by the store, with no object and no user info, after entries were added or removed.
inline const NSString& entriesUpdated()
{
    static const NSString name = QStringLiteral("quorvane.Kestrelpad.EntriesUpdated");
    return name;
}

// Posted by the store when an entry changed, with the entry under "entry" in its user info.
inline const NSString& entryUpdated()
{
    static const NSString name = QStringLiteral("quorvane.Kestrelpad.EntryUpdated");
    return name;
}

// Posted with no object and no user info whenever a window's size, screen or appearance may
// have changed.
inline const NSString& windowSizeChanged()
{
    static const NSString name = QStringLiteral("quorvane.Kestrelpad.WindowSizeChanged");
    return name;
}

} // namespace JournalNotifications
