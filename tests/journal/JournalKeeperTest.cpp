/*
 * Changes the journal through the store, the preferences and a real editor window, then reads the
 * file back and compares it with the store. Most tests follow one path: start the keeper, change
 * DataService's shared entries, wait until saved, and compare readJournal with storedOf. Tests
 * that replace the entries directly call post() afterwards, while add, update and removeEntryAt
 * are used without it. Where saving must happen at once, the file is read without a wait. A
 * restart is played by a child process, and triggers inside the file count how many rows a change
 * wrote.
 */
#include "JournalTestSupport.h"

#include "support/Eventually.h"

#include "app/AppTestSupport.h"
#include "resources/PreferencesWindow.h"

#include "foundation/NSUndoManager.h"

#include "ui/UITextView.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyleOptionButton>

#include <sys/stat.h>

namespace {

// Announces a change made by assigning the store's entries directly; call it before waiting for
// the save.
void post()
{
    DataService::postEntriesUpdated();
}

// A journal with every kind of value an entry can hold.
ChunkedList<Entry> variedJournal()
{
    Entry dated = entryWith(QStringLiteral("Dated to the bit"));
    // In doubles 0.1 + 0.2 is already 0.30000000000000004, and the added 1e-9 fills further
    // digits, so a date rounded on its way through the file would compare unequal.
    dated.dateCreated = NSDate { 0.1 + 0.2 + 1e-9 };
    // The order matters to the tests below: position 0 has text, 1 has no log, 2 a null string, 3
    // an empty one, 4 the three images and 5 the exact date. Absent and empty logs are separate
    // values and must stay so.
    return {
        entryWith(QStringLiteral("Morning walk\nwith two lines ✓")),
        entryWith(std::nullopt),
        entryWith(QString()),
        entryWith(QStringLiteral(""), true),
        entryWith(QStringLiteral("Photos"), true,
            { UIImage::imageWithData(encodedImage("JPEG", Qt::red)),
                UIImage::imageWithData(encodedImage("PNG", Qt::blue)),
                UIImage::imageWithData(encodedImage("JPEG", Qt::green)) }),
        dated,
    };
}

void clickBox(QCheckBox* box)
{
    // A check box can be wider than the part that reacts to a click, so the style is asked where
    // the indicator is and its centre is clicked.
    QStyleOptionButton option;
    option.initFrom(box);
    QTest::mouseClick(box, Qt::LeftButton, {},
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
}

// Adds nothing to the fixture but a suite name, so these tests can be filtered apart from others
// on JournalTest.
class Journal : public JournalTest { };

TEST_F(Journal, SettingOffWritesNothingAndStartsWithOneNewEntry)
{
    startKeeper(false);
    ASSERT_EQ(DataService::shared().entries.size(), 1u);
    const Entry first = DataService::shared().entries[0];
    EXPECT_FALSE(first.log.has_value());
    EXPECT_TRUE(first.images.isEmpty());
    EXPECT_FALSE(first.isFavorite);

    DataService::shared().add(entryWith(QStringLiteral("Not kept")));
    // An explicit save must also do nothing while the setting is off.
    keeper->saveNow();
    // A real window closing is the moment everything pending is written.
    auto application = UIApplication::sharedApplication();
    registerResources();
    // An empty handler replaces the quit that would follow the last window closing.
    application->onTerminate = [] {};
    application->requestSceneSessionActivation(nullptr, nullptr, nullptr, nullptr);
    application->releaseScenes();
    ASSERT_EVENTUALLY(QApplication::topLevelWidgets().isEmpty());
    // The whole folder is listed, so a stray side file would fail the test as well as a journal.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(Journal, EmptySavedJournalStartsWithOneNewEntry)
{
    {
        // Opening alone creates the file with no entries in it; the scope closes it before the
        // keeper starts.
        JournalDatabase database(path);
        ASSERT_EQ(database.open(), JournalDatabase::Opening::Opened);
    }
    startKeeper(true);
    ASSERT_EQ(DataService::shared().entries.size(), 1u);
    EXPECT_FALSE(DataService::shared().entries[0].log.has_value());
    waitUntilSaved();
    ASSERT_EVENTUALLY_EQ(readJournal(path), storedOf(DataService::shared().entries));
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
    // The mask drops the file type bits, leaving the permissions: read and write for the owner,
    // nothing for anyone else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// The child: the application started again on the file, with a real window; prints what its
// store and its list show.
TEST(JournalChild, DISABLED_PrintsTheJournalItStartsWith)
{
    // The setting comes before the keeper, and the keeper before the window, so that the list is
    // built from the entries the file gave.
    setKeepingJournal(true);
    JournalKeeper* keeper = JournalKeeper::install(qEnvironmentVariable(journalVariable));
    registerResources();
    auto application = UIApplication::sharedApplication();
    application->onTerminate = [] {};
    application->requestSceneSessionActivation(nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(application->connectedScenes().size(), 1u);
    auto scene = std::dynamic_pointer_cast<UIWindowScene>(application->connectedScenes().front());
    auto split = std::dynamic_pointer_cast<RootSplitViewController>(scene->keyWindow()->rootViewController());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scene->keyWindow()->mainWindow()));
    // The parent picks out lines by the prefixes ROWS and ENTRY and compares them whole, so the
    // format here and in the parent must change together.
    std::printf("ROWS %ld\n", split->primaryListController()->tableView()->numberOfRowsInSection(0));
    for (const StoredEntry& entry : storedOf(DataService::shared().entries))
        std::printf("ENTRY %s\n", entry.describe().c_str());
    // Output to a pipe is buffered in blocks; flushing hands it over before the teardown begins.
    std::fflush(stdout);
    // The windows go while the keeper still exists.
    application->releaseScenes();
    delete keeper;
}

TEST_F(Journal, ComesBackIdenticalAfterARestart)
{
    startKeeper(true);
    DataService::shared().entries = variedJournal();
    post();
    waitUntilSaved();

    QString output;
    // A fatal failure inside runChild only returns from that function; the macro makes it end this
    // test too.
    ASSERT_NO_FATAL_FAILURE(
        runChild(QStringLiteral("JournalChild.DISABLED_PrintsTheJournalItStartsWith"), path, output));

    // The parent's store still holds the six entries it saved, so it serves as the expected
    // result: first "ROWS 6", then one line for each entry in order.
    QStringList expected { QStringLiteral("ROWS %1").arg(DataService::shared().entries.size()) };
    for (const StoredEntry& entry : storedOf(DataService::shared().entries))
        expected << QStringLiteral("ENTRY ") + QString::fromStdString(entry.describe());
    QStringList shown;
    // The child also prints GoogleTest's own progress, which is left out here.
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("ROWS ")) || line.startsWith(QLatin1String("ENTRY ")))
            shown << line;
    }
    EXPECT_EQ(shown, expected);
}

