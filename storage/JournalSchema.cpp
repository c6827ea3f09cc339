#include "JournalSchema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <vector>

namespace JournalSchema {

namespace {

// Step i brings a file of version i to version i + 1.
const std::vector<QStringList>& steps()
{
    static const std::vector<QStringList> all {
        {
            // Positions are reals, so an entry goes between two others without moving them.
            QStringLiteral("CREATE TABLE entries (key INTEGER PRIMARY KEY, id TEXT NOT NULL, "
                           "position REAL NOT NULL, date_created REAL NOT NULL, log TEXT, "
                           "is_favorite INTEGER NOT NULL)"),
            QStringLiteral("CREATE INDEX entries_by_position ON entries (position)"),
            QStringLiteral("CREATE TABLE images (key INTEGER PRIMARY KEY, entry INTEGER NOT NULL, "
                           "idx INTEGER NOT NULL, format TEXT NOT NULL, bytes BLOB NOT NULL)"),
            QStringLiteral("CREATE INDEX images_by_entry ON images (entry, idx)"),
        },
    };
    return all;
}

} // namespace

int latestVersion()
{
    return int(steps().size());
}

int versionOf(QSqlDatabase& database)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return -1;
    // Reading the version does not read the schema; a file that is no database fails here.
    QSqlQuery schema(database);
    if (!schema.exec(QStringLiteral("SELECT count(*) FROM sqlite_schema")) || !schema.next())
        return -1;
    return query.value(0).toInt();
}

bool migrate(QSqlDatabase& database, int fromVersion)
{
    if (fromVersion >= latestVersion())
        return true;
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    for (int version = fromVersion; version < latestVersion(); ++version) {
        for (const QString& statement : steps()[size_t(version)]) {
            if (!query.exec(statement)) {
                query.exec(QStringLiteral("ROLLBACK"));
                return false;
            }
        }
    }
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(latestVersion()))
        || !query.exec(QStringLiteral("COMMIT"))) {
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

} // namespace JournalSchema
