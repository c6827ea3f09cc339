#include "JournalPrefetch.h"

#include <QFileInfo>
#include <QThread>

#include <system_error>

JournalPrefetch::JournalPrefetch(QString path)
{
    auto reading = [path = std::move(path), user = QThread::currentThread()] {
        return read(path, user);
    };
    try {
        m_reading = std::async(std::launch::async, reading);
    } catch (const std::system_error&) {
        // No thread to be had: the journal is read when it is taken, on the caller's thread.
        m_reading = std::async(std::launch::deferred, reading);
    }
}

std::optional<JournalPrefetch::Journal> JournalPrefetch::take()
{
    return m_reading.valid() ? m_reading.get() : std::nullopt;
}

std::optional<JournalPrefetch::Journal> JournalPrefetch::read(const QString& path, QThread* user)
{
    // A journal yet to be made is made by the caller, which is the one that writes.
    if (!QFileInfo::exists(path))
        return std::nullopt;
    Journal journal { std::make_unique<JournalDatabase>(path), {}, {} };
    if (journal.database->open() != JournalDatabase::Opening::Opened
        || !journal.database->read(journal.entries, journal.rows))
        return std::nullopt;
    journal.database->moveToThread(user);
    return journal;
}
