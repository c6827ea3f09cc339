#include "ui/SceneSessionStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A store on a file of its own. Writing the file drops a comment line added to it, so a comment
// still there after a turn of the event loop shows that nothing was written.
class SessionStoreWritesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        store = std::make_unique<SceneSessionStore>(path);
        store->setWindowGeometry(identifier, QByteArray("geometry"));
        store->setPrimaryColumnWidth(identifier, 280);
        store->synchronize();
        ASSERT_TRUE(QFile::exists(path));
    }

    void mark()
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("; unwritten\n");
    }

    bool written()
    {
        QFile file(path);
        return !file.open(QIODevice::ReadOnly) || !file.readAll().contains("; unwritten");
    }

    bool writtenAfterATurn()
    {
        mark();
        QCoreApplication::processEvents();
        return written();
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sessions.ini"));
    const NSString identifier = QStringLiteral("8E1F4C2A-0B7D-4E7A-9C41-5D2F3A6B7C8D");
    std::unique_ptr<SceneSessionStore> store;
};

TEST_F(SessionStoreWritesTest, theValuesItHoldsSavedAgainWriteNothing)
{
    store->setWindowGeometry(identifier, QByteArray("geometry"));
    store->setPrimaryColumnWidth(identifier, 280);
    EXPECT_FALSE(writtenAfterATurn());

    store->setPrimaryColumnWidth(identifier, 300);
    EXPECT_TRUE(writtenAfterATurn());
}

// Two holds, as two windows showing at once: the changes are written at a turn after the last
// ends, and read back as they were made.
TEST_F(SessionStoreWritesTest, changesDuringHoldsAreWrittenOnceTheLastEnds)
{
    store->holdWrites();
    store->holdWrites();
    store->setWindowGeometry(identifier, QByteArray("moved"));
    EXPECT_FALSE(writtenAfterATurn());
    store->releaseWrites();
    EXPECT_FALSE(writtenAfterATurn());
    mark();
    store->releaseWrites();
    EXPECT_FALSE(written()) << "written within the release, not at a later turn";
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(); }));

    EXPECT_EQ(SceneSessionStore(path).windowGeometry(identifier), QByteArray("moved"));
    EXPECT_EQ(SceneSessionStore(path).identifiers(), QStringList { identifier });
}

// Asked to write, the store writes, hold or not; and a release without a hold changes nothing.
TEST_F(SessionStoreWritesTest, synchronizeWritesDuringAHold)
{
    store->releaseWrites();
    store->holdWrites();
    store->setPrimaryColumnWidth(identifier, 320);
    mark();
    store->synchronize();
    EXPECT_TRUE(written());
    EXPECT_EQ(SceneSessionStore(path).primaryColumnWidth(identifier), 320.0);
    store->releaseWrites();
    EXPECT_FALSE(writtenAfterATurn());
}

} // namespace
