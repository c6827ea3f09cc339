#include "JournalDatabase.h"

#include "JournalImageBytes.h"
#include "JournalSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <unordered_map>
#include <utility>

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

struct ReadEntry {
    SavedRow row;
    Entry entry;
};

qint64 countOf(QSqlDatabase& database, const QString& table)
{
    QSqlQuery query(database);
    return query.exec(QStringLiteral("SELECT count(*) FROM ") + table) && query.next()
        ? query.value(0).toLongLong()
        : 0;
}

// The entries in the table's own order, which is the quickest to read; the caller sorts them.
bool readEntries(QSqlDatabase& database, std::vector<ReadEntry>& read)
{
    read.reserve(size_t(countOf(database, QStringLiteral("entries"))));
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // Texts come as their UTF-8 bytes, which Qt decodes faster than SQLite converts them.
    if (!query.exec(QStringLiteral("SELECT key, CAST(id AS BLOB), position, date_created, "
                                   "CAST(log AS BLOB), is_favorite FROM entries")))
        return false;
    while (query.next()) {
        ReadEntry& next = read.emplace_back();
        next.row.key = query.value(0).toLongLong();
        next.row.position = query.value(2).toDouble();
        next.entry.id = QString::fromUtf8(query.value(1).toByteArray());
        next.entry.dateCreated = NSDate { query.value(3).toDouble() };
        const QVariant log = query.value(4);
        if (!log.isNull())
            next.entry.log = QString::fromUtf8(log.toByteArray());
        next.entry.isFavorite = query.value(5).toLongLong() != 0;
    }
    return !query.lastError().isValid();
}

// Gives each entry its images in order, with their header facts: the bytes stay in the file
// until an image needs them.
bool readImages(QSqlDatabase& database, const QString& path, std::vector<ReadEntry>& read)
{
    std::unordered_map<qint64, size_t> indexOfKey;
    indexOfKey.reserve(read.size());
    for (size_t i = 0; i < read.size(); ++i)
        indexOfKey.emplace(read[i].row.key, i);
    const auto bytes = JournalImageBytes::make(path);
    QSqlQuery images(database);
    images.setForwardOnly(true);
    if (!images.exec(QStringLiteral("SELECT entry, key, format, width, height, transformation "
                                    "FROM images ORDER BY entry, idx")))
        return false;
    while (images.next()) {
        const auto owner = indexOfKey.find(images.value(0).toLongLong());
        if (owner == indexOfKey.end())
            continue;
        // Bytes that are no image (no header facts) are left in the file, never shown.
        const qint64 key = images.value(1).toLongLong();
        UIImagePtr image = images.value(3).isNull() ? nullptr
            : UIImage::imageWithByteSource(bytes->sourceFor(key),
                images.value(2).toString().toLatin1(),
                QSize(images.value(3).toInt(), images.value(4).toInt()),
                QImageIOHandler::Transformations(images.value(5).toInt()));
        if (!image)
            continue;
        read[owner->second].entry.images.append(std::move(image));
        read[owner->second].row.imageKeys.append(key);
    }
    return !images.lastError().isValid();
}

} // namespace

bool JournalDatabase::read(ChunkedList<Entry>& entries, ChunkedList<SavedRow>& rows)
{
    entries = {};
    rows = {};
    std::vector<ReadEntry> read;
    if (!readEntries(m_database, read))
        return false;
    const auto inOrder = [](const ReadEntry& a, const ReadEntry& b) {
        return std::pair(a.row.position, a.row.key) < std::pair(b.row.position, b.row.key);
    };
    if (!std::is_sorted(read.begin(), read.end(), inOrder))
        std::sort(read.begin(), read.end(), inOrder);
    if (!readImages(m_database, m_path, read))
        return false;
    for (ReadEntry& next : read) {
        entries.push_back(std::move(next.entry));
        rows.push_back(std::move(next.row));
    }
    return true;
}
