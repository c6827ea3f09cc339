#pragma once

#include "RunBenchmarks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

// Starting a program as another process sees it: from the start to the line the program
// writes once its first window has painted (KESTRELPAD_REPORT_FIRST_PAINT), on the offscreen
// platform, with every folder of the user's in a home given to it.
namespace ProcessStart {

inline QProcessEnvironment environmentWithHome(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KESTRELPAD_REPORT_FIRST_PAINT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    return environment;
}

// Milliseconds from the start to the reported first paint; none when the program failed.
inline std::optional<double> firstPaint(
    const QString& program, const QProcessEnvironment& environment)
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

// A program started with an environment of its own.
struct Start {
    QString program;
    QProcessEnvironment environment;
};

// Starts the two by turns in every iteration, so both meet the same load: the iteration's time
// is the first's; the second's mean is the counter "<name>_ms", and "ratio" is first to second.
inline void timeByTurns(
    benchmark::State& state, const Start& first, const Start& second, const std::string& name)
{
    double firstTotal = 0;
    double secondTotal = 0;
    for (auto _ : state) {
        const auto firstTime = firstPaint(first.program, first.environment);
        const auto secondTime = firstPaint(second.program, second.environment);
        if (!firstTime || !secondTime) {
            state.SkipWithError("a program did not report its first paint");
            return;
        }
        state.SetIterationTime(*firstTime / 1e3);
        firstTotal += *firstTime;
        secondTotal += *secondTime;
    }
    state.counters[name + "_ms"] = secondTotal / double(state.iterations());
    state.counters["ratio"] = firstTotal / secondTotal;
}

// The benchmarks' main: the programs timed are other processes, so a core application will do.
inline int runBenchmarks(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}

} // namespace ProcessStart
