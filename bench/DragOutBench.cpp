#include "BenchPhotos.h"
#include "OffscreenBenchmark.h"

#include "ui/DragMimeData.h"
#include "ui/UIImage.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

using namespace BenchPhotos;

// A twelve-megapixel JPEG dragged out of the gallery into a program that takes only PNG data.
// Measures the GUI thread's time to start the drag and its wait when the program asks for the
// PNG: at once, or after the pointer has travelled for the given milliseconds.
void BM_PhotoDraggedOutAsPng(benchmark::State& state)
{
    if (!ensurePhotos()) {
        state.SkipWithError("the photos could not be generated");
        return;
    }
    const auto photo = UIImage::imageWithContentsOfFile(photoPath(0));
    double startMs = 0;
    double waitMs = 0;
    qsizetype bytes = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        DragMimeData data({ photo });
        startMs = timer.nsecsElapsed() / 1e6;
        QThread::msleep(unsigned(state.range(0)));
        timer.restart();
        bytes = data.data(QStringLiteral("image/png")).size();
        waitMs = timer.nsecsElapsed() / 1e6;
    }
    state.counters["dragStartMs"] = startMs;
    state.counters["pngWaitMs"] = waitMs;
    state.counters["pngMB"] = bytes / 1e6;
}

} // namespace

BENCHMARK(BM_PhotoDraggedOutAsPng)
    ->Arg(0)
    ->Arg(1500)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchPhotos::runPhotoBenchmarks(argc, argv);
}
