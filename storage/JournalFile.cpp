/*
 * Works out where the journal lives and handles the database, its log and its shared-memory index
 * together. One suffix list serves the listing, the removal and the search for a free name, so a
 * dated name counts as free when none of the three files exists there. Moving aside renames the
 * database first and touches the companions once that has succeeded.
 */
#include "JournalFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace JournalFile {

namespace {

const QStringList& companionSuffixes()
{
    static const QStringList suffixes { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") };
    return suffixes;
}

// A free name beside the file: journal-2026-12-21-204501.sqlite, then -2, -3, ...
QString datedNameBeside(const QString& path)
{
    const QFileInfo info(path);
    // completeBaseName() drops just the last extension: "my.journal.sqlite" gives "my.journal"
    // here, and the rest comes back through the suffix.
    const QString stem = info.dir().filePath(info.completeBaseName() + QLatin1Char('-')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    const QString suffix = QLatin1Char('.') + info.suffix();
    for (int attempt = 1;; ++attempt) {
        const QString candidate = attempt == 1 ? stem + suffix
                                               : QStringLiteral("%1-%2%3").arg(stem).arg(attempt).arg(suffix);
        bool taken = false;
        // A leftover log under the candidate name would be taken by SQLite for the moved
        // database's own, so companions count as well.
        for (const QString& companion : companionSuffixes())
            taken = taken || QFileInfo::exists(candidate + companion);
        if (!taken)
            return candidate;
    }
}

} // namespace

QString defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("journal.sqlite"));
}

QStringList companionsOf(const QString& path)
{
    QStringList paths;
    for (const QString& suffix : companionSuffixes())
        paths << path + suffix;
    return paths;
}

QString moveAside(const QString& path)
{
    const QString target = datedNameBeside(path);
    // QFile::rename never replaces an existing file.
    if (!QFile::rename(path, target))
        return QString();
    // The shared-memory index is rebuilt from the log; the log holds committed changes.
    QFile::rename(path + QStringLiteral("-wal"), target + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    return target;
}

bool remove(const QString& path)
{
    bool removed = true;
    for (const QString& file : companionsOf(path))
        removed = (QFile::remove(file) || !QFileInfo::exists(file)) && removed;
    return removed;
}

} // namespace JournalFile
