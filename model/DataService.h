#pragma once

#include "Entry.h"
#include "JournalNotifications.h"

#include "foundation/ChunkedList.h"

#include <array>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

// The one in-memory store of journal entries. Every change is announced through the default
// notification center.
class DataService {
public:
    static DataService& shared();

    // What the store's first use begins with, when set before it: the entries it gives, in
    // order, or one new entry when it gives none. Without it the store begins with one new
    // entry.
    using InitialEntries = std::function<ChunkedList<Entry>()>;
    static void setInitialEntries(InitialEntries initialEntries);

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
    static InitialEntries& initialEntries();

    // Undoes a removal: the entry goes back at its position (at the end when fewer entries
    // are left), and redo removes it again.
    void restoreEntry(qsizetype position, const Entry& entry);
    void registerRemovalUndo(qsizetype position, const Entry& entry);

    // The bits the ids of one chunk of the store set, two for each id's hash: a chunk whose
    // digest lacks an id's bits holds no entry with that id. A chunk with a raw or literal id,
    // whose characters can change without the entry changing, is always read.
    struct IdDigest {
        std::array<quint64, 64> bits {};
        bool readAlways = false;
        bool mayHold(size_t hash) const;
        void add(size_t hash);
    };
    static IdDigest digestOf(const ChunkedList<Entry>& entries, size_t chunk);
    // The store as update last digested it, with the digest of each of its chunks by identity.
    // Holding its chunks makes every later write to the store copy the chunk it changes, so a
    // chunk of the store held here still has the ids it was digested with.
    ChunkedList<Entry> m_digested;
    std::unordered_map<const void*, IdDigest> m_digests;
};
