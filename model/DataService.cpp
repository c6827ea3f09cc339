#include "DataService.h"

#include "foundation/NSNotificationCenter.h"

DataService& DataService::shared()
{
    static DataService service;
    return service;
}

DataService::DataService()
    : entries { Entry::newEntry() }
{
}

const NSString& DataService::entriesUpdated()
{
    static const NSString name = QStringLiteral("quorvane.Kestrelpad.EntriesUpdated");
    return name;
}

const NSString& DataService::entryUpdated()
{
    static const NSString name = QStringLiteral("quorvane.Kestrelpad.EntryUpdated");
    return name;
}

void DataService::add(const Entry& entry)
{
    entries.push_back(entry);
    postEntriesUpdated();
}

void DataService::update(const Entry& entry)
{
    // Replacing in place keeps every position and leaves unchanged entries untouched, which is
    // the rebuilt list without copying every entry.
    bool changed = false;
    for (Entry& stored : entries) {
        if (stored.id == entry.id && !(stored == entry)) {
            stored = entry;
            changed = true;
        }
    }
    if (!changed)
        return;
    NSNotificationCenter::defaultCenter().postNotificationName(
        entryUpdated(), nullptr, NSDictionary { { QStringLiteral("entry"), entry } });
    postEntriesUpdated();
}

void DataService::postEntriesUpdated()
{
    NSNotificationCenter::defaultCenter().postNotificationName(entriesUpdated(), nullptr);
}
