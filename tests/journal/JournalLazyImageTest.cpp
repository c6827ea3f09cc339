/*
 * Checks that the images of a saved journal leave their bytes in the file until something needs
 * them, and that the right bytes then come back. A fixture writes a journal, notes a read counter
 * and starts the keeper, so a test can tell how many reads its own steps caused. Tests then draw,
 * remove, restore or damage images and look at the file through separate connections. One compares
 * the output of a child process, whose counter starts from zero, and the last reads a file built
 * by hand in an older table layout.
 */
#include "JournalTestSupport.h"

#include "support/Eventually.h"

#include "app/AppTestSupport.h"
#include "storage/JournalImageBytes.h"
#include "storage/JournalWriter.h"

#include "foundation/NSUndoManager.h"

#include <QProcess>
#include <QSqlQuery>

#include <thread>

namespace {

QByteArray md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// Photos of a size worth not reading at start, one turned by its Exif orientation.
QByteArray photo(QColor colour)
{
    return encodedImage("JPEG", colour, { 640, 480 });
}

// A journal written to the file before the keeper starts, as a previous launch left it:
// entry 1 has two photos, entry 3 one.
ChunkedList<Entry> writeJournalBeforehand(const QString& path)
{
    // Tests use these places as indices from 0: entries[1] has two photos and entries[3] one,
    // three image rows in all. The images are made from memory, so asking them for their bytes
    // does not add to the count of reads from the file.
    ChunkedList<Entry> entries {
        entryWith(QStringLiteral("First")),
        entryWith(QStringLiteral("Two photos"), false,
            { UIImage::imageWithData(photo(Qt::red)), UIImage::imageWithData(photo(Qt::blue)) }),
        entryWith(std::nullopt),
        entryWith(QStringLiteral("One photo"), true, { UIImage::imageWithData(photo(Qt::green)) }),
    };
    JournalDatabase database(path);
    ChunkedList<SavedRow> rows;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that gives one back.
    EXPECT_EQ(database.open(), JournalDatabase::Opening::Opened);
    EXPECT_TRUE(JournalWriter::write(database.connection(), {}, rows, entries));
    return entries;
}

int imageRows(const QString& path)
{
    JournalDatabase database(path);
    EXPECT_EQ(database.open(), JournalDatabase::Opening::Opened);
    QSqlQuery query(database.connection());
    return query.exec(QStringLiteral("SELECT count(*) FROM images")) && query.next()
        ? query.value(0).toInt() : -1;
}

// Runs SQL on the file from a connection of its own, behind the keeper's back.
void changeBehindOurBack(const QString& path, const QString& statement)
{
    JournalDatabase database(path);
    ASSERT_EQ(database.open(), JournalDatabase::Opening::Opened);
    QSqlQuery query(database.connection());
    ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
}

class LazyImages : public JournalTest {
protected:
    ChunkedList<Entry> written;
    quint64 readsBefore = 0;

    void SetUp() override
    {
        // The order matters: the file must be there before the keeper starts, and the count is
        // noted in between, so that reads made by the start itself are included.
        written = writeJournalBeforehand(path);
        readsBefore = JournalImageBytes::readCount();
        startKeeper(true);
        ASSERT_EQ(DataService::shared().entries.size(), written.size());
    }

