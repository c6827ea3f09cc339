#include "ProcessStart.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// From starting the program to its first painted window, as another process sees it: the
// program is started on the offscreen platform and timed until it writes the line it writes
// once its first window has painted. The application and a minimal Qt Widgets program run by
// turns in one iteration, so both meet the same load; the ratio is the figure to watch.
namespace {

void BM_FirstWindow(benchmark::State& state)
{
    // A home of its own, so that no saved state of the user changes what starts.
    QTemporaryDir home;
    const QProcessEnvironment environment = ProcessStart::environmentWithHome(home.path());
    double application = 0;
    double minimal = 0;
    for (auto _ : state) {
        const auto applicationTime
            = ProcessStart::firstPaint(QStringLiteral(KESTRELPAD_PROGRAM), environment);
        const auto minimalTime
            = ProcessStart::firstPaint(QStringLiteral(MINIMAL_WINDOW_PROGRAM), environment);
        if (!applicationTime || !minimalTime) {
            state.SkipWithError("a program did not report its first paint");
            return;
        }
        state.SetIterationTime(*applicationTime / 1e3);
        application += *applicationTime;
        minimal += *minimalTime;
    }
    const double iterations = double(state.iterations());
    state.counters["minimal_ms"] = minimal / iterations;
    state.counters["ratio"] = application / minimal;
}

} // namespace

BENCHMARK(BM_FirstWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
