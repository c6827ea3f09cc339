#include "OffscreenBenchmark.h"

#include "model/DataService.h"
#include "resources/Scenes.h"

#include "foundation/NSUndoManager.h"
#include "ui/UIApplication.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowScene.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <functional>
#include <utility>

// One store change timed until every window has painted what it changed: the store's
// notifications, each window's list and editor, and the paints the event loop then delivers.
namespace {

// Counts the paints and update requests the application delivers.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }

    int delivered = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        delivered += event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest;
        return false;
    }
};

// Processes events until a pass delivers no paint; gives the number of paints delivered.
int settle(PaintCounter& counter)
{
    int total = 0;
    for (int pass = 0; pass < 100; ++pass) {
        counter.delivered = 0;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (counter.delivered == 0)
            break;
        total += counter.delivered;
    }
    return total;
}

void fillStore(int64_t count)
{
    auto& entries = DataService::shared().entries;
    entries.clear();
    for (int64_t i = 0; i < count; ++i) {
        Entry entry = Entry::newEntry();
        entry.log = QStringLiteral("Entry %1: a day like any other, written down.").arg(i);
        entry.isFavorite = i % 7 == 0;
        entries.push_back(std::move(entry));
    }
}

// The entries at the top are the visible rows; the editors show the first one.
enum class Change {
    UpdateOffscreen,
    UpdateVisible,
    UpdateShown,
    Add,
    DeleteFirst,
    DeleteMiddle,
    DeleteLast,
    UndoDelete,
};

// Toggles the text of the entry at the position, so that every iteration changes it.
void toggleTextAt(size_t position)
{
    Entry changed = std::as_const(DataService::shared().entries)[position];
    const QString mark = QStringLiteral(" (changed)");
    QString log = changed.log.value_or(QString());
    if (log.endsWith(mark))
        log.chop(mark.size());
    else
        log += mark;
    changed.log = log;
    DataService::shared().update(changed);
}

size_t deletedPosition(Change change, size_t size)
{
    switch (change) {
    case Change::DeleteFirst:
    case Change::UndoDelete:
        return 0;
    case Change::DeleteMiddle:
        return size / 2;
    default:
        return size - 1;
    }
}

// The timed change, and what puts the store back untimed afterwards.
struct Step {
    std::function<void()> change;
    std::function<void()> restore;
};

Step stepFor(Change change)
{
    auto& service = DataService::shared();
    auto& undo = NSUndoManager::shared();
    switch (change) {
    case Change::UpdateOffscreen:
        return { [&] { toggleTextAt(service.entries.size() / 2); }, [] {} };
    case Change::UpdateVisible:
        return { [] { toggleTextAt(2); }, [] {} };
    case Change::UpdateShown:
        return { [] { toggleTextAt(0); }, [] {} };
    case Change::Add:
        return { [&] { service.add(Entry::newEntry()); },
            [&] {
                service.removeEntryAt(qsizetype(service.entries.size()) - 1);
                undo.removeAllActions();
            } };
    case Change::UndoDelete:
        // The delete is untimed; the undo that puts the entry back is timed.
        return { [&] { undo.undo(); }, [&] { service.removeEntryAt(0); } };
    default:
        return { [&, change] {
                    service.removeEntryAt(qsizetype(deletedPosition(change, service.entries.size())));
                },
            [&] { undo.undo(); } };
    }
}

void openWindows(benchmark::State& state, int count)
{
    auto application = UIApplication::sharedApplication();
    application->onTerminate = [] {};
    for (int i = 0; i < count; ++i)
        application->requestSceneSessionActivation(nullptr, nullptr, nullptr, nullptr);
    for (const auto& scene : application->connectedScenes()) {
        auto* windowScene = static_cast<UIWindowScene*>(scene.get());
        if (!waitForExposed(windowScene->keyWindow()->mainWindow()))
            state.SkipWithError("a window did not show");
    }
}

// Arguments: the number of entries, the number of windows.
void BM_ChangePath(benchmark::State& state, Change change)
{
    fillStore(state.range(0));
    openWindows(state, int(state.range(1)));
    PaintCounter counter;
    settle(counter);

    const Step step = stepFor(change);
    if (change == Change::UndoDelete) {
        step.restore();
        settle(counter);
    }
    int paints = 0;
    for (auto _ : state) {
        step.change();
        paints += settle(counter);
        state.PauseTiming();
        step.restore();
        settle(counter);
        state.ResumeTiming();
    }

    state.counters["paints"] = benchmark::Counter(double(paints), benchmark::Counter::kAvgIterations);
    NSUndoManager::shared().removeAllActions();
    UIApplication::sharedApplication()->releaseScenes();
    flushClosedWindows();
    DataService::shared().entries.clear();
}

const bool registered = [] {
    const std::pair<const char*, Change> changes[] = {
        { "UpdateOffscreen", Change::UpdateOffscreen },
        { "UpdateVisible", Change::UpdateVisible },
        { "UpdateShown", Change::UpdateShown },
        { "Add", Change::Add },
        { "DeleteFirst", Change::DeleteFirst },
        { "DeleteMiddle", Change::DeleteMiddle },
        { "DeleteLast", Change::DeleteLast },
        { "UndoDelete", Change::UndoDelete },
    };
    for (const auto& [name, change] : changes) {
        auto* benchmark = benchmark::RegisterBenchmark(name, BM_ChangePath, change);
        benchmark->ArgNames({ "entries", "windows" })->Unit(benchmark::kMillisecond);
        for (int entries : { 10'000, 100'000 })
            for (int windows : { 1, 3, 10 })
                benchmark->Args({ entries, windows });
    }
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
