#pragma once

#include <QCoreApplication>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

// The real pointer on the X server, moved by xdotool as a hand moves it, and the other
// programs a drag goes to or comes from (this test program started again in a mode of its own).
namespace PointerDrag {

// xdotool's arguments: to the start, the button down, then in steps to the end, where the
// pointer rests a moment and moves a little, so both sides of the drag see the moves. Without
// `release` the button stays down at the end.
inline QStringList steps(const QPoint& from, const QPoint& to, bool release = true)
{
    const auto number = [](int value) { return QString::number(value); };
    QStringList list { QStringLiteral("mousemove"), number(from.x()), number(from.y()),
        QStringLiteral("mousedown"), QStringLiteral("1") };
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = from + (to - from) * step / 10;
        list << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove")
             << number(at.x()) << number(at.y());
    }
    list << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousemove")
         << number(to.x() + 2) << number(to.y()) << QStringLiteral("sleep")
         << QStringLiteral("0.3");
    if (release)
        list << QStringLiteral("mouseup") << QStringLiteral("1");
    return list;
}

// Lets the button go where the pointer is, after a small move there.
inline QStringList release(const QPoint& at)
{
    return { QStringLiteral("mousemove"), QString::number(at.x() - 2), QString::number(at.y()),
        QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mouseup"),
        QStringLiteral("1") };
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

} // namespace PointerDrag
