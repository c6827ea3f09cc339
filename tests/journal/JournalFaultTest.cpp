/*
 * Puts the journal's file or folder into a state that cannot be used, starts the keeper on it, and
 * checks what the user is told and what is left on disk. The bad file is made first, because the
 * keeper meets it while starting. It is expected to move to a journal-*.sqlite name in the same
 * folder, while saving goes on at the old path. Later tests cover a locked file, an unusable
 * folder, refused inserts, and turning the setting on beside an existing file. The helpers use
 * database connections of their own, so their changes reach the keeper only through the file.
 */
#include "JournalTestSupport.h"

#include "support/Eventually.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <unistd.h>

namespace {

// A journal file that cannot be used, made in the folder before the program starts.
struct UnusableFile {
    // Also the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Makes the file at the path; gives false when this machine cannot make it.
    std::function<bool(const QString& path)> make;
    // Whether the moved file must still have the bytes it was made with.
    bool sameBytes = true;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const UnusableFile& file, std::ostream* out)
{
    *out << file.name;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A saved journal of one entry, closed again.
bool savedJournal(const QString& path)
{
    // Declared before the query so that it is destroyed after it; no statement is left open when
    // the connection goes.
    JournalDatabase database(path);
    if (database.open() != JournalDatabase::Opening::Opened)
        return false;
    QSqlQuery query(database.connection());
    // With write-ahead logging a new row may sit only in the log. The truncating checkpoint moves
    // it into the main file, which is the one the cases below cut, overwrite or compare.
    return query.exec(QStringLiteral("INSERT INTO entries (id, position, date_created, log, "
                                     "is_favorite) VALUES ('saved', 1, 5, 'Saved', 0)"))
        && query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

class JournalFaults : public JournalTest, public ::testing::WithParamInterface<UnusableFile> {
protected:
    QStringList setAsideFiles() const
    {
        // The pattern needs the hyphen, so journal.sqlite itself does not match. AllEntries lets
        // folders match too, as the "unreadable" case makes one when run by the superuser.
        return QDir(folder.path()).entryList({ QStringLiteral("journal-*.sqlite") }, QDir::AllEntries);
    }
};

TEST_P(JournalFaults, StartCleanAndKeepTheFileAside)
{
    if (!GetParam().make(path))
        GTEST_SKIP() << "this machine cannot make such a file";
    QByteArray bytes;
    // Read before the keeper starts, since the file is moved then. The QFile lives only as long as
    // this if statement, so it is closed again by the time of the move.
    if (QFile original(path); GetParam().sameBytes && original.open(QIODevice::ReadOnly))
        bytes = original.readAll();

    startKeeper(true);
    // One entry without text is the fresh start; the row from savedJournal would show the log
    // "Saved".
    ASSERT_EQ(DataService::shared().entries.size(), 1u);
    EXPECT_FALSE(DataService::shared().entries[0].log.has_value());

    const QStringList aside = setAsideFiles();
    ASSERT_EQ(aside.size(), 1) << aside.join(QLatin1Char(' ')).toStdString();
    const QString movedTo = QDir(folder.path()).filePath(aside.front());
    if (GetParam().sameBytes) {
        QFile moved(movedTo);
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
        EXPECT_EQ(moved.readAll(), bytes);
    }
    ASSERT_EVENTUALLY(messageBox(JournalMessages::setAsideName));
    EXPECT_TRUE(messageBox(JournalMessages::setAsideName)->text().contains(QDir::toNativeSeparators(movedTo)));
    EXPECT_EQ(messageBoxCount(JournalMessages::setAsideName), 1);

    // The new journal is kept in a new file; the moved one is never touched again.
    DataService::shared().add(entryWith(QStringLiteral("After")));
    // The entry must arrive at the original path, and the unchanged list below shows that the new
    // file was not set aside in its turn.
    waitUntilSaved();
    EXPECT_EQ(readJournal(path), storedOf(DataService::shared().entries));
    EXPECT_EQ(setAsideFiles(), aside);
    EXPECT_EQ(messageBoxCount(JournalMessages::setAsideName), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, JournalFaults,
    ::testing::Values(
        UnusableFile { "notADatabase",
            [](const QString& path) { return writeBytes(path, QByteArray(3000, 'x')); } },
        UnusableFile { "truncated",
            [](const QString& path) {
                if (!savedJournal(path))
                    return false;
                QFile file(path);
                // Leaves exactly the 100-byte SQLite header, so the file still begins like a
                // database but has no complete page.
                return file.open(QIODevice::ReadWrite) && file.resize(100);
            } },
        UnusableFile { "damagedPages",
            [](const QString& path) {
                if (!savedJournal(path))
                    return false;
                QFile file(path);
                // Giving false here skips the test rather than failing it.
                if (!file.open(QIODevice::ReadWrite) || file.size() < 8192)
                    return false;
                // Past the header: the schema's and the tables' pages.
                file.seek(100);
                // Overwrites to the end without changing the size: a file of 12288 bytes gets
                // 12188 new ones from offset 100.
                return file.write(QByteArray(int(file.size()) - 100, char(0xA5))) > 0;
            } },
        UnusableFile { "newerVersion",
            [](const QString& path) {
                if (!savedJournal(path))
                    return false;
                JournalDatabase database(path);
                if (database.open() != JournalDatabase::Opening::Opened)
                    return false;
                QSqlQuery query(database.connection());
                // The file stays well formed and differs only in its version number; the
                // checkpoint puts that number into the main file, where the bytes are compared.
                return query.exec(QStringLiteral("PRAGMA user_version = 99"))
                    && query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            } },
        UnusableFile { "unreadable",
            [](const QString& path) {
                // Permissions do not hold for the superuser; a folder in its place is as
                // unreadable as a file.
                if (geteuid() == 0)
                    return QDir().mkpath(path);
                // Without read permission the test cannot fetch the bytes to compare, hence the
                // false for sameBytes below.
                return savedJournal(path) && QFile::setPermissions(path, QFileDevice::WriteOwner);
            },
            false }),
    [](const ::testing::TestParamInfo<UnusableFile>& info) { return std::string(info.param.name); });

TEST_F(JournalTest, FileLockedByAnotherProgramIsSetAside)
{
    ASSERT_TRUE(savedJournal(path));
    JournalDatabase other(path);
    ASSERT_EQ(other.open(), JournalDatabase::Opening::Opened);
    QSqlQuery lock(other.connection());
    // With write-ahead logging BEGIN EXCLUSIVE alone still lets other connections read, so the
    // exclusive locking mode is set first.
    ASSERT_TRUE(lock.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    ASSERT_TRUE(lock.exec(QStringLiteral("UPDATE entries SET log = 'held'")));

    startKeeper(true);
    ASSERT_EQ(DataService::shared().entries.size(), 1u);
    EXPECT_FALSE(DataService::shared().entries[0].log.has_value());
    ASSERT_EVENTUALLY(messageBox(JournalMessages::setAsideName));
    EXPECT_EQ(QDir(folder.path()).entryList({ QStringLiteral("journal-*.sqlite") }).size(), 1);
    // The other program must still be able to end its transaction after its file was moved.
    EXPECT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
}

TEST_F(JournalTest, ReadOnlyFolderIsReportedAndTheJournalStaysInMemory)
{
    const QString dataFolder = folder.filePath(QStringLiteral("data"));
    if (geteuid() == 0) {
        // The superuser writes into any folder; a file where the folder should be fails alike.
        ASSERT_TRUE(writeBytes(dataFolder, "not a folder"));
    } else {
        ASSERT_TRUE(QDir().mkpath(dataFolder));
        ASSERT_TRUE(QFile::setPermissions(dataFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    // Points the fixture at the unusable folder before the keeper starts.
    path = QDir(dataFolder).filePath(QStringLiteral("journal.sqlite"));
    startKeeper(true);
    ASSERT_EQ(DataService::shared().entries.size(), 1u);
    ASSERT_EVENTUALLY(messageBox(JournalMessages::unsavedName));
    EXPECT_TRUE(messageBox(JournalMessages::unsavedName)->text().contains(QDir::toNativeSeparators(path)));

    DataService::shared().add(entryWith(QStringLiteral("Still here")));
    waitUntilSaved();
    // A second attempt that fails like the first; the count below shows that it adds no second
    // message.
    keeper->saveNow();
    EXPECT_EQ(DataService::shared().entries.size(), 2u);
    EXPECT_EQ(messageBoxCount(JournalMessages::unsavedName), 1);
    QFile::setPermissions(dataFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

namespace {

// A write the file refuses, as a full disk refuses it: a trigger aborts every new entry.
bool refuseNewEntries(const QString& path, bool refuse)
{
    JournalDatabase database(path);
    if (database.open() != JournalDatabase::Opening::Opened)
        return false;
    QSqlQuery query(database.connection());
    // The trigger is part of the file's schema, so it also binds the keeper's connection. Only
    // inserts into entries abort; updates and deletions pass.
    return query.exec(refuse ? QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON entries "
                                              "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")
                             : QStringLiteral("DROP TRIGGER refuse"));
}

TEST_F(JournalTest, FailedWriteIsReportedOnceAndTriedAgainWithTheNextChange)
{
    startKeeper(true);
    DataService::shared().add(entryWith(QStringLiteral("Saved")));
    waitUntilSaved();
    ASSERT_TRUE(refuseNewEntries(path, true));
    const auto before = readJournal(path);

    DataService::shared().add(entryWith(QStringLiteral("Refused")));
    waitUntilSaved();
    ASSERT_EVENTUALLY(messageBox(JournalMessages::unsavedName));
    EXPECT_EQ(readJournal(path), before) << "a failed write left part of itself";
    // The starting entry, "Saved" and "Refused": the store keeps what the file would not take.
    EXPECT_EQ(DataService::shared().entries.size(), 3u);
    DataService::shared().add(entryWith(QStringLiteral("Refused too")));
    waitUntilSaved();
    EXPECT_EQ(messageBoxCount(JournalMessages::unsavedName), 1);

    ASSERT_TRUE(refuseNewEntries(path, false));
    // Editing an old entry needs no insert by itself, yet the final comparison expects all four
    // entries, so this change must carry the two refused ones along.
    Entry edited = DataService::shared().entries[0];
    edited.log = QStringLiteral("Edited");
    DataService::shared().update(edited);
    waitUntilSaved();
    EXPECT_EQ(readJournal(path), storedOf(DataService::shared().entries));
}

TEST_F(JournalTest, TurningOnBesideAKeptFileSetsItAsideBeforeSaving)
{
    ASSERT_TRUE(savedJournal(path));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray bytes = kept.readAll();
    kept.close();
    startKeeper(false);
    DataService::shared().entries = { entryWith(QStringLiteral("Current")) };
    setKeepingJournal(true);
    // Read without waiting: switching the setting on has to save before it returns.
    EXPECT_EQ(readJournal(path), storedOf(DataService::shared().entries));
    const QStringList aside = QDir(folder.path()).entryList({ QStringLiteral("journal-*.sqlite") });
    ASSERT_EQ(aside.size(), 1);
    QFile moved(QDir(folder.path()).filePath(aside.front()));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), bytes);
    ASSERT_EVENTUALLY(messageBox(JournalMessages::setAsideName));
}

} // namespace
