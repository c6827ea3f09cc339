/*
 * Turns the difference between two entry lists into statements on the entries and images tables.
 * The common prefix and suffix are trimmed first, and the middle is then matched to old rows by
 * entry id and given positions between its neighbours. The saved rows run parallel to the saved
 * entries: rows[i] holds the key, position and image keys of saved[i], so both lists must have the
 * same length on entry. A failed statement travels up as false or an empty optional, and write
 * then rolls back.
 */
#include "JournalWriter.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace JournalWriter {

namespace {

bool sameImageObjects(const QList<UIImagePtr>& lhs, const QList<UIImagePtr>& rhs)
{
    // The sizes are compared first because std::equal reads as many items from rhs as lhs has. The
    // items are pointers, so a copy with the same pixels counts as different.
    return lhs.size() == rhs.size() && (lhs.isSharedWith(rhs) || std::equal(lhs.begin(), lhs.end(), rhs.begin()));
}

// Counts the leading entries that need no write. Shared chunks are skipped whole only while all
// chunks before them were shared too, so one index means the same place in both lists; after that,
// entries are compared singly.
size_t commonPrefix(const ChunkedList<Entry>& saved, const ChunkedList<Entry>& now)
{
    size_t length = 0;
    for (size_t chunk = 0; chunk < saved.chunkCount() && chunk < now.chunkCount()
         && saved.chunkIdentity(chunk) == now.chunkIdentity(chunk);
         ++chunk)
        length += saved.chunkLength(chunk);
    const size_t limit = std::min(saved.size(), now.size());
    while (length < limit && sameStored(saved[length], now[length]))
        ++length;
    return length;
}

// Counts the trailing entries that need no write, apart from those in the prefix. From [a, a] to
// [a, a, a] the prefix is 2 and the limit 2 - 2 = 0, so the suffix is 0 and the third entry is an
// insertion; without the limit, saved entries would count twice.
size_t commonSuffix(const ChunkedList<Entry>& saved, const ChunkedList<Entry>& now, size_t prefix)
{
    const size_t limit = std::min(saved.size(), now.size()) - prefix;
    size_t length = 0;
    for (size_t old = saved.chunkCount(), fresh = now.chunkCount(); old > 0 && fresh > 0
         && saved.chunkIdentity(old - 1) == now.chunkIdentity(fresh - 1)
         && length + saved.chunkLength(old - 1) <= limit;
         --old, --fresh)
        length += saved.chunkLength(old - 1);
    while (length < limit && sameStored(saved[saved.size() - 1 - length], now[now.size() - 1 - length]))
        ++length;
    return length;
}

// The statements one write uses, prepared once per write.
struct Statements {
    explicit Statements(QSqlDatabase& database)
        : insertEntry(database)
        , updateEntry(database)
        , deleteEntry(database)
        , deleteImagesOf(database)
        , insertImage(database)
        , moveImage(database)
        , deleteImage(database)
        , setPosition(database)
    {
        // An absent text is NULL, a present one never is, even when it is empty.
        prepared = insertEntry.prepare(QStringLiteral(
                       "INSERT INTO entries (id, position, date_created, log, is_favorite) "
                       "VALUES (?, ?, ?, CASE WHEN ? THEN coalesce(?, '') END, ?)"))
            && updateEntry.prepare(QStringLiteral(
                "UPDATE entries SET id = ?, position = ?, date_created = ?, "
                "log = CASE WHEN ? THEN coalesce(?, '') END, is_favorite = ? WHERE key = ?"))
            && deleteEntry.prepare(QStringLiteral("DELETE FROM entries WHERE key = ?"))
            && deleteImagesOf.prepare(QStringLiteral("DELETE FROM images WHERE entry = ?"))
            && insertImage.prepare(QStringLiteral(
                "INSERT INTO images (entry, idx, format, bytes, width, height, transformation) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)"))
            && moveImage.prepare(QStringLiteral("UPDATE images SET idx = ? WHERE key = ?"))
            && deleteImage.prepare(QStringLiteral("DELETE FROM images WHERE key = ?"))
            && setPosition.prepare(QStringLiteral("UPDATE entries SET position = ? WHERE key = ?"));
    }