// One change of the store, as its callers make it.
struct ChangeCase {
    const char* name;
    // Runs in the test's body, after SetUp has filled the store, so it may rely on positions in
    // that list.
    std::function<void()> change;
};

void PrintTo(const ChangeCase& change, std::ostream* out)
{
    *out << change.name;
}

class JournalChanges : public JournalTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    void SetUp() override
    {
        startKeeper(true);
        DataService::shared().entries = variedJournal();
        // Together with the six varied entries this makes 606, at positions 0 to 605; "Filler 0"
        // is at position 6. With so many rows, rewriting the whole journal would stand out in the
        // counts.
        for (int i = 0; i < 600; ++i)
            DataService::shared().entries.push_back(entryWith(QStringLiteral("Filler %1").arg(i)));
        post();
        waitUntilSaved();
        // Only after the first save, or its hundreds of inserts would be counted as well.
        countWrites();
    }

    // Triggers in the file count every row written, so a test sees how much a change wrote.
    void countWrites()
    {
        JournalDatabase database(path);
        ASSERT_EQ(database.open(), JournalDatabase::Opening::Opened);
        QSqlQuery query(database.connection());
        ASSERT_TRUE(query.exec(QStringLiteral("CREATE TABLE writes (what TEXT)")));
        for (const char* table : { "entries", "images" }) {
            for (const char* operation : { "INSERT", "UPDATE", "DELETE" }) {
                // Both markers are replaced wherever they occur: images and DELETE give
                // count_images_DELETE, which notes 'images' for each deleted row. The note belongs
                // to the same transaction as the write, so a write rolled back is not counted.
                ASSERT_TRUE(query.exec(QStringLiteral("CREATE TRIGGER count_%1_%2 AFTER %2 ON %1 "
                                                      "BEGIN INSERT INTO writes VALUES ('%1'); END")
                                           .arg(QLatin1String(table), QLatin1String(operation))));
            }
        }
    }

    int writes(const char* table)
    {
        // A separate connection sees only committed rows, so ask once the keeper has nothing
        // pending.
        JournalDatabase database(path);
        EXPECT_EQ(database.open(), JournalDatabase::Opening::Opened);
        QSqlQuery query(database.connection());
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT count(*) FROM writes WHERE what = '%1'")
                                   .arg(QLatin1String(table))));
        return query.next() ? query.value(0).toInt() : -1;
    }
};

