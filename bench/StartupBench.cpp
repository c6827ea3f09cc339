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

// Offscreen windows are exposed from the event loop.
bool waitForExposed(QWidget* window)
{
    for (int round = 0; round < 1000; ++round) {
        if (window->windowHandle() && window->windowHandle()->isExposed())
            return true;
        QCoreApplication::processEvents();
    }
    return false;
}

void flushClosedWindows()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApplication(argc, argv);
    registerResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
