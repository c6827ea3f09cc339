#include "OffscreenBenchmark.h"

#include "model/DataService.h"
#include "resources/Scenes.h"

#include "ui/UIApplication.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowScene.h"

#include <QApplication>
#include <QMainWindow>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

// From nothing to the first window on screen: the scene connects, its storyboard builds the
// split view, list and editor, and the window shows with its first entry selected.
void BM_FirstWindowShown(benchmark::State& state)
{
    auto application = UIApplication::sharedApplication();
    application->onTerminate = [] {};
    for (auto _ : state) {
        DataService::shared().entries = { Entry::newEntry() };
        application->requestSceneSessionActivation(nullptr, nullptr, nullptr, nullptr);
        auto* scene = static_cast<UIWindowScene*>(application->connectedScenes().back().get());
        if (!waitForExposed(scene->keyWindow()->mainWindow()))
            state.SkipWithError("the window did not show");
        state.PauseTiming();
        application->releaseScenes();
        flushClosedWindows();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_FirstWindowShown)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