TEST_P(JournalChanges, ReachTheFileAndWriteOnlyWhatChanged)
{
    GetParam().change();
    ASSERT_EVENTUALLY(!keeper->hasPendingChanges());
    EXPECT_EQ(readJournal(path), storedOf(DataService::shared().entries));
    // Two rows allow for a removal and its undo: one deletion and one insertion. Three images
    // allow for removing entry 4 with all it has.
    EXPECT_LE(writes("entries"), 2);
    EXPECT_LE(writes("images"), 3);
}

Entry stored(size_t position)
{
    // Gives a copy; editing it changes nothing until it is passed to update().
    return DataService::shared().entries[position];
}

INSTANTIATE_TEST_SUITE_P(Kinds, JournalChanges,
    ::testing::Values(
        ChangeCase { "add", [] { DataService::shared().add(entryWith(QStringLiteral("New"))); } },
        ChangeCase { "editText",
            [] {
                Entry entry = stored(300);
                entry.log = QStringLiteral("Edited");
                DataService::shared().update(entry);
            } },
        ChangeCase { "emptyTheText",
            [] {
                Entry entry = stored(0);
                // A log that is present but null, not an absent one as in entry 1.
                entry.log = QString();
                DataService::shared().update(entry);
            } },
        ChangeCase { "favourite",
            [] {
                Entry entry = stored(599);
                entry.isFavorite = true;
                DataService::shared().update(entry);
            } },
        ChangeCase { "addImage",
            [] {
                Entry entry = stored(4);
                // Goes between the first and second image, so the order of the later ones has to
                // reach the file too.
                entry.images.insert(1, UIImage::imageWithData(encodedImage("PNG", Qt::yellow)));
                DataService::shared().update(entry);
            } },
        ChangeCase { "removeImage",
            [] {
                Entry entry = stored(4);
                // Taking the first image leaves two that each move up one place.
                entry.images.removeAt(0);
                DataService::shared().update(entry);
            } },
        ChangeCase { "removeFirst", [] { DataService::shared().removeEntryAt(0); } },
        ChangeCase { "removeInTheMiddle", [] { DataService::shared().removeEntryAt(400); } },
        ChangeCase { "removeWithImages", [] { DataService::shared().removeEntryAt(4); } },
        ChangeCase { "undoRemoval",
            [] {
                DataService::shared().removeEntryAt(2);
                // Three write delays let the removal reach the file, so the undo has to put back a
                // row that is really gone.
                QTest::qWait(JournalKeeper::writeDelayMilliseconds * 3);
                NSUndoManager::shared().undo();
            } },
        ChangeCase { "redoRemoval",
            [] {
                DataService::shared().removeEntryAt(300);
                // Undone with no wait, so the removal and its return can fall into one write; the
                // redo after the pause then comes as a change of its own.
                NSUndoManager::shared().undo();
                QTest::qWait(JournalKeeper::writeDelayMilliseconds * 3);
                NSUndoManager::shared().redo();
            } }),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(Journal, EveryRemovalAndAnEmptyJournalAreKept)
{
    startKeeper(true);
    DataService::shared().entries = variedJournal();
    post();
    waitUntilSaved();
    while (!DataService::shared().entries.empty())
        DataService::shared().removeEntryAt(0);
    waitUntilSaved();
    // Emptying the journal while running leaves it empty; the single new entry is made only at a
    // start.
    EXPECT_EQ(readJournal(path), std::vector<StoredEntry>());
    // The last two removals come back, newest first: the dated entry, then "Photos" with its three
    // images.
    NSUndoManager::shared().undo();
    NSUndoManager::shared().undo();
    waitUntilSaved();
    EXPECT_EQ(readJournal(path), storedOf(DataService::shared().entries));
    EXPECT_EQ(DataService::shared().entries.size(), 2u);
}

TEST_F(Journal, TypingInAWindowIsWrittenAtOnceWhenTheLastWindowCloses)
{
    startKeeper(true);
    registerResources();
    auto application = UIApplication::sharedApplication();
    // As in the program: the last window closing ends the event loop, and the application quits.
    application->onTerminate = nullptr;
    application->requestSceneSessionActivation(nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(application->connectedScenes().size(), 1u);
    auto scene = std::dynamic_pointer_cast<UIWindowScene>(application->connectedScenes().front());
    QMainWindow* window = scene->keyWindow()->mainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto split = std::dynamic_pointer_cast<RootSplitViewController>(scene->keyWindow()->rootViewController());
    QPlainTextEdit* edit = split->secondaryEditorController()->textView->textEdit();
    // The viewport is the part of the edit that takes mouse events; the click gives it the focus
    // before the keys are sent.
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, edit->viewport()->rect().center());
    QTest::keyClicks(edit, QStringLiteral("Typed"));
    // Drops the test's own reference to the scene before its window closes.
    scene.reset();
    // The editor hands its text to the store as the window closes, just before the quit.
    QTimer::singleShot(0, window, [window] { window->close(); });
    // Returns only when the application quits, so the close queued above has to lead to that.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    ASSERT_EQ(DataService::shared().entries[0].log, QStringLiteral("Typed"));
    // No wait here: the typed text must be in the file by the time the event loop has ended.
    EXPECT_EQ(readJournal(path), storedOf(DataService::shared().entries));
    application->releaseScenes();
}

TEST_F(Journal, TurningTheSettingOnInPreferencesSavesAtOnce)
{
    startKeeper(false);
    DataService::shared().entries = variedJournal();
    post();
    PreferencesWindow* preferences = PreferencesWindow::present();
    // The box carries the preference's key as its object name.
    auto* box = preferences->findChild<QCheckBox*>(QString::fromLatin1(keepJournalPreferenceKey));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("Keep the journal between launches"));
    // The change announced above made no file, as the setting is still off.
    EXPECT_FALSE(QFileInfo::exists(path));
    clickBox(box);
    EXPECT_TRUE(keeper->isKeeping());
    EXPECT_EQ(readJournal(path), storedOf(DataService::shared().entries));
    preferences->close();
}

