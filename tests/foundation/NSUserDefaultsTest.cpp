/*
 * Checks settings kept in an INI file: the values read back, the notifications posted, and when
 * changes reach the disk. A setter changes the value in memory and posts before it returns, while
 * the write may wait for the next turn of the event loop. Tests that care about the disk therefore
 * read the file's bytes directly and do not ask another settings object. Listeners use the
 * process-wide default centre, so each of these tests removes its observer when done.
 * Parameterised suites vary the setter, the place of the file and the event that forces a pending
 * write.
 */
#include "Observer.h"

#include "foundation/NSUserDefaults.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

class NSUserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The check sits in SetUp because GoogleTest's ASSERT macros return from the function,
        // which a constructor does not allow.
        ASSERT_TRUE(directory.isValid());
        defaults = std::make_shared<NSUserDefaults>(path());
    }

    QString path() const { return directory.filePath("settings.ini"); }

    // Declared before the settings object, so it is destroyed after it. Changes still pending are
    // written when the settings go, and the folder must still exist then.
    QTemporaryDir directory;
    std::shared_ptr<NSUserDefaults> defaults;
};

TEST_F(NSUserDefaultsTest, AbsentValuesReadAsOffAndNone)
{
    // An absent flag reads the same as a stored false, whereas an absent text can be told from an
    // empty one.
    EXPECT_FALSE(defaults->boolForKey("showImages"));
    EXPECT_EQ(defaults->stringForKey("fontName"), std::nullopt);
}

TEST_F(NSUserDefaultsTest, ValuesRoundTripAndPersistForAnotherReader)
{
    defaults->setBool(true, "on");
    defaults->setBool(false, "off");
    // Holds non-ASCII letters and characters with a meaning of their own in an INI file, which
    // must come back unchanged.
    defaults->setObject(NSString("Ünïcode text, with / and = and ;"), "text");
    defaults->setObject(NSString(), "empty");
    // An INI file holds plain text without types, so a text that reads like a flag must still come
    // back as text.
    defaults->setObject(NSString("true"), "looksLikeBool");
    defaults->setObject(NSString("gone"), "removedBySetter");
    defaults->setObject(std::nullopt, "removedBySetter");
    defaults->setObject(NSString("gone"), "removed");
    defaults->removeObjectForKey("removed");

    // Opened while the first object is alive, so agreement between the two does not prove that the
    // values are on disk.
    const auto reread = std::make_shared<NSUserDefaults>(path());
    for (const auto& reader : { defaults, reread }) {
        SCOPED_TRACE(reader == defaults ? "same object" : "second object on the file");
        EXPECT_TRUE(reader->boolForKey("on"));
        EXPECT_FALSE(reader->boolForKey("off"));
        EXPECT_EQ(reader->stringForKey("text"), NSString("Ünïcode text, with / and = and ;"));
        // An empty text is stored, not the same as no text.
        EXPECT_EQ(reader->stringForKey("empty"), NSString());
        EXPECT_EQ(reader->stringForKey("looksLikeBool"), NSString("true"));
        EXPECT_EQ(reader->stringForKey("removedBySetter"), std::nullopt);
        EXPECT_EQ(reader->stringForKey("removed"), std::nullopt);
    }
}

struct Change {
    const char* name;
    std::function<void(NSUserDefaults&)> apply;

    friend void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }
};

// Takes only the parameter interface, because the fixture already derives from GoogleTest's Test
// and TestWithParam would bring in a second copy of that base.
class NSUserDefaultsChangeTest : public NSUserDefaultsTest,
                                 public ::testing::WithParamInterface<Change> { };

TEST_P(NSUserDefaultsChangeTest, PostsDidChangeWithTheDefaultsAsObject)
{
    auto observer = Observer::make();
    // Stays empty unless the handler ran and could read the settings. Only its presence is
    // checked, since the value differs by row: true after "setBool", false in the others.
    std::optional<bool> valueSeenDuringPost;
    observer->on("defaultsChanged:",
        [&](const NSNotification&) { valueSeenDuringPost = defaults->boolForKey("flag"); });
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(observer.get(), "defaultsChanged:", NSUserDefaultsDidChangeNotification());

    GetParam().apply(*defaults);
    // The default centre outlives this test, so the registration is dropped before any assertion
    // can return early.
    center.removeObserver(observer.get());

    EXPECT_EQ(NSUserDefaultsDidChangeNotification(), "NSUserDefaultsDidChangeNotification");
    ASSERT_EQ(observer->received.size(), 1u);
    EXPECT_EQ(observer->received[0]->object(), defaults);
    EXPECT_TRUE(valueSeenDuringPost.has_value());
}

