#include "JournalTestSupport.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>

#include "foundation/NSUndoManager.h"

#include <cstdio>

namespace {

const char* const pathVariable = "KESTRELPAD_CRASH_JOURNAL";
const char* const stepVariable = "KESTRELPAD_CRASH_STEP";

const QByteArray& imageBytes()
{
    static const QByteArray bytes = encodedImage("PNG", Qt::magenta, { 4, 4 });
    return bytes;
}

// Step k of an endless, fixed sequence of changes: adds (texts absent, empty or written,
// favourites, images), edits and removals. Gives the position it acts on.
enum class Kind { add, edit, remove };

Kind kindOf(int step, size_t size)
{
    const int kind = step % 5;
    if (kind == 3 && size > 0)
        return Kind::edit;
    if (kind == 4 && size > 2)
        return Kind::remove;
    return Kind::add;
}

StoredEntry addedAt(int step)
{
    StoredEntry entry { QStringLiteral("e%1").arg(step), step + 0.5, std::nullopt, step % 4 == 0, {} };
    if (step % 3 == 1)
        entry.log = QStringLiteral("");
    else if (step % 3 == 2)
        entry.log = QStringLiteral("text %1").arg(step);
    if (step % 7 == 0)
        entry.images.emplace_back("png", imageBytes());
    return entry;
}

Entry entryOf(const StoredEntry& stored)
{
    Entry entry { stored.id, NSDate { stored.date }, stored.log, {}, stored.isFavorite };
    for (qsizetype i = 0; i < qsizetype(stored.images.size()); ++i)
        entry.images.append(UIImage::imageWithData(imageBytes()));
    return entry;
}

void simulate(std::vector<StoredEntry>& state, int step)
{
    switch (kindOf(step, state.size())) {
    case Kind::add:
        state.push_back(addedAt(step));
        break;
    case Kind::edit: {
        StoredEntry& entry = state[size_t(step * 3) % state.size()];
        entry.log = QStringLiteral("edit %1").arg(step);
        entry.isFavorite = !entry.isFavorite;
        break;
    }
    case Kind::remove:
        state.erase(state.begin() + long(size_t(step * 7) % state.size()));
        break;
    }
}

// The same step through the store, as the application's callers make it.
void perform(int step)
{
    DataService& store = DataService::shared();
    switch (kindOf(step, store.entries.size())) {
    case Kind::add:
        store.add(entryOf(addedAt(step)));
        break;
    case Kind::edit: {
        Entry entry = store.entries[size_t(step * 3) % store.entries.size()];
        entry.log = QStringLiteral("edit %1").arg(step);
        entry.isFavorite = !entry.isFavorite;
        store.update(entry);
        break;
    }
    case Kind::remove:
        // Removed, put back and removed again: the undo history's writes in between.
        store.removeEntryAt(qsizetype(size_t(step * 7) % store.entries.size()));
        NSUndoManager::shared().undo();
        NSUndoManager::shared().redo();
        break;
    }
}

// The child: goes on from the step the journal is at, changing the store until it is killed.
TEST(JournalCrashChild, DISABLED_ChangesTheJournalUntilKilled)
{
    setKeepingJournal(true);
    JournalKeeper::install(qEnvironmentVariable(pathVariable));
    int step = qEnvironmentVariableIntValue(stepVariable);
    ASSERT_GT(DataService::shared().entries.size(), 0u);
    std::printf("READY\n");
    std::fflush(stdout);
    for (;;) {
        perform(++step);
        QTest::qWait(int(QRandomGenerator::global()->bounded(3)));
    }
}

// What the file holds after a kill, with the check of its pages; none when unusable.
std::optional<std::vector<StoredEntry>> reopen(const QString& path, std::string& problem)
{
    JournalDatabase database(path);
    if (database.open() != JournalDatabase::Opening::Opened) {
        problem = "cannot open";
        return std::nullopt;
    }
    QSqlQuery check(database.connection());
    if (!check.exec(QStringLiteral("PRAGMA integrity_check")) || !check.next()
        || check.value(0).toString() != QLatin1String("ok")) {
        problem = "integrity check: " + check.value(0).toString().toStdString();
        return std::nullopt;
    }
    ChunkedList<Entry> entries;
    ChunkedList<SavedRow> rows;
    if (!database.read(entries, rows)) {
        problem = "cannot read";
        return std::nullopt;
    }
    return storedOf(entries);
}

TEST_F(JournalTest, KilledAtAnyMomentTheFileHoldsAPrefixOfTheChanges)
{
    const int rounds = qEnvironmentVariableIsSet("KESTRELPAD_CRASH_ROUNDS")
        ? qEnvironmentVariableIntValue("KESTRELPAD_CRASH_ROUNDS")
        : 200;
    // The journal begins with one known entry, so every state is one of the sequence's.
    std::vector<StoredEntry> state { addedAt(0) };
    int step = 0;
    {
        setKeepingJournal(true);
        keeper = JournalKeeper::install(path);
        DataService::shared().entries = { entryOf(addedAt(0)) };
        keeper->saveNow();
        delete keeper;
        keeper = nullptr;
    }
    int progressed = 0;
    for (int round = 0; round < rounds; ++round) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(pathVariable), path);
        environment.insert(QString::fromLatin1(stepVariable), QString::number(step));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=JournalCrashChild.*"),
                QStringLiteral("--gtest_also_run_disabled_tests") });
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return child.readAllStandardOutput().contains("READY")
                                                 || child.state() == QProcess::NotRunning; },
            20000));
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
        QTest::qWait(int(QRandomGenerator::global()->bounded(250)));
        child.kill(); // SIGKILL
        ASSERT_TRUE(child.waitForFinished(10000));

        std::string problem;
        const auto reopened = reopen(path, problem);
        ASSERT_TRUE(reopened) << "round " << round << ": " << problem;
        // The file holds the changes up to some step at or after the last one seen.
        std::vector<StoredEntry> candidate = state;
        int candidateStep = step;
        while (candidate != *reopened && candidateStep < step + 100000)
            simulate(candidate, ++candidateStep);
        ASSERT_EQ(candidate, *reopened) << "round " << round << ": no prefix of the changes";
        progressed += candidateStep > step;
        state = std::move(candidate);
        step = candidateStep;
    }
    // On a loaded machine a child is often killed before its first write; a quarter of the
    // rounds with progress still kills it in the middle of many writes.
    EXPECT_GT(progressed, rounds / 4) << "the children wrote too little to test anything";
    std::printf("%d rounds, %d steps\n", rounds, step);
}

} // namespace
