#include "ProcessStart.h"

#include <QTemporaryDir>

// From starting the program to its first painted window, as another process sees it: the
// program is started and timed until it writes the line it writes once its first window has
// painted. The application and a minimal Qt Widgets program run by turns in one iteration, so
// both meet the same load; the ratio is the figure to watch. Offscreen measures the program's
// own work; on an X server (run under `xvfb-run -a`) the window also goes through the server,
// with its title, icon and cursors, as on a desktop.
namespace {

void timeFirstWindows(benchmark::State& state, QProcessEnvironment environment)
{
    const QString program = QStringLiteral(KESTRELPAD_PROGRAM);
    const QString minimal = QStringLiteral(MINIMAL_WINDOW_PROGRAM);
    ProcessStart::timeByTurns(state, { program, environment }, { minimal, environment }, "minimal");
}

void BM_FirstWindow(benchmark::State& state)
{
    // A home of its own, so that no saved state of the user changes what starts.
    QTemporaryDir home;
    timeFirstWindows(state, ProcessStart::environmentWithHome(home.path()));
}

void BM_FirstWindowOnX(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X server: run the benchmark under xvfb-run -a");
        return;
    }
    QTemporaryDir home;
    QProcessEnvironment environment = ProcessStart::environmentWithHome(home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    timeFirstWindows(state, environment);
}

} // namespace

BENCHMARK(BM_FirstWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstWindowOnX)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    return ProcessStart::runBenchmarks(argc, argv);
}