    quint64 readsSinceStart() const { return JournalImageBytes::readCount() - readsBefore; }
};

TEST_F(LazyImages, StartReadsNoBytesAndEachImageReadsItsOwnOnce)
{
    const Entry& two = DataService::shared().entries[1];
    ASSERT_EQ(two.images.size(), 2);
    EXPECT_EQ(two.images[0]->pixelSize(), QSize(640, 480));
    EXPECT_EQ(two.images[0]->format(), QByteArray("jpeg"));
    EXPECT_EQ(readsSinceStart(), 0u) << "the header facts come from the rows, not the bytes";

    // Many workers want the same image at once: one read, and every one gets the bytes.
    const UIImagePtr image = two.images[1];
    // Sized in advance, because each worker writes through a reference to its own element and
    // growing the vector could move them. Separate elements need no lock.
    std::vector<QByteArray> seen(8);
    std::vector<std::thread> workers;
    for (QByteArray& bytes : seen)
        workers.emplace_back([&bytes, image] { bytes = image->encodedData(); });
    for (std::thread& worker : workers)
        worker.join();
    for (const QByteArray& bytes : seen)
        EXPECT_EQ(md5(bytes), md5(written[1].images[1]->encodedData()));
    // The comparison above asks the written images, which are not read from the file, so this 1 is
    // the read that the eight workers shared.
    EXPECT_EQ(readsSinceStart(), 1u);
    EXPECT_FALSE(image->thumbnailSize(QSize(64, 64)).isEmpty());
    EXPECT_FALSE(image->pixmap(QSize(64, 48)).isNull());
}

TEST_F(LazyImages, UndoingARemovalAfterItsRowsWereDeletedGivesTheImagesBack)
{
    // Nothing has been read yet, so the bytes found after the undo must have been taken out of the
    // file before the removal deleted their rows.
    ASSERT_EQ(readsSinceStart(), 0u);
    DataService::shared().removeEntryAt(1);
    // Without this wait the undo could come before the deletion reached the file, and the rows
    // would still be there to read from.
    waitUntilSaved();
    ASSERT_EQ(imageRows(path), 1) << "the removed entry's rows are deleted";
    NSUndoManager::shared().undo();
    ASSERT_EQ(DataService::shared().entries.size(), written.size());
    const Entry& back = DataService::shared().entries[1];
    ASSERT_EQ(back.images.size(), 2);
    for (qsizetype i = 0; i < 2; ++i)
        EXPECT_EQ(md5(back.images[i]->encodedData()), md5(written[1].images[i]->encodedData()));
    EXPECT_FALSE(back.images[0]->image().isNull());
    waitUntilSaved();
    EXPECT_EQ(readJournal(path), storedOf(written));
    EXPECT_EQ(imageRows(path), 3);
}

TEST_F(LazyImages, RemovingOneImageKeepsItForUndoAndLeavesTheOthersUnread)
{
    Entry entry = DataService::shared().entries[1];
    const UIImagePtr removed = entry.images.takeAt(0);
    DataService::shared().update(entry);
    waitUntilSaved();
    EXPECT_EQ(imageRows(path), 2);
    EXPECT_EQ(readsSinceStart(), 1u) << "only the removed image takes its bytes";
    // The row is gone by now, so the image has to answer from the bytes it took when it was
    // removed.
    EXPECT_EQ(md5(removed->encodedData()), md5(written[1].images[0]->encodedData()));
}

// A row changed behind the program's back, after the start and before the image needed it.
struct Damage {
    const char* name;
    const char* statement;
};

void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

// SetUp has loaded the journal before a test body runs, so the damage meets an image whose row was
// already found at the start but whose bytes are still unread.
class DamagedRows : public LazyImages, public ::testing::WithParamInterface<Damage> { };

TEST_P(DamagedRows, GiveAnImageThatDrawsNothing)
{
    changeBehindOurBack(path, QString::fromLatin1(GetParam().statement));
    const UIImagePtr image = DataService::shared().entries[3].images[0];
    EXPECT_TRUE(image->image().isNull());
    // Empty even for bytesNotAnImage, where the row still holds four bytes: what is no image is
    // not passed on.
    EXPECT_TRUE(image->encodedData().isEmpty());
    EXPECT_TRUE(image->pixmap(QSize(64, 48)).isNull());
    // The list and the editor draw it in a real window without coming to harm.
    registerResources();
    auto application = UIApplication::sharedApplication();
    application->onTerminate = [] {};
    application->requestSceneSessionActivation(nullptr, nullptr, nullptr, nullptr);
    auto scene = std::dynamic_pointer_cast<UIWindowScene>(application->connectedScenes().front());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scene->keyWindow()->mainWindow()));
    QTest::qWait(50);
    // Removing and putting back the entry loses nothing else.
    DataService::shared().removeEntryAt(3);
    waitUntilSaved();
    NSUndoManager::shared().undo();
    waitUntilSaved();
    EXPECT_EQ(readJournal(path).size(), written.size());
    // Dropped first, as this pointer would otherwise keep the scene alive after releaseScenes().
    scene.reset();
    application->releaseScenes();
}

// Key 4 in the table is entries[3] in the list, as keys count from 1. The cut-off case keeps the
// first 64 bytes, which still begin like a JPEG but end before its picture data.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedRows,
    ::testing::Values(Damage { "rowDeleted", "DELETE FROM images WHERE entry = 4" },
        Damage { "bytesNotAnImage", "UPDATE images SET bytes = x'00ff00ff' WHERE entry = 4" },
        Damage { "bytesCutOff", "UPDATE images SET bytes = substr(bytes, 1, 64) WHERE entry = 4" }),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The child: the application started on the file, with a real window. Prints how many image
