/*
 * Measures one store update while several windows list the store, from the call to update until it
 * returns. fillStore runs before the windows open, so they start with every entry in their lists;
 * the loop then flips one entry's flag through DataService::update. The store is shared by the
 * whole process, so each run releases its windows and empties the store at the end, and the next
 * size starts afresh.
 */
#include "OffscreenBenchmark.h"

#include "list/MainTableViewController.h"
#include "model/DataService.h"
#include "resources/Scenes.h"
#include "split/RootSplitViewController.h"

#include "ui/UIApplication.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowScene.h"

#include <QApplication>
#include <QMainWindow>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

constexpr int windowCount = 3;

void fillStore(int64_t count)
{
    auto& entries = DataService::shared().entries;
    entries.clear();
    entries.reserve(size_t(count));
    for (int64_t i = 0; i < count; ++i) {
        Entry entry = Entry::newEntry();
        entry.log = QStringLiteral("Entry %1: a day like any other, written down.").arg(i);
        entry.isFavorite = i % 7 == 0;
        entries.push_back(std::move(entry));
    }
}

// Three real windows on the store, each listing every entry; one update of one entry makes
// every window rebuild its list from the store before update returns.
void BM_UpdateWithThreeWindows(benchmark::State& state)
{
    fillStore(state.range(0));
    auto application = UIApplication::sharedApplication();
    application->onTerminate = [] {};
    for (int i = 0; i < windowCount; ++i)
        application->requestSceneSessionActivation(nullptr, nullptr, nullptr, nullptr);
    for (const auto& scene : application->connectedScenes()) {
        auto* windowScene = static_cast<UIWindowScene*>(scene.get());
        if (!waitForExposed(windowScene->keyWindow()->mainWindow()))
            state.SkipWithError("a window did not show");
    }
    // Handles events left over from showing the windows before the timing begins.
    QCoreApplication::processEvents();

    auto& entries = DataService::shared().entries;
    const size_t middle = entries.size() / 2;
    for (auto _ : state) {
        // A copy is changed, so the store's own entry still has the old flag when update receives
        // the new one.
        Entry changed = entries[middle];
        changed.isFavorite = !changed.isFavorite;
        DataService::shared().update(changed);
    }

    state.counters["entries"] = double(entries.size());
    state.counters["windows"] = double(application->connectedScenes().size());
    // The counters are read before this, while the windows and entries are still there to count.
    application->releaseScenes();
    flushClosedWindows();
    entries.clear();
    entries.shrink_to_fit();
}

} // namespace

BENCHMARK(BM_UpdateWithThreeWindows)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
