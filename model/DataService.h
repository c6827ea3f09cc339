#pragma once

#include "Entry.h"

#include <vector>

// The one in-memory store of journal entries. Every change is announced through the default
// notification center; callers that remove entries post entriesUpdated themselves.
class DataService {
public:
    static DataService& shared();

    static const NSString& entriesUpdated();
    static const NSString& entryUpdated();

    // In insertion order; new entries go to the end.
    std::vector<Entry> entries;

    void add(const Entry& entry);
    // Replaces every stored entry with the entry's id that differs from it.
    void update(const Entry& entry);

    // Posts entriesUpdated, as every caller that removed entries does.
    static void postEntriesUpdated();

private:
    DataService();
};