// rows the start read, then the images as its list shows them and their bytes.
TEST(LazyImagesChild, DISABLED_PrintsWhatTheStartRead)
{
    setKeepingJournal(true);
    // The path comes from the variable that runChild sets. The DISABLED_ prefix keeps this test
    // out of ordinary runs, which have no such variable.
    JournalKeeper* keeper = JournalKeeper::install(qEnvironmentVariable(journalVariable));
    registerResources();
    auto application = UIApplication::sharedApplication();
    application->onTerminate = [] {};
    application->requestSceneSessionActivation(nullptr, nullptr, nullptr, nullptr);
    auto scene = std::dynamic_pointer_cast<UIWindowScene>(application->connectedScenes().front());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scene->keyWindow()->mainWindow()));
    // Printed before the loop below asks for the images, which would itself cause reads.
    std::printf("READ AT START %llu\n", static_cast<unsigned long long>(JournalImageBytes::readCount()));
    for (const Entry& entry : DataService::shared().entries) {
        for (const UIImagePtr& image : entry.images) {
            const QImage drawn = image->image();
            std::printf("IMAGE %dx%d %s\n", drawn.width(), drawn.height(),
                md5(image->encodedData()).constData());
        }
    }
    std::fflush(stdout);
    scene.reset();
    application->releaseScenes();
    delete keeper;
}

TEST(LazyImagesRestart, ShowsTheImagesWithTheirBytesWhileTheStartReadsNone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("journal.sqlite"));
    const ChunkedList<Entry> written = writeJournalBeforehand(path);
    QString output;
    // A failed ASSERT inside runChild ends only runChild, so this wrapper is what stops the test
    // here.
    ASSERT_NO_FATAL_FAILURE(
        runChild(QStringLiteral("LazyImagesChild.DISABLED_PrintsWhatTheStartRead"), path, output));
    QStringList expected { QStringLiteral("READ AT START 0") };
    for (const Entry& entry : written) {
        for (const UIImagePtr& image : entry.images)
            expected << QStringLiteral("IMAGE 640x480 ") + QString::fromLatin1(md5(image->encodedData()));
    }
    QStringList shown;
    // gtest writes its own progress to the same output, so only the two kinds of line the child
    // prints are kept, in their order.
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("READ AT START ")) || line.startsWith(QLatin1String("IMAGE ")))
            shown << line;
    }
    EXPECT_EQ(shown, expected);
}

// A file of the first version: images with their bytes and format only.
TEST(JournalMigration, DescribesTheImagesOfAnOlderFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("journal.sqlite"));
    const QByteArray png = encodedImage("PNG", Qt::cyan, { 30, 20 });
    {
        // The handle and the query live in this block because Qt wants every user of a connection
        // gone before removeDatabase() is called on it.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        database.setDatabaseName(path);
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        for (const char* statement : {
                 "CREATE TABLE entries (key INTEGER PRIMARY KEY, id TEXT NOT NULL, position REAL "
                 "NOT NULL, date_created REAL NOT NULL, log TEXT, is_favorite INTEGER NOT NULL)",
                 "CREATE INDEX entries_by_position ON entries (position)",
                 "CREATE TABLE images (key INTEGER PRIMARY KEY, entry INTEGER NOT NULL, idx "
                 "INTEGER NOT NULL, format TEXT NOT NULL, bytes BLOB NOT NULL)",
                 "CREATE INDEX images_by_entry ON images (entry, idx)",
                 "INSERT INTO entries VALUES (1, 'A', 1, 0, 'Old', 0)",
                 "INSERT INTO images (entry, idx, format, bytes) VALUES (1, 1, 'jpeg', x'0102')",
                 "PRAGMA user_version = 1" })
            ASSERT_TRUE(query.exec(QString::fromLatin1(statement))) << statement;
        ASSERT_TRUE(query.prepare(QStringLiteral(
            "INSERT INTO images (entry, idx, format, bytes) VALUES (1, 0, 'png', ?)")));
        query.bindValue(0, png);
        ASSERT_TRUE(query.exec());
        query.finish();
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    JournalDatabase database(path);
    ASSERT_EQ(database.open(), JournalDatabase::Opening::Opened);
    ChunkedList<Entry> entries;
    ChunkedList<SavedRow> rows;
    // Noted after open(), so whatever opening this older file had to read is left out of the
    // comparison.
    const quint64 readsBefore = JournalImageBytes::readCount();
    ASSERT_TRUE(database.read(entries, rows));
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(entries[0].images.size(), 1) << "bytes that are no image are never shown";
    EXPECT_EQ(entries[0].images[0]->pixelSize(), QSize(30, 20));
    // Has to come before the encodedData() call below, which needs the bytes and so raises the
    // count.
    EXPECT_EQ(JournalImageBytes::readCount(), readsBefore);
    EXPECT_EQ(md5(entries[0].images[0]->encodedData()), md5(png));
}

} // namespace
