#include "OffscreenBenchmark.h"

#include "model/DataService.h"
#include "resources/Scenes.h"
#include "storage/JournalDatabase.h"
#include "storage/JournalImageBytes.h"
#include "storage/JournalWriter.h"

#include "ui/UIApplication.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowScene.h"

#include <QBuffer>
#include <QMainWindow>
#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

Entry textEntry(int index)
{
    Entry entry = Entry::newEntry();
    entry.log = QStringLiteral("Entry %1: a day's notes of a few words").arg(index);
    return entry;
}

// A twelve-megapixel JPEG: a gradient, so it stays small on disk while its header is a photo's.
QByteArray photoBytes()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 3000);
    sky.setColorAt(0, QColor(90, 140, 220));
    sky.setColorAt(1, QColor(40, 60, 30));
    painter.fillRect(image.rect(), sky);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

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
        entries.push_back(textEntry(i));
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

// The start with a saved journal of 10,000 entries, 1,000 of them with a 12 MP photo: read as
// the store's first use reads it, then the first window.
void BM_FirstWindowOfASavedJournal(benchmark::State& state)
{
    const QByteArray photo = photoBytes();
    ChunkedList<Entry> entries;
    for (int i = 0; i < 10000; ++i) {
        Entry entry = textEntry(i);
        if (i % 10 == 0)
            entry.images.append(UIImage::imageWithData(photo));
        entries.push_back(entry);
    }
    WrittenJournal journal(entries);
    state.counters["photoBytes"] = double(photo.size());
    const quint64 readsBefore = JournalImageBytes::readCount();
    for (auto _ : state) {
        JournalDatabase database(journal.database.path());
        std::vector<Entry> read;
        std::vector<SavedRow> rows;
        if (database.open() != JournalDatabase::Opening::Opened || !database.read(read, rows)
            || read.size() != 10000)
            state.SkipWithError("read failed");
        DataService::shared().entries = ChunkedList<Entry>(read.begin(), read.end());
        if (!showFirstWindow(state))
            state.SkipWithError("the window did not show");
    }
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
