#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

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

} // namespace ProcessStart