// "setObjectNone" and "removeObjectForKey" act on keys that were never set, and a notification is
// expected for them as well.
INSTANTIATE_TEST_SUITE_P(EverySetter, NSUserDefaultsChangeTest,
    ::testing::Values(Change { "setBool", [](NSUserDefaults& d) { d.setBool(true, "flag"); } },
        Change { "setObjectText", [](NSUserDefaults& d) { d.setObject(NSString("x"), "text"); } },
        Change { "setObjectNone", [](NSUserDefaults& d) { d.setObject(std::nullopt, "text"); } },
        Change { "removeObjectForKey", [](NSUserDefaults& d) { d.removeObjectForKey("flag"); } }));

// Where the settings are kept, prepared in a temporary folder; returns the settings file's path,
// or nothing when this user could write there all the same (root writes through permissions).
struct Place {
    const char* name;
    std::function<std::optional<QString>(const QDir&)> prepare;
    // The expected outcome: both what isPersistent() answers and whether the value is found in the
    // file.
    bool saved;

    friend void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }
};

// What the settings file holds on disk; other settings objects in this process would also see
// the values not yet saved.
QByteArray fileContents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives empty contents, so a search for a value in it simply
    // finds nothing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether this user can create a file in the folder despite its permissions.
bool canCreateFileIn(const QDir& folder)
{
    QFile probe(folder.filePath("probe"));
    const bool created = probe.open(QIODevice::WriteOnly);
    // Leaves the folder as it was found. QFile closes an open file before removing it.
    probe.remove();
    return created;
}

const Place places[] = {
    { "existingFolder", [](const QDir& dir) { return dir.filePath("settings.ini"); }, true },
    { "folderStillToMake",
        [](const QDir& dir) { return dir.filePath("config/kestrelpad/settings.ini"); }, true },
    { "fileWhereTheFolderShouldBe",
        [](const QDir& dir) -> std::optional<QString> {
            // An ordinary file stands where a folder is needed, so no folder can be made below it,
            // whatever the user's permissions.
            QFile file(dir.filePath("file"));
            if (!file.open(QIODevice::WriteOnly))
                return std::nullopt;
            return dir.filePath("file/kestrelpad/settings.ini");
        },
        false },
    { "underProc", [](const QDir&) { return QStringLiteral("/proc/kestrelpad/settings.ini"); },
        false },
    { "readOnlyFolder",
        [](const QDir& dir) -> std::optional<QString> {
            dir.mkdir("locked");
            // Read and execute without write: the folder can be entered and listed, but no file
            // can be created in it.
            QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
            if (canCreateFileIn(QDir(dir.filePath("locked"))))
                return std::nullopt;
            return dir.filePath("locked/settings.ini");
        },
        false },
    { "readOnlyFile",
        [](const QDir& dir) -> std::optional<QString> {
            const QString path = dir.filePath("settings.ini");
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write("[General]\nold=kept\n") < 0)
                return std::nullopt;
            // Closed before the permissions change, because they are checked on opening. The
            // attempt to open it again below then shows whether they bind this user.
            file.close();
            file.setPermissions(QFile::ReadOwner);
            if (file.open(QIODevice::ReadWrite))
                return std::nullopt;
            return path;
        },
        false },
};

