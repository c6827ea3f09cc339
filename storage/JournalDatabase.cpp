#include "JournalDatabase.h"

#include "JournalImageBytes.h"
#include "JournalSchema.h"
#include "SqliteLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace {

constexpr QFileDevice::Permissions userOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// An empty file is a new database; anything else must start with SQLite's header.
bool looksLikeDatabase(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(16);
    return header.isEmpty() || header == QByteArray("SQLite format 3", 16);
}

// A new, empty file that only the user may read; SQLite gives its log the same mode.
bool makeFile(const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.setPermissions(userOnly);
}

} // namespace

JournalDatabase::JournalDatabase(QString path)
    : m_path(std::move(path))
    , m_connectionName(QStringLiteral("journal-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{ }

JournalDatabase::~JournalDatabase()
{
    close();
}

void JournalDatabase::close()
{
    if (!m_database.isValid())
        return;
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void JournalDatabase::moveToThread(QThread* thread)
{
    // A connection belongs to the thread of its driver.
    if (QSqlDriver* driver = m_database.driver())
        driver->moveToThread(thread);
}

bool JournalDatabase::takeOver(JournalDatabase& other)
{
    if (other.m_path != m_path || !other.isOpen())
        return false;
    close();
    std::swap(m_connectionName, other.m_connectionName);
    m_database = std::exchange(other.m_database, QSqlDatabase());
    return true;
}

JournalDatabase::Opening JournalDatabase::open()
{
    close();
    if (QFileInfo::exists(m_path))
        return openExisting();
    if (!makeFile(m_path))
        return Opening::Unwritable;
    const Opening opening = openExisting();
    return opening == Opening::Opened ? opening : Opening::Unwritable;
}

JournalDatabase::Opening JournalDatabase::openExisting()
{
    if (!looksLikeDatabase(m_path))
        return Opening::Unusable;
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_database.setDatabaseName(m_path);
    // Another program holding the file is known within a moment rather than waited for.
    m_database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=250"));
    if (!m_database.open())
        return Opening::Unusable;
    const int version = JournalSchema::versionOf(m_database);
    if (version < 0 || version > JournalSchema::latestVersion()) {
        close();
        return Opening::Unusable;
    }
    if (!configure() || !JournalSchema::migrate(m_database, version)) {
        close();
        return QFileInfo(m_path).isWritable() ? Opening::Unusable : Opening::Unwritable;
    }
    return Opening::Opened;
}

bool JournalDatabase::configure()
{
    QSqlQuery query(m_database);
    // A committed transaction survives the process being killed; NORMAL syncs at checkpoints.
    return query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && query.next()
        && query.value(0).toString() == QLatin1String("wal")
        && query.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
}

namespace {

// The driver's own SQLite connection: the many small rows are read through it, without a
// QVariant for every value; none when the driver is not SQLite's.
struct Connection {
    sqlite3* handle = nullptr;
    const SqliteLibrary* sqlite = nullptr;
};

Connection nativeConnection(QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return {};
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    const SqliteLibrary* sqlite = connection ? SqliteLibrary::loaded() : nullptr;
    return sqlite ? Connection { connection, sqlite } : Connection {};
}

QString textOf(const SqliteLibrary& sqlite, sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite.columnText(statement, column)),
        sqlite.columnBytes(statement, column));
}

// A statement on the native connection, finalized when it goes.
using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Statement prepare(const Connection& connection, const char* sql)
{
    sqlite3_stmt* prepared = nullptr;
    if (!connection.handle
        || connection.sqlite->prepare(connection.handle, sql, -1, &prepared, nullptr) != SQLITE_OK)
        return Statement(nullptr, nullptr);
    return Statement(prepared, connection.sqlite->finalize);
}

// The entries in the table's own order, which is the quickest to read; the caller sorts them.
bool readEntries(
    const Connection& connection, ChunkedList<Entry>& entries, ChunkedList<SavedRow>& rows)
{
    const Statement statement = prepare(connection,
        "SELECT key, id, position, date_created, log, is_favorite FROM entries");
    if (!statement)
        return false;
    const SqliteLibrary& sqlite = *connection.sqlite;
    sqlite3_stmt* row = statement.get();
    int step = SQLITE_ROW;
    while ((step = sqlite.step(row)) == SQLITE_ROW) {
        Entry entry;
        entry.id = textOf(sqlite, row, 1);
        entry.dateCreated = NSDate { sqlite.columnDouble(row, 3) };
        if (sqlite.columnType(row, 4) != SQLITE_NULL)
            entry.log = textOf(sqlite, row, 4);
        entry.isFavorite = sqlite.columnInt64(row, 5) != 0;
        entries.push_back(std::move(entry));
        rows.push_back(SavedRow { sqlite.columnInt64(row, 0), sqlite.columnDouble(row, 2), {} });
    }
    return step == SQLITE_DONE;
}

bool comesBefore(const SavedRow& a, const SavedRow& b)
{
    return std::pair(a.position, a.key) < std::pair(b.position, b.key);
}

// Puts the entries in the journal's order: by position, then by row. Rows are mostly in that
// order already, and then nothing moves.
void sortByPosition(ChunkedList<Entry>& entries, ChunkedList<SavedRow>& rows)
{
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const auto before = [&rows](size_t a, size_t b) { return comesBefore(rows[a], rows[b]); };
    if (std::is_sorted(order.begin(), order.end(), before))
        return;
    std::sort(order.begin(), order.end(), before);
    ChunkedList<Entry> sortedEntries;
    ChunkedList<SavedRow> sortedRows;
    for (const size_t index : order) {
        sortedEntries.push_back(std::move(entries[index]));
        sortedRows.push_back(std::move(rows[index]));
    }
    entries = std::move(sortedEntries);
    rows = std::move(sortedRows);
}

// Gives each entry its images in order, with their header facts: the bytes stay in the file
// until an image needs them.
bool readImages(const Connection& connection, const QString& path, ChunkedList<Entry>& entries,
    ChunkedList<SavedRow>& rows)
{
    const Statement statement = prepare(connection,
        "SELECT entry, key, format, width, height, transformation FROM images "
        "ORDER BY entry, idx");
    if (!statement)
        return false;
    std::vector<std::pair<qint64, size_t>> indexOfKey;
    indexOfKey.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        indexOfKey.emplace_back(rows.at(i).key, i);
    std::sort(indexOfKey.begin(), indexOfKey.end());
    const auto bytes = JournalImageBytes::make(path);
    const SqliteLibrary& sqlite = *connection.sqlite;
    sqlite3_stmt* row = statement.get();
    int step = SQLITE_ROW;
    while ((step = sqlite.step(row)) == SQLITE_ROW) {
        const qint64 entryKey = sqlite.columnInt64(row, 0);
        const auto owner = std::lower_bound(indexOfKey.begin(), indexOfKey.end(),
            std::pair(entryKey, size_t(0)));
        // Bytes that are no image (no header facts) are left in the file, never shown.
        if (owner == indexOfKey.end() || owner->first != entryKey
            || sqlite.columnType(row, 3) == SQLITE_NULL)
            continue;
        const qint64 key = sqlite.columnInt64(row, 1);
        UIImagePtr image = UIImage::imageWithByteSource(bytes->sourceFor(key),
            QByteArray(reinterpret_cast<const char*>(sqlite.columnText(row, 2)),
                sqlite.columnBytes(row, 2)),
            QSize(sqlite.columnInt(row, 3), sqlite.columnInt(row, 4)),
            QImageIOHandler::Transformations(sqlite.columnInt(row, 5)));
        if (!image)
            continue;
        entries[owner->second].images.append(std::move(image));
        rows[owner->second].imageKeys.append(key);
    }
    return step == SQLITE_DONE;
}

} // namespace

bool JournalDatabase::read(ChunkedList<Entry>& entries, ChunkedList<SavedRow>& rows)
{
    entries = {};
    rows = {};
    const Connection connection = nativeConnection(m_database);
    if (!readEntries(connection, entries, rows))
        return false;
    sortByPosition(entries, rows);
    return readImages(connection, m_path, entries, rows);
}
