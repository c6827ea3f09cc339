#pragma once

class QSqlDatabase;

// The journal file's tables, versioned by PRAGMA user_version. Every later version adds one
// migration step, so a file of any earlier version is brought up to date in order.
namespace JournalSchema {

// The version this program writes.
int latestVersion();
// The file's version; -1 when it cannot be read (not a database, locked, unreadable).
int versionOf(QSqlDatabase& database);
// Runs the steps from the file's version to the latest in one transaction.
bool migrate(QSqlDatabase& database, int fromVersion);

} // namespace JournalSchema
