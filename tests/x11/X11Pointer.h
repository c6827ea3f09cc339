#pragma once

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>

// The real pointer on the X server, moved by xdotool as a hand moves it, the windows as the
// desktop sees them, and the other programs a drag goes to or comes from (this test program
// started again in a mode of its own).
namespace X11Pointer {

inline QString number(int value)
{
    return QString::number(value);
}

// Why the pointer cannot be driven here (no X server, a tool missing), or empty when it can.
inline std::string missingFor(const QStringList& tools = { QStringLiteral("xdotool") })
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return "needs an X server";
    for (const QString& tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return "needs " + tool.toStdString();
    }
    return {};
}

// Runs xdotool to its end; its standard output, or none when it failed.
inline std::optional<QString> xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(20'000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// How a drag made by dragSteps ends.
enum class Ending { release, hold, escapeThenRelease };

// xdotool's arguments: to the start, the button down, then in steps to the end, where the
// pointer rests a moment and moves a little, so both sides of the drag see the moves.
inline QStringList dragSteps(const QPoint& from, const QPoint& to, Ending ending = Ending::release)
{
    QStringList steps { QStringLiteral("mousemove"), number(from.x()), number(from.y()),
        QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousedown"),
        QStringLiteral("1") };
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = from + (to - from) * step / 10;
        steps << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove")
              << number(at.x()) << number(at.y());
    }
    steps << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousemove")
          << number(to.x() + 2) << number(to.y()) << QStringLiteral("sleep")
          << QStringLiteral("0.3");
    if (ending == Ending::escapeThenRelease)
        steps << QStringLiteral("key") << QStringLiteral("Escape") << QStringLiteral("sleep")
              << QStringLiteral("0.3");
    if (ending != Ending::hold)
        steps << QStringLiteral("mouseup") << QStringLiteral("1");
    return steps;
}

// Lets the button go where the pointer is, after a small move there.
inline QStringList release(const QPoint& at)
{
    return { QStringLiteral("mousemove"), number(at.x() - 2), number(at.y()),
        QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mouseup"),
        QStringLiteral("1") };
}

// The visible top-level windows of the process, as the X server lists them.
inline QStringList visibleWindowsOf(qint64 pid)
{
    const auto found = xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"),
        QStringLiteral("--pid"), QString::number(pid) });
    return found ? found->split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
}

// Starts this test program again running only the tests of the filter, with the variables
// added to its environment, and waits until it says "ready".
inline void startCompanion(QProcess& process, const QString& filter,
    const QList<std::pair<QString, QString>>& variables, QByteArray* output)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    process.setProcessEnvironment(environment);
    process.start(
        QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=") + filter });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            *output += process.readAllStandardOutput();
            return output->contains("ready");
        },
        20'000))
        << "the other program said: " << output->toStdString();
}

// Ends a program the test started that is still running.
inline void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished();
}

} // namespace X11Pointer