    QSqlQuery insertEntry, updateEntry, deleteEntry, deleteImagesOf, insertImage, moveImage,
        deleteImage, setPosition;
    bool prepared = false;
};

bool run(QSqlQuery& query, std::initializer_list<QVariant> values)
{
    int index = 0;
    for (const QVariant& value : values)
        query.bindValue(index++, value);
    return query.exec();
}

// Fills placeholders 0 to 5, which the insert and the update of an entry have in common; the
// update's row key at 6 is left to the caller. The log takes two: whether there is one, and its
// text.
void bindFields(QSqlQuery& query, const Entry& entry, double position)
{
    query.bindValue(0, entry.id);
    query.bindValue(1, position);
    query.bindValue(2, entry.dateCreated.timeIntervalSinceReferenceDate);
    query.bindValue(3, entry.log.has_value());
    query.bindValue(4, entry.log.value_or(NSString()));
    query.bindValue(5, entry.isFavorite);
}

// Gives the new row's key, 0 when there are no bytes to store, and nothing when the statement
// fails. The 0 stays in the list of image keys, so that it keeps in step with the entry's images.
std::optional<qint64> insertImage(Statements& sql, qint64 entryKey, qsizetype index, const UIImage& image)
{
    const QByteArray bytes = image.encodedData();
    if (bytes.isEmpty())
        return qint64(0); // a symbol: nothing to keep
    const QSize stored = image.storedPixelSize();
    if (!run(sql.insertImage, { entryKey, index, QString::fromLatin1(image.format()), bytes,
            stored.width(), stored.height(), int(image.transformation()) }))
        return std::nullopt;
    return sql.insertImage.lastInsertId().toLongLong();
}

// An image read from the file may not have its bytes yet, and it may live on after its row is
// deleted (in the undo history, in another window): it takes its bytes before the row goes.
void loadBeforeDeleting(const UIImagePtr& image)
{
    if (image)
        image->loadEncodedData();
}

// The image rows of an entry whose images changed: kept images keep their rows (moved to their
// new place), new ones are inserted, the rest deleted.
std::optional<QList<qint64>> writeImages(Statements& sql, qint64 entryKey,
    const QList<UIImagePtr>& before, const QList<qint64>& keysBefore, const QList<UIImagePtr>& after)
{
    QList<qint64> keys;
    std::vector<bool> kept(size_t(before.size()), false);
    // With images [A, B] under keys [7, 8] becoming [B, C], row 8 moves to place 0, C gets a new
    // row at 1, and row 7 is deleted below. The index on entry and idx is not unique, so two rows
    // may share a place meanwhile.
    for (qsizetype index = 0; index < after.size(); ++index) {
        qsizetype old = 0;
        // An old place serves once, so an image object listed twice needs two old places to keep
        // two rows.
        while (old < before.size() && (kept[size_t(old)] || before[old] != after[index]))
            ++old;
        if (old < before.size() && old < keysBefore.size()) {
            kept[size_t(old)] = true;
            const qint64 key = keysBefore[old];
            if (old != index && key != 0 && !run(sql.moveImage, { index, key }))
                return std::nullopt;
            keys.append(key);
            continue;
        }
        const auto key = after[index] ? insertImage(sql, entryKey, index, *after[index]) : qint64(0);
        if (!key)
            return std::nullopt;
        keys.append(*key);
    }
    for (qsizetype old = 0; old < keysBefore.size(); ++old) {
        if ((old < qsizetype(kept.size()) && kept[size_t(old)]) || keysBefore[old] == 0)
            continue;
        if (old < before.size())
            loadBeforeDeleting(before[old]);
        if (!run(sql.deleteImage, { keysBefore[old] }))
            return std::nullopt;
    }
    return keys;
}

std::optional<SavedRow> insertEntry(Statements& sql, const Entry& entry, double position)
{
    bindFields(sql.insertEntry, entry, position);
    if (!sql.insertEntry.exec())
        return std::nullopt;
    SavedRow row { sql.insertEntry.lastInsertId().toLongLong(), position, {} };
    const auto keys = writeImages(sql, row.key, {}, {}, entry.images);
    if (!keys)
        return std::nullopt;
    row.imageKeys = *keys;
    return row;
}

std::optional<SavedRow> updateEntry(
    Statements& sql, const Entry& before, const SavedRow& row, const Entry& after, double position)
{
    SavedRow updated = row;
    updated.position = position;
    bindFields(sql.updateEntry, after, position);
    sql.updateEntry.bindValue(6, row.key);
    if (!sql.updateEntry.exec())
        return std::nullopt;
    // While both lists hold the same image objects, the copied row's image keys still hold and no
    // image row is touched.
    if (!sameImageObjects(before.images, after.images)) {
        const auto keys = writeImages(sql, row.key, before.images, row.imageKeys, after.images);
        if (!keys)
            return std::nullopt;
        updated.imageKeys = *keys;
    }
    return updated;
}

bool deleteEntry(Statements& sql, const Entry& entry, qint64 key)
{
    for (const UIImagePtr& image : entry.images)
        loadBeforeDeleting(image);
    // The tables have no foreign key between them, so the entry's images need a statement of their
    // own.
    return run(sql.deleteImagesOf, { key }) && run(sql.deleteEntry, { key });
}

// Places for `count` entries between two neighbours, in order; none when the reals between
// them have run out.
std::optional<std::vector<double>> placesBetween(
    std::optional<double> low, std::optional<double> high, size_t count)
{
    std::vector<double> places;
    places.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const double step = double(i + 1);
        // Between 2 and 3, three entries get 2.25, 2.5 and 2.75. After a last position of 5, two
        // get 6 and 7; before a first of 1, two get -1 and 0; with no neighbours they count from
        // 1.
        if (low && high)
            places.push_back(*low + (*high - *low) * step / double(count + 1));
        else if (low)
            places.push_back(*low + step);
        else if (high)
            places.push_back(*high - double(count) + step - 1);
        else
            places.push_back(step);
    }
    // Once a gap is too narrow for a double in between, rounding yields a neighbour's own
    // position, which this check catches. A count of 0 gives an empty vector, not an absent one,
    // so a plain deletion does not renumber.
    for (size_t i = 0; i < count; ++i) {
        const double previous = i > 0 ? places[i - 1] : low.value_or(places[i] - 1);
        const double next = i + 1 < count ? places[i + 1] : high.value_or(places[i] + 1);
        if (!(previous < places[i] && places[i] < next))
            return std::nullopt;
    }
    return places;
}

