#include "JournalPrefetch.h"

#include <QFileInfo>
#include <QThread>

JournalPrefetch::JournalPrefetch(QString path)
    : m_reading(std::async(std::launch::async,
          [path = std::move(path), user = QThread::currentThread()] { return read(path, user); }))
{ }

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
