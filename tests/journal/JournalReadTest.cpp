#include "JournalTestSupport.h"

#include "storage/JournalPrefetch.h"
#include "storage/JournalWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>

namespace {

std::vector<QString> logsOf(const std::vector<StoredEntry>& stored)
{
    std::vector<QString> logs;
    for (const StoredEntry& entry : stored)
        logs.push_back(entry.log.value_or(QStringLiteral("(absent)")));
    return logs;
}

class JournalRead : public JournalTest {
protected:
    JournalDatabase database { path };
    ChunkedList<Entry> saved;
    ChunkedList<SavedRow> rows;

    void SetUp() override { ASSERT_EQ(database.open(), JournalDatabase::Opening::Opened); }

    void write(const std::vector<Entry>& entries)
    {
        const ChunkedList<Entry> now(entries.begin(), entries.end());
        ASSERT_TRUE(JournalWriter::write(database.connection(), saved, rows, now));
        saved = now;
    }
};

} // namespace

// Rows are read in the table's order and put in the journal's: entries added at the top have
// later rows than those below them, and rows in one place keep the order they were made in.
TEST_F(JournalRead, GivesTheJournalsOrderWhateverTheOrderOfTheRows)
{
    const Entry a = entryWith(QStringLiteral("a")), b = entryWith(QStringLiteral("b"));
    const Entry c = entryWith(std::nullopt), d = entryWith(QString());
    write({ a, b });
    write({ c, a, b });
    write({ d, c, a, b });
    EXPECT_EQ(logsOf(readJournal(path)),
        (std::vector<QString> { QString(), QStringLiteral("(absent)"), QStringLiteral("a"),
            QStringLiteral("b") }));
    // Two rows in one place: the older row comes first.
    QSqlQuery tie(database.connection());
    ASSERT_TRUE(tie.exec(QStringLiteral("UPDATE entries SET position = 5")));
    EXPECT_EQ(logsOf(readJournal(path)),
        (std::vector<QString> { QStringLiteral("a"), QStringLiteral("b"),
            QStringLiteral("(absent)"), QString() }));
}

// What is read ahead comes with the connection it was read through, ready for this thread.
TEST_F(JournalRead, ReadingAheadHandsOverTheOpenConnection)
{
    write({ entryWith(QStringLiteral("kept")) });
    database.close();
    JournalPrefetch prefetch(path);
    auto journal = prefetch.take();
    ASSERT_TRUE(journal);
    ASSERT_EQ(journal->entries.size(), 1u);
    EXPECT_EQ(journal->entries[0].log, QStringLiteral("kept"));
    EXPECT_EQ(journal->database->connection().driver()->thread(), QThread::currentThread());
    ASSERT_TRUE(database.takeOver(*journal->database));
    EXPECT_FALSE(journal->database->isOpen());
    QSqlQuery query(database.connection());
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT count(*) FROM entries")) && query.next());
    EXPECT_EQ(query.value(0).toInt(), 1);
    EXPECT_FALSE(prefetch.take()) << "a journal is handed over once";
}

// Reading ahead never makes, changes or moves a file: what it cannot read is the keeper's to
// deal with, and the keeper then tells the person.
TEST(JournalReadAhead, LeavesAMissingOrUnreadableFileAsItIs)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("none.sqlite"));
    EXPECT_FALSE(JournalPrefetch(missing).take());
    EXPECT_FALSE(QFileInfo::exists(missing));

    const QString broken = folder.filePath(QStringLiteral("broken.sqlite"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a database, only words");
    file.close();
    EXPECT_FALSE(JournalPrefetch(broken).take());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not a database, only words"));
}

namespace {

bool sqliteLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
    return maps.readAll().contains("libsqlite3");
}

class JournalLibrary : public JournalTest { };

} // namespace

// The program does not link SQLite: a keeper with the setting off leaves it unloaded, and the
// journal, once opened, is read through the library the driver brought.
TEST_F(JournalLibrary, SqliteLoadsWithTheJournalOnly)
{
    startKeeper(false);
    EXPECT_FALSE(sqliteLoaded());
    JournalDatabase database(path);
    ASSERT_EQ(database.open(), JournalDatabase::Opening::Opened);
    EXPECT_TRUE(sqliteLoaded());
    const Entry written = entryWith(QStringLiteral("kept"));
    const ChunkedList<Entry> entries { written };
    ChunkedList<Entry> saved;
    ChunkedList<SavedRow> rows;
    ASSERT_TRUE(JournalWriter::write(database.connection(), saved, rows, entries));
    ChunkedList<Entry> read;
    ASSERT_TRUE(database.read(read, rows));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.at(0).log, QStringLiteral("kept"));
    EXPECT_EQ(read.at(0).id, written.id);
}