// The parameter is the answer to the question: true deletes the saved journal, false keeps it.
class TurningOff : public JournalTest, public ::testing::WithParamInterface<bool> { };

TEST_P(TurningOff, AsksBeforeDeletingTheSavedJournal)
{
    const bool deleteFile = GetParam();
    startKeeper(true);
    DataService::shared().add(entryWith(QStringLiteral("Kept")));
    waitUntilSaved();
    PreferencesWindow* preferences = PreferencesWindow::present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preferences));
    auto* box = preferences->findChild<QCheckBox*>(QString::fromLatin1(keepJournalPreferenceKey));
    ASSERT_TRUE(box && box->isChecked());
    clickBox(box);
    ASSERT_EVENTUALLY(messageBox(JournalMessages::deleteQuestionName));
    QMessageBox* question = messageBox(JournalMessages::deleteQuestionName);
    EXPECT_TRUE(QFileInfo::exists(path)) << "deleted before the answer";
    EXPECT_TRUE(question->text().contains(QDir::toNativeSeparators(path)));
    // The dialog's buttons are told apart by object name, not by their visible text.
    auto* button = question->findChild<QPushButton*>(deleteFile ? "delete" : "keep");
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EVENTUALLY(!messageBox(JournalMessages::deleteQuestionName));
    // The file remains exactly when the answer was to keep it.
    EXPECT_EQ(QFileInfo::exists(path), !deleteFile);
    // Nothing more is written once the setting is off.
    DataService::shared().add(entryWith(QStringLiteral("Not kept")));
    keeper->saveNow();
    // The kept file has the starting entry and "Kept"; a third would mean that "Not kept" was
    // written with the setting off.
    if (!deleteFile)
        EXPECT_EQ(readJournal(path).size(), 2u);
    else
        EXPECT_FALSE(QFileInfo::exists(path));
    preferences->close();
}

INSTANTIATE_TEST_SUITE_P(Answers, TurningOff, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) {
        // Bool() supplies false and true, giving tests ending in keep and delete instead of 0 and
        // 1.
        return std::string(info.param ? "delete" : "keep");
    });

} // namespace
