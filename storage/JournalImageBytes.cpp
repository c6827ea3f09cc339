/*
 * Reads image bytes on demand through connections that each thread keeps for itself. A source made
 * by sourceFor() leads to read(), which asks the thread's connection table for the reader's
 * connection, opens it if needed and fetches one row. Readers register a serial in a shared,
 * locked set while they live; a thread compares its table with that set on its next read and drops
 * connections whose reader is gone, because it cannot close those of other threads.
 */
#include "JournalImageBytes.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include <sys/stat.h>

namespace {

std::atomic<quint64> rowsRead { 0 };

// The readers alive, by serial, so a thread can drop connections nobody reads through any more.
std::mutex liveMutex;
std::unordered_set<quint64>& liveReaders()
{
    static std::unordered_set<quint64> live;
    return live;
}

bool isLive(quint64 serial)
{
    std::lock_guard lock(liveMutex);
    return liveReaders().count(serial) > 0;
}

// This thread's connections, by reader; removed when the thread ends.
class ThreadConnections {
public:
    ~ThreadConnections()
    {
        for (const auto& [serial, name] : m_names)
            remove(name);
    }

    // May return a connection that is not open yet: read() opens it after checking the file's
    // identity.
    QSqlDatabase connectionFor(quint64 serial, const QString& path)
    {
        dropUnused();
        const auto found = m_names.find(serial);
        if (found != m_names.end())
            return QSqlDatabase::database(found->second, false);
        const QString name = QStringLiteral("journal-images-")
            + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        // Read-only: a file that is gone is never made anew.
        database.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=1000"));
        m_names.emplace(serial, name);
        return database;
    }

private:
    static void remove(const QString& name)
    {
        // The temporary handle is gone at the end of this statement, so removeDatabase() finds no
        // copy still in use.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }

    void dropUnused()
    {
        for (auto it = m_names.begin(); it != m_names.end();) {
            if (isLive(it->first)) {
                ++it;
                continue;
            }
            remove(it->second);
            it = m_names.erase(it);
        }
    }

    std::unordered_map<quint64, QString> m_names;
};

quint64 nextSerial()
{
    // Counts up from 1 and is never reused, unlike an object's address, so a new reader cannot
    // inherit the connection of a destroyed one.
    static std::atomic<quint64> serial { 0 };
    return ++serial;
}

} // namespace

std::shared_ptr<JournalImageBytes> JournalImageBytes::make(QString path)
{
    // shared_from_this() in sourceFor() needs an owning shared_ptr, so readers have to be created
    // this way.
    return std::make_shared<JournalImageBytes>(std::move(path));
}

JournalImageBytes::JournalImageBytes(QString path)
    : m_serial(nextSerial())
    , m_path(std::move(path))
    , m_identity(identityOf(m_path))
{
    std::lock_guard lock(liveMutex);
    liveReaders().insert(m_serial);
}

JournalImageBytes::~JournalImageBytes()
{
    std::lock_guard lock(liveMutex);
    liveReaders().erase(m_serial);
}

JournalImageBytes::FileIdentity JournalImageBytes::identityOf(const QString& path)
{
    struct stat status {};
    // A failed stat gives the zero identity, which read() refuses to open.
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return { quint64(status.st_dev), quint64(status.st_ino) };
}

std::function<QByteArray()> JournalImageBytes::sourceFor(qint64 imageKey)
{
    return [reader = shared_from_this(), imageKey] { return reader->read(imageKey); };
}

QByteArray JournalImageBytes::read(qint64 imageKey) const
{
    ++rowsRead;
    thread_local ThreadConnections connections;
    QSqlDatabase database = connections.connectionFor(m_serial, m_path);
    // The identity is checked just before opening. An open connection is used without another
    // check, since it stays with the file it opened even when that file is renamed.
    if (!database.isOpen()
        && (m_identity == FileIdentity() || identityOf(m_path) != m_identity || !database.open()))
        return QByteArray();
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT bytes FROM images WHERE key = ?")))
        return QByteArray();
    query.bindValue(0, imageKey);
    if (!query.exec() || !query.next())
        return QByteArray();
    return query.value(0).toByteArray();
}

quint64 JournalImageBytes::readCount()
{
    return rowsRead.load();
}