class NSUserDefaultsPlaceTest : public ::testing::TestWithParam<Place> {
protected:
    // Only one row makes the "locked" folder. For the others the call fails without effect and its
    // result is ignored.
    void TearDown() override
    {
        // Give the folders back their permissions so the temporary folder can be removed.
        QFile::setPermissions(
            directory.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir directory;
};

// Every change is kept for the run; whether it also reaches the file is told, with the file.
TEST_P(NSUserDefaultsPlaceTest, SaysWhetherChangesAreSavedAndWhere)
{
    ASSERT_TRUE(directory.isValid());
    const std::optional<QString> path = GetParam().prepare(QDir(directory.path()));
    // No path means the obstacle does not hold for this user, so the row is skipped rather than
    // failed.
    if (!path)
        GTEST_SKIP() << "this user can write there all the same";
    const auto defaults = std::make_shared<NSUserDefaults>(*path);
    EXPECT_EQ(defaults->filePath(), *path);
    auto observer = Observer::make();
    observer->on("defaultsChanged:");
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(observer.get(), "defaultsChanged:", NSUserDefaultsDidChangeNotification());

    defaults->setBool(true, "flag");
    defaults->setObject(NSString("Ann"), "name");
    center.removeObserver(observer.get());

    // Asking this also writes pending changes. It has to come before the file is read below, since
    // the second change may still be waiting for the event loop.
    EXPECT_EQ(defaults->isPersistent(), GetParam().saved);
    // Both changes are announced even where nothing can be saved.
    EXPECT_EQ(observer->received.size(), 2u);
    EXPECT_TRUE(defaults->boolForKey("flag"));
    EXPECT_EQ(defaults->stringForKey("name"), NSString("Ann"));
    EXPECT_EQ(fileContents(*path).contains("name=Ann"), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Places, NSUserDefaultsPlaceTest, ::testing::ValuesIn(places),
    [](const auto& info) { return std::string(info.param.name); });

// Once the folder can be made, the next change saves the ones that could not be saved before.
TEST_F(NSUserDefaultsTest, ChangeAfterTheFolderBecomesWritableSavesEveryChange)
{
    QFile blocker(directory.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString blocked = directory.filePath("file/kestrelpad/settings.ini");
    // Hides the fixture's member of the same name, which uses a different file.
    const auto defaults = std::make_shared<NSUserDefaults>(blocked);
    defaults->setObject(NSString("Ann"), "name");
    ASSERT_FALSE(defaults->isPersistent());

    // With the file gone, the missing folders can be made. The path given to the settings object
    // has not changed.
    ASSERT_TRUE(blocker.remove());
    // Changes only "flag". Finding "name" in the file afterwards shows that the earlier failed
    // change was kept and written along with it.
    defaults->setBool(true, "flag");

    EXPECT_TRUE(defaults->isPersistent());
    const QByteArray saved = fileContents(blocked);
    EXPECT_TRUE(saved.contains("name=Ann")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("flag=true")) << saved.toStdString();
}

// Typing writes a setting at every key: the changes of one turn of the event loop reach the
// file together on the next, while every one of them is told at once.
TEST_F(NSUserDefaultsTest, ChangesOfOneTurnAreWrittenTogetherOnTheNext)
{
    auto observer = Observer::make();
    observer->on("defaultsChanged:");
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(observer.get(), "defaultsChanged:", NSUserDefaultsDidChangeNotification());

    defaults->setBool(true, "flag");
    // The first change is written at once, and those that follow in the same turn are held back.
    EXPECT_TRUE(fileContents(path()).contains("flag=true"));
    for (const char* typed : { "A", "An", "Ann" })
        defaults->setObject(NSString(typed), "name");
    // One flag and three texts make four notifications, although the event loop has not run yet.
    EXPECT_EQ(observer->received.size(), 4u);
    EXPECT_EQ(defaults->stringForKey("name"), NSString("Ann"));
    EXPECT_FALSE(fileContents(path()).contains("name=")) << fileContents(path()).toStdString();

    // Waiting here runs the event loop, which gives the delayed write its turn.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileContents(path()).contains("name=Ann"); }));
    EXPECT_TRUE(defaults->isPersistent());
    center.removeObserver(observer.get());
}

struct Flush {
    const char* name;
    // Takes the pointer by reference so that a row can reset it and destroy the settings object.
    std::function<void(std::shared_ptr<NSUserDefaults>&)> apply;

    friend void PrintTo(const Flush& flush, std::ostream* out) { *out << flush.name; }
};

class NSUserDefaultsFlushTest : public NSUserDefaultsTest,
                                public ::testing::WithParamInterface<Flush> { };

// Changes still waiting for the event loop reach the file all the same.
TEST_P(NSUserDefaultsFlushTest, PendingChangesReachTheFile)
{
    // Uses up the immediate write, so the next change is the one left pending. The assertion below
    // confirms that before the row acts.
    defaults->setBool(true, "flag");
    defaults->setObject(NSString("Ann"), "name");
    ASSERT_FALSE(fileContents(path()).contains("name=Ann"));

    // The event loop does not run between the change and the check by this test's doing, so the
    // row itself has to bring about the write.
    GetParam().apply(defaults);

    EXPECT_TRUE(fileContents(path()).contains("name=Ann")) << fileContents(path()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, NSUserDefaultsFlushTest,
    ::testing::Values(
        Flush { "synchronize", [](auto& defaults) { EXPECT_TRUE(defaults->synchronize()); } },
        Flush {
            "askingWhetherSaved", [](auto& defaults) { EXPECT_TRUE(defaults->isPersistent()); } },
        Flush { "defaultsGo", [](auto& defaults) { defaults.reset(); } },
        Flush { "applicationQuits",
            [](auto&) {
                // aboutToQuit is a private signal that outside code cannot emit directly, so it is
                // invoked by name. The direct connection type makes its receivers run before the
                // call returns, and the application itself does not quit.
                ASSERT_TRUE(QMetaObject::invokeMethod(
                    QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
            } }),
    [](const auto& info) { return std::string(info.param.name); });

// A folder that goes away after the settings were saved: the write that fails comes a turn
// after the change, and says so when it happens; the next change that can be saved says so too.
TEST_F(NSUserDefaultsTest, AWriteThatFailsLaterIsToldWhenItHappens)
{
    const QString folder = directory.filePath("config");
    const QString file = folder + "/settings.ini";
    const auto defaults = std::make_shared<NSUserDefaults>(file);
    auto observer = Observer::make();
    observer->on("persistenceChanged:");
    auto& center = NSNotificationCenter::defaultCenter();
    // Limited to this settings object, so other settings in the process cannot add to the counts
    // below.
    center.addObserver(observer.get(),
        "persistenceChanged:", NSUserDefaults::persistenceDidChangeNotification(), defaults.get());
    defaults->setBool(true, "flag");
    // The first save worked and made the folder. It posts no persistence notification, as the
    // count of 1 after the later failure shows.
    ASSERT_TRUE(fileContents(file).contains("flag=true"));

    ASSERT_TRUE(QDir(folder).removeRecursively());
    // A file takes the folder's name, because a folder that was merely missing would be made again
    // by the next write.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    defaults->setObject(NSString("Ann"), "name");
    // The failing write is a delayed one, so its notification can only arrive while the event loop
    // runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return observer->received.size() == 1; }));
    ASSERT_EQ(observer->received.size(), 1u);
    EXPECT_EQ(observer->received[0]->object(), defaults);
    EXPECT_FALSE(defaults->isPersistent());

    ASSERT_TRUE(blocker.remove());
    defaults->setBool(false, "flag");
    // No waiting is needed this time: the change is written at once, and the return to a saved
    // state is announced before the setter returns.
    EXPECT_EQ(observer->received.size(), 2u);
    EXPECT_TRUE(defaults->isPersistent());
    const QByteArray saved = fileContents(file);
    EXPECT_TRUE(saved.contains("name=Ann")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("flag=false")) << saved.toStdString();
    center.removeObserver(observer.get());
}

TEST(NSUserDefaultsStandard, WritesUnderTheUsersConfigurationFolder)
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Stops the test before it touches the shared settings when no configuration folder has been
    // set for the run.
    ASSERT_FALSE(configHome.isEmpty())
        << "the test runner points XDG_CONFIG_HOME at a temporary folder";

    const auto standard = NSUserDefaults::standardUserDefaults();
    ASSERT_TRUE(standard);
    // Repeated calls give the same object, so its users share one set of values and one sender for
    // notifications.
    EXPECT_EQ(NSUserDefaults::standardUserDefaults(), standard);
    standard->setObject(NSString("written"), "standardProbe");

    const QString file = QDir(configHome).filePath("kestrelpad/settings.ini");
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(NSUserDefaults(file).stringForKey("standardProbe"), NSString("written"));
    // Takes the probe out again, as the shared settings may be read by other tests in the same
    // process.
    standard->removeObjectForKey("standardProbe");
}

} // namespace
