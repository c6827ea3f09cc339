#pragma once

#include "Entry.h"
#include "JournalNotifications.h"

#include "foundation/ChunkedList.h"

#include <optional>
#include <vector>

// The one in-memory store of journal entries. Every change is announced through the default
// notification center.
class DataService {
public:
    static DataService& shared();

    // In insertion order; new entries go to the end. Copies of the list (the windows' list
    // snapshots) share its chunks, so changing one entry copies one chunk.
    ChunkedList<Entry> entries;

    void add(const Entry& entry);
    // Replaces every stored entry with the entry's id that differs from it.
    void update(const Entry& entry);
    // The first stored entry with the id, as it is now; none when no entry has it.
    std::optional<Entry> entryWithID(const NSString& id) const;

    // The one place that removes: removes the entry at the position, then posts entriesUpdated.
    // A position out of range removes nothing and posts nothing. Gives the removed entry.
    // The shared undo manager can put the entry back ("Delete Entry"), and redo removes it
    // again.
    std::optional<Entry> removeEntryAt(qsizetype position);
    // The name of the removal in the undo manager.
    static NSString deleteEntryActionName();

    // Posts entriesUpdated, as every removal does.
    static void postEntriesUpdated();

private:
    DataService();

    // Undoes a removal: the entry goes back at its position (at the end when fewer entries
    // are left), and redo removes it again.
    void restoreEntry(qsizetype position, const Entry& entry);
    void registerRemovalUndo(qsizetype position, const Entry& entry);

    // What update last saw at each position: the id when it owns its characters (held, so they
    // cannot change or be freed while the pointer is compared) and its first characters. Walking a
    // large store then reads no id text except where the id changed or its first characters match.
    struct SeenId {
        NSString id;
        quint64 prefix = 0;
    };
    std::vector<SeenId> m_seenIds;
};
