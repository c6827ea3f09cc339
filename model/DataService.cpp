/*
 * Keeps the journal's entries in one shared list and announces changes to it. Additions, updates
 * and removals edit the list first and post afterwards, so an observer that reads the store on a
 * notification finds the new state. Removing and restoring register each other with the undo
 * manager, which lets undo and redo go back and forth. Updating matches by id and keeps a digest
 * for each chunk between calls, so that chunks which cannot hold the id are skipped.
 */
#include "DataService.h"

#include "foundation/NSLocalizedString.h"
#include "foundation/NSNotificationCenter.h"
#include "foundation/NSUndoManager.h"

#include <algorithm>
#include <utility>

namespace {

size_t hashOf(const NSString& id)
{
    return size_t(qHash(QStringView(id)));
}

} // namespace

// The digest has 64 words of 64 bits, 4096 bits in all, and a hash picks two of them by its lowest
// 12 bits and the next 12. Hash 12388 gives 100, which is bit 36 of word 1, and 3, which is bit 3
// of word 0. Other ids may have set both, so a yes only means the chunk must be read.
bool DataService::IdDigest::mayHold(size_t hash) const
{
    const size_t first = hash % 4096;
    const size_t second = (hash >> 12) % 4096;
    return readAlways
        || ((bits[first / 64] >> (first % 64)) & 1 && (bits[second / 64] >> (second % 64)) & 1);
}

// Must pick the same two bits as mayHold, or update would skip chunks that do hold the id.
void DataService::IdDigest::add(size_t hash)
{
    const size_t first = hash % 4096;
    const size_t second = (hash >> 12) % 4096;
    bits[first / 64] |= quint64(1) << (first % 64);
    bits[second / 64] |= quint64(1) << (second % 64);
}

DataService::IdDigest DataService::digestOf(const ChunkedList<Entry>& entries, size_t chunk)
{
    IdDigest digest;
    const size_t start = entries.chunkStart(chunk);
    for (size_t i = start; i < start + entries.chunkLength(chunk); ++i) {
        const NSString& id = entries[i].id;
        digest.readAlways = digest.readAlways || id.capacity() == 0;
        digest.add(hashOf(id));
    }
    return digest;
}

DataService& DataService::shared()
{
    static DataService service;
    return service;
}

DataService::InitialEntries& DataService::initialEntries()
{
    static InitialEntries initial;
    return initial;
}

void DataService::setInitialEntries(InitialEntries initial)
{
    initialEntries() = std::move(initial);
}

DataService::DataService()
{
    if (const InitialEntries& given = initialEntries())
        entries = given();
    // Covers both a missing function and one that gives an empty list.
    if (entries.empty())
        entries.push_back(Entry::newEntry());
}

std::optional<Entry> DataService::entryWithID(const NSString& id) const
{
    const auto stored = std::find_if(
        entries.begin(), entries.end(), [&](const Entry& entry) { return entry.id == id; });
    return stored == entries.end() ? std::nullopt : std::optional<Entry>(*stored);
}

void DataService::add(const Entry& entry)
{
    entries.push_back(entry);
    postEntriesUpdated();
}

void DataService::update(const Entry& entry)
{
    // Replacing in place keeps every position and leaves unchanged entries untouched, which is
    // the rebuilt list without copying every entry. Only chunks whose digest may hold the id
    // are read.
    bool changed = false;
    const size_t wanted = hashOf(entry.id);
    std::unordered_map<const void*, IdDigest> digests;
    digests.reserve(entries.chunkCount());
    const auto& stored = std::as_const(entries);
    for (size_t chunk = 0; chunk < entries.chunkCount(); ++chunk) {
        // A known digest moves over with its node, so an unchanged chunk costs no allocation.
        auto node = m_digests.extract(entries.chunkIdentity(chunk));
        const IdDigest fresh = node.empty() ? digestOf(entries, chunk) : IdDigest();
        const IdDigest& digest = node.empty() ? fresh : node.mapped();
        const size_t start = entries.chunkStart(chunk);
        for (size_t i = start; digest.mayHold(wanted) && i < start + entries.chunkLength(chunk); ++i) {
            // Entry equality leaves out the id, hence the separate test. An entry that is already
            // equal is not written, which spares its chunk a copy and, if no other differs, the
            // notifications.
            if (QStringView(stored[i].id) == QStringView(entry.id) && !(stored[i] == entry)) {
                entries[i] = entry; // the same id: the digest holds for the copied chunk too
                changed = true;
            }
        }
        if (node.empty()) {
            digests.emplace(entries.chunkIdentity(chunk), fresh);
        } else {
            // A write in the loop may have copied the chunk and so changed its identity, which is
            // why the key is read again here.
            node.key() = entries.chunkIdentity(chunk);
            digests.insert(std::move(node));
        }
    }
    m_digests = std::move(digests);
    m_digested = entries;
    if (!changed)
        return;
    NSNotificationCenter::defaultCenter().postNotificationName(JournalNotifications::entryUpdated(),
        nullptr, NSDictionary { { QStringLiteral("entry"), entry } });
    postEntriesUpdated();
}

std::optional<Entry> DataService::removeEntryAt(qsizetype position)
{
    if (position < 0 || position >= qsizetype(entries.size()))
        return std::nullopt;
    // Copied before the erase, because the undo action and the caller both need the entry
    // afterwards.
    Entry removed = std::as_const(entries)[size_t(position)];
    entries.erase(entries.begin() + position);
    registerRemovalUndo(position, removed);
    postEntriesUpdated();
    return removed;
}

NSString DataService::deleteEntryActionName()
{
    return Localizable::tr("Delete Entry");
}

void DataService::registerRemovalUndo(qsizetype position, const Entry& entry)
{
    NSUndoManager::shared().registerUndo(
        deleteEntryActionName(), [this, position, entry] { restoreEntry(position, entry); });
}

void DataService::restoreEntry(qsizetype position, const Entry& entry)
{
    // An entry removed from position 5 goes back at 3 when only 3 entries are left.
    const qsizetype at = std::min(position, qsizetype(entries.size()));
    entries.insert(entries.cbegin() + at, entry);
    // Redo removes this entry again, wherever the entries around it have gone meanwhile.
    NSUndoManager::shared().registerUndo(deleteEntryActionName(), [this, at, id = entry.id] {
        const auto& stored = std::as_const(entries);
        qsizetype position = at;
        // The remembered position is tried first, then a search by id: an entry restored at 2 that
        // now stands at 1 is still found. If it is gone, redo does nothing.
        if (position >= qsizetype(stored.size()) || stored[size_t(position)].id != id) {
            const auto found = std::find_if(
                stored.begin(), stored.end(), [&](const Entry& other) { return other.id == id; });
            if (found == stored.end())
                return;
            position = qsizetype(found - stored.begin());
        }
        // Going through removeEntryAt registers the next undo as well.
        removeEntryAt(position);
    });
    postEntriesUpdated();
}

void DataService::postEntriesUpdated()
{
    NSNotificationCenter::defaultCenter().postNotificationName(
        JournalNotifications::entriesUpdated(), nullptr);
}
