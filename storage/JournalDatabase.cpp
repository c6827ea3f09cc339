#include "JournalDatabase.h"

#include "JournalImageBytes.h"
#include "JournalSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <unordered_map>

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

bool JournalDatabase::read(std::vector<Entry>& entries, std::vector<SavedRow>& rows)
{
    entries.clear();
    rows.clear();
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT key, id, position, date_created, log, is_favorite "
                                   "FROM entries ORDER BY position, key")))
        return false;
    std::unordered_map<qint64, size_t> indexOfKey;
    while (query.next()) {
        Entry entry;
        entry.id = query.value(1).toString();
        entry.dateCreated = NSDate { query.value(3).toDouble() };
        const QVariant log = query.value(4);
        if (!log.isNull())
            entry.log = log.toString();
        entry.isFavorite = query.value(5).toBool();
        indexOfKey.emplace(query.value(0).toLongLong(), entries.size());
        entries.push_back(std::move(entry));
        rows.push_back(SavedRow { query.value(0).toLongLong(), query.value(2).toDouble(), {} });
    }
    if (query.lastError().isValid())
        return false;
    // The bytes stay in the file until an image needs them; the header facts are at hand.
    const auto bytes = JournalImageBytes::make(m_path);
    QSqlQuery images(m_database);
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
        entries[owner->second].images.append(std::move(image));
        rows[owner->second].imageKeys.append(key);
    }
    return !images.lastError().isValid();
}
