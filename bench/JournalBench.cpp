#include "OffscreenBenchmark.h"
#include "SavedJournal.h"

#include "model/DataService.h"
#include "resources/Scenes.h"
#include "storage/JournalDatabase.h"
#include "storage/JournalImageBytes.h"
#include "storage/JournalWriter.h"

#include "ui/UIApplication.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowScene.h"

#include <QMainWindow>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A journal written to a file, with what the writer needs for the next change.
struct WrittenJournal {
    QTemporaryDir folder;
    JournalDatabase database { folder.filePath(QStringLiteral("journal.sqlite")) };
    ChunkedList<Entry> saved;
    ChunkedList<SavedRow> rows;

    explicit WrittenJournal(const ChunkedList<Entry>& entries)
    {
        if (database.open() != JournalDatabase::Opening::Opened
            || !JournalWriter::write(database.connection(), {}, rows, entries))
            std::abort();
        saved = entries;
    }
};

// One edited entry in a journal of 100,000: what the keeper writes for one update.
void BM_WriteOneUpdateOf100000(benchmark::State& state)
{
    ChunkedList<Entry> entries;
    for (int i = 0; i < 100000; ++i)
        entries.push_back(SavedJournal::textEntry(i));
    WrittenJournal journal(entries);
    std::mt19937 random(7);
    int edit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ChunkedList<Entry> now = journal.saved;
        const size_t position = random() % now.size();
        Entry changed = now[position];
        changed.log = QStringLiteral("Edited %1").arg(++edit);
        now[position] = changed;
        state.ResumeTiming();
        if (!JournalWriter::write(journal.database.connection(), journal.saved, journal.rows, now))
            state.SkipWithError("write failed");
        journal.saved = now;
    }
}
BENCHMARK(BM_WriteOneUpdateOf100000)->Unit(benchmark::kMillisecond)->Iterations(200);

// Shows the first window on the store as it is and closes it again.
bool showFirstWindow(benchmark::State& state)
{
    auto application = UIApplication::sharedApplication();
    application->onTerminate = [] {};
    application->requestSceneSessionActivation(nullptr, nullptr, nullptr, nullptr);
    auto* scene = static_cast<UIWindowScene*>(application->connectedScenes().back().get());
    const bool shown = waitForExposed(scene->keyWindow()->mainWindow());
    state.PauseTiming();
    application->releaseScenes();
    flushClosedWindows();
    state.ResumeTiming();
    return shown;
}

// The start without a journal: one new entry, then the first window.
void BM_FirstWindowOfANewJournal(benchmark::State& state)
{
    for (auto _ : state) {
        DataService::shared().entries = { Entry::newEntry() };
        if (!showFirstWindow(state))
            state.SkipWithError("the window did not show");
    }
}
BENCHMARK(BM_FirstWindowOfANewJournal)->Unit(benchmark::kMillisecond);

// The saved entries, read through a connection of their own as the store's first use reads
// them; none when the file cannot be read.
ChunkedList<Entry> readSaved(const QString& path)
{
    JournalDatabase database(path);
    ChunkedList<Entry> entries;
    ChunkedList<SavedRow> rows;
    if (database.open() != JournalDatabase::Opening::Opened || !database.read(entries, rows))
        return {};
    return entries;
}

// Reading a saved journal of 10,000 text entries.
void BM_ReadSavedJournal(benchmark::State& state)
{
    ChunkedList<Entry> entries;
    for (int i = 0; i < 10000; ++i)
        entries.push_back(SavedJournal::textEntry(i));
    WrittenJournal journal(entries);
    for (auto _ : state) {
        if (readSaved(journal.database.path()).size() != 10000)
            state.SkipWithError("read failed");
    }
}
BENCHMARK(BM_ReadSavedJournal)->Unit(benchmark::kMillisecond);

// The start with a saved journal of 10,000 entries, 1,000 of them with a 12 MP photo: read as
// the store's first use reads it, then the first window.
void BM_FirstWindowOfASavedJournal(benchmark::State& state)
{
    const QByteArray photo = SavedJournal::photoBytes();
    WrittenJournal journal(SavedJournal::tenThousandWithPhotos(photo));
    state.counters["photoBytes"] = double(photo.size());
    const quint64 readsBefore = JournalImageBytes::readCount();
    double readMilliseconds = 0;
    for (auto _ : state) {
        QElapsedTimer reading;
        reading.start();
        DataService::shared().entries = readSaved(journal.database.path());
        if (DataService::shared().entries.size() != 10000)
            state.SkipWithError("read failed");
        readMilliseconds += double(reading.nsecsElapsed()) / 1e6;
        if (!showFirstWindow(state))
            state.SkipWithError("the window did not show");
    }
    state.counters["readMs"] = readMilliseconds / double(state.iterations());
    // Image rows whose bytes were read, per start: only those the first window draws.
    state.counters["imageRowsRead"]
        = double(JournalImageBytes::readCount() - readsBefore) / double(state.iterations());
}
BENCHMARK(BM_FirstWindowOfASavedJournal)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
