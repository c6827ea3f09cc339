#include "JournalSchema.h"

#include "ui/UIImage.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace JournalSchema {

namespace {

using Step = std::function<bool(QSqlDatabase&)>;

Step statements(QStringList all)
{
    return [all = std::move(all)](QSqlDatabase& database) {
        QSqlQuery query(database);
        for (const QString& statement : all) {
            if (!query.exec(statement))
                return false;
        }
        return true;
    };
}

// Every image row gets what its header tells, so that images come back without their bytes;
// a row whose bytes are no image keeps NULLs and is never shown.
bool describeImages(QSqlDatabase& database)
{
    QSqlQuery rows(database);
    rows.setForwardOnly(true);
    QSqlQuery describe(database);
    if (!rows.exec(QStringLiteral("SELECT key, bytes FROM images"))
        || !describe.prepare(QStringLiteral(
            "UPDATE images SET width = ?, height = ?, transformation = ? WHERE key = ?")))
        return false;
    while (rows.next()) {
        const UIImagePtr image = UIImage::imageWithData(rows.value(1).toByteArray());
        if (!image)
            continue;
        describe.bindValue(0, image->storedPixelSize().width());
        describe.bindValue(1, image->storedPixelSize().height());
        describe.bindValue(2, int(image->transformation()));
        describe.bindValue(3, rows.value(0));
        if (!describe.exec())
            return false;
    }
    return true;
}

// Step i brings a file of version i to version i + 1.
const std::vector<Step>& steps()
{
    static const std::vector<Step> all {
        statements({
            // Positions are reals, so an entry goes between two others without moving them.
            QStringLiteral("CREATE TABLE entries (key INTEGER PRIMARY KEY, id TEXT NOT NULL, "
                           "position REAL NOT NULL, date_created REAL NOT NULL, log TEXT, "
                           "is_favorite INTEGER NOT NULL)"),
            QStringLiteral("CREATE INDEX entries_by_position ON entries (position)"),
            QStringLiteral("CREATE TABLE images (key INTEGER PRIMARY KEY, entry INTEGER NOT NULL, "
                           "idx INTEGER NOT NULL, format TEXT NOT NULL, bytes BLOB NOT NULL)"),
            QStringLiteral("CREATE INDEX images_by_entry ON images (entry, idx)"),
        }),
        // The header facts of each image: its stored pixel size and Exif transformation. They
        // are read from an index that holds them, as a row's columns after its bytes can only
        // be reached by reading through the bytes.
        [](QSqlDatabase& database) {
            return statements({
                       QStringLiteral("ALTER TABLE images ADD COLUMN width INTEGER"),
                       QStringLiteral("ALTER TABLE images ADD COLUMN height INTEGER"),
                       QStringLiteral("ALTER TABLE images ADD COLUMN transformation INTEGER"),
                   })(database)
                && describeImages(database)
                && statements({
                    QStringLiteral("DROP INDEX images_by_entry"),
                    QStringLiteral("CREATE INDEX images_described ON images "
                                   "(entry, idx, format, width, height, transformation)"),
                })(database);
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
        if (!steps()[size_t(version)](database)) {
            query.exec(QStringLiteral("ROLLBACK"));
            return false;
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
