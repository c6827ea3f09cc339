#include "ProcessStart.h"

#include <QTemporaryDir>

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
    const QString program = QStringLiteral(KESTRELPAD_PROGRAM);
    const QString minimal = QStringLiteral(MINIMAL_WINDOW_PROGRAM);
    ProcessStart::timeByTurns(state, { program, environment }, { minimal, environment }, "minimal");
}

} // namespace

BENCHMARK(BM_FirstWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    return ProcessStart::runBenchmarks(argc, argv);
}
