#pragma once

#include <QPoint>
#include <QProcess>
#include <QStringList>

#include <optional>

// The pointer and the windows as a person and the desktop see them, through xdotool.
namespace X11Pointer {

inline QString number(int value)
{
    return QString::number(value);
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

// The steps of a press at `from`, a move in small steps as a hand makes it (so that both ends
// of a drag see the moves), and a release at `to`, for an xdotool started in the background;
// with `escape`, Escape is pressed before the release.
inline QStringList dragSteps(const QPoint& from, const QPoint& to, bool escape = false)
{
    QStringList steps { QStringLiteral("mousemove"), number(from.x()), number(from.y()),
        QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousedown"),
        QStringLiteral("1") };
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = from + (to - from) * step / 10;
        steps << QStringLiteral("sleep") << QStringLiteral("0.05") << QStringLiteral("mousemove")
              << number(at.x()) << number(at.y());
    }
    steps << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousemove")
          << number(to.x() + 2) << number(to.y()) << QStringLiteral("sleep")
          << QStringLiteral("0.3");
    if (escape)
        steps << QStringLiteral("key") << QStringLiteral("Escape") << QStringLiteral("sleep")
              << QStringLiteral("0.3");
    steps << QStringLiteral("mouseup") << QStringLiteral("1");
    return steps;
}

// The visible top-level windows of the process, as the X server lists them.
inline QStringList visibleWindowsOf(qint64 pid)
{
    const auto found = xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"),
        QStringLiteral("--pid"), QString::number(pid) });
    return found ? found->split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
}

} // namespace X11Pointer
