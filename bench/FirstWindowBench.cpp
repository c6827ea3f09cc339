#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

// From starting the program to its first painted window, as another process sees it: the
// program is started on the offscreen platform and timed until it writes the line it writes
// once its first window has painted. The application and a minimal Qt Widgets program run by
// turns in one iteration, so both meet the same load; the ratio is the figure to watch.
namespace {

// Milliseconds from the start to the reported first paint; none when the program failed.
std::optional<double> firstPaint(const QString& program, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForStarted(10'000))
        return std::nullopt;
    QByteArray output;
    while (!output.contains("first paint\n")) {
        if (!process.waitForReadyRead(10'000))
            return std::nullopt;
        output += process.readAllStandardOutput();
    }
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    if (!process.waitForFinished(10'000)) {
        process.kill();
        process.waitForFinished();
    }
    return elapsed;
}

void BM_FirstWindow(benchmark::State& state)
{
    // A home of its own, so that no saved state of the user changes what starts.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KESTRELPAD_REPORT_FIRST_PAINT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    double application = 0;
    double minimal = 0;
    for (auto _ : state) {
        const auto applicationTime = firstPaint(QStringLiteral(KESTRELPAD_PROGRAM), environment);
        const auto minimalTime = firstPaint(QStringLiteral(MINIMAL_WINDOW_PROGRAM), environment);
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