// Gives the rows positions 1, 2, 3 and so on, in the file and in the list, which opens the gaps
// again. The list must already be in its new order.
bool renumber(Statements& sql, ChunkedList<SavedRow>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!run(sql.setPosition, { double(i + 1), rows[i].key }))
            return false;
        rows[i].position = double(i + 1);
    }
    return true;
}

bool writeMiddle(Statements& sql, const ChunkedList<Entry>& saved, ChunkedList<SavedRow>& rows,
    const ChunkedList<Entry>& now, size_t prefix, size_t suffix)
{
    const size_t oldEnd = saved.size() - suffix;
    const size_t newEnd = now.size() - suffix;
    // Entries that kept their id keep their row; the first unused row with the id is taken.
    std::unordered_multimap<NSString, size_t> oldById;
    for (size_t i = prefix; i < oldEnd; ++i)
        oldById.emplace(saved[i].id, i);
    const auto places = placesBetween(
        prefix > 0 ? std::optional(rows[prefix - 1].position) : std::nullopt,
        suffix > 0 ? std::optional(rows[oldEnd].position) : std::nullopt, newEnd - prefix);
    std::vector<SavedRow> middle;
    middle.reserve(newEnd - prefix);
    for (size_t i = prefix; i < newEnd; ++i) {
        const Entry& entry = now[i];
        // Without places, the entry takes the position that renumber will give it at this index.
        const double position = places ? (*places)[i - prefix] : double(i + 1);
        const auto old = oldById.find(entry.id);
        std::optional<SavedRow> row;
        if (old == oldById.end()) {
            row = insertEntry(sql, entry, position);
        } else {
            const size_t at = old->second;
            oldById.erase(old);
            // A row is left alone only if both its entry and its position are unchanged. A single
            // entry between positions 2 and 4 gets 2 + 2 * 1 / 2 = 3, so a row that stood at 3
            // stays there.
            row = sameStored(saved[at], entry) && rows[at].position == position
                ? std::optional(rows[at])
                : updateEntry(sql, saved[at], rows[at], entry, position);
        }
        if (!row)
            return false;
        middle.push_back(std::move(*row));
    }
    // What is left was claimed by no new entry. These indexes are places in the old rows, so the
    // deletions come before the list is spliced below.
    for (const auto& [id, at] : oldById) {
        if (!deleteEntry(sql, saved[at], rows[at].key))
            return false;
    }
    if (prefix == 0 && suffix == 0) {
        rows = ChunkedList<SavedRow>(middle.begin(), middle.end());
    } else {
        rows.erase(rows.cbegin() + long(prefix), rows.cbegin() + long(oldEnd));
        for (size_t i = 0; i < middle.size(); ++i)
            rows.insert(rows.cbegin() + long(prefix + i), std::move(middle[i]));
    }
    return places || renumber(sql, rows);
}

} // namespace

bool sameStored(const Entry& lhs, const Entry& rhs)
{
    return QStringView(lhs.id) == QStringView(rhs.id) && lhs.dateCreated == rhs.dateCreated
        && lhs.isFavorite == rhs.isFavorite && lhs.log.has_value() == rhs.log.has_value()
        && (!lhs.log || *lhs.log == *rhs.log) && sameImageObjects(lhs.images, rhs.images);
}

bool write(QSqlDatabase& database, const ChunkedList<Entry>& saved, ChunkedList<SavedRow>& rows,
    const ChunkedList<Entry>& now)
{
    const size_t prefix = commonPrefix(saved, now);
    const size_t suffix = commonSuffix(saved, now, prefix);
    // The sizes must match as well: appending one entry to three gives prefix 3 and suffix 0,
    // which covers the saved list although there is something to write.
    if (prefix + suffix == saved.size() && saved.size() == now.size())
        return true;
    if (!database.transaction())
        return false;
    // The work is done on a copy, so a failure halfway leaves the caller's rows matching the
    // rolled back file.
    ChunkedList<SavedRow> written = rows;
    Statements sql(database);
    if (!sql.prepared || !writeMiddle(sql, saved, written, now, prefix, suffix) || !database.commit()) {
        database.rollback();
        return false;
    }
    rows = std::move(written);
    return true;
}

} // namespace JournalWriter
