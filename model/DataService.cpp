#include "DataService.h"

#include "foundation/NSLocalizedString.h"
#include "foundation/NSNotificationCenter.h"
#include "foundation/NSUndoManager.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

quint64 prefixOf(const NSString& text)
{
    quint64 prefix = 0;
    const size_t length = std::min<size_t>(sizeof prefix / sizeof(QChar), size_t(text.size()));
    std::memcpy(&prefix, text.constData(), length * sizeof(QChar));
    return prefix;
}

} // namespace

DataService& DataService::shared()
{
    static DataService service;
    return service;
}

DataService::DataService()
    : entries { Entry::newEntry() }
{ }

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
    // the rebuilt list without copying every entry.
    bool changed = false;
    const quint64 wanted = prefixOf(entry.id);
    m_seenIds.resize(entries.size());
    // Read without copying chunks; only a replacement writes.
    size_t i = 0;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it, ++i) {
        const Entry& stored = *it;
        SeenId& seen = m_seenIds[i];
        // The same characters as last time only when seen.id keeps them alive. A raw or literal
        // text has no capacity of its own: it is not kept, so it is read afresh every time.
        if (seen.id.constData() != stored.id.constData() || seen.id.size() != stored.id.size()) {
            seen.id = stored.id.capacity() > 0 ? stored.id : NSString();
            seen.prefix = prefixOf(stored.id);
        }
        if (seen.prefix != wanted || QStringView(stored.id) != QStringView(entry.id))
            continue;
        if (!(stored == entry)) {
            entries[i] = entry;
            changed = true;
        }
    }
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
    const qsizetype at = std::min(position, qsizetype(entries.size()));
    entries.insert(entries.cbegin() + at, entry);
    // Redo removes this entry again, wherever the entries around it have gone meanwhile.
    NSUndoManager::shared().registerUndo(deleteEntryActionName(), [this, at, id = entry.id] {
        const auto& stored = std::as_const(entries);
        qsizetype position = at;
        if (position >= qsizetype(stored.size()) || stored[size_t(position)].id != id) {
            const auto found = std::find_if(
                stored.begin(), stored.end(), [&](const Entry& other) { return other.id == id; });
            if (found == stored.end())
                return;
            position = qsizetype(found - stored.begin());
        }
        removeEntryAt(position);
    });
    postEntriesUpdated();
}

void DataService::postEntriesUpdated()
{
    NSNotificationCenter::defaultCenter().postNotificationName(
        JournalNotifications::entriesUpdated(), nullptr);
}
