/*
 * Starts the built program as a child process and examines it from outside, with xdotool to find,
 * move and type into its window and xprop to read its properties. The fixture owns the single
 * process object; a test starts it, finds the window by process id, acts on that window and waits
 * for the exit. A second start needs the first run to have ended. Without the xcb platform or
 * either tool the tests are skipped.
 */
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Gives the tool's trimmed standard output, or an empty string when it cannot start or takes over
// ten seconds. The exit code is not looked at, so callers judge by the output alone.
QString runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The built program on a real X server: the window manager and the task bar read its window
// class and icon from the window's properties, and Control-Q quits it cleanly.
class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        for (const char* tool : { "xdotool", "xprop" })
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << "needs " << tool;
    }

    void TearDown() override
    {
        // A failed assertion leaves a test early with the program still running; it is ended here,
        // before the next test starts its own.
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    // Starts the program and waits for its window; its X11 id, or none.
    QString startAndFindWindow()
    {
        program.start(QStringLiteral(KESTRELPAD_PROGRAM), {});
        if (!program.waitForStarted())
            return {};
        // Searching by this child's process id keeps another running copy's window from being
        // taken for it.
        const QString pid = QString::number(program.processId());
        QString window;
        (void)QTest::qWaitFor(
            [&] {
                // The search prints nothing until a window is visible, hence the polling. With
                // several ids, one on each line, the first is kept. After a timeout the string is
                // still empty, which is what callers check.
                window = runTool(QStringLiteral("xdotool"),
                    { QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                        QStringLiteral("--pid"), pid })
                             .section(QLatin1Char('\n'), 0, 0);
                return !window.isEmpty();
            },
            20000);
        return window;
    }

    // "x,y w×h" as the X server has the window.
    static QString geometryOf(const QString& window)
    {
        const QString shell = runTool(QStringLiteral("xdotool"),
            { QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window });
        QStringList values;
        // The outer loop runs over the keys, so the values come in this order however the tool
        // prints them: X=230, Y=140, WIDTH=1010, HEIGHT=790 become "230,140 1010x790".
        for (const char* key : { "X=", "Y=", "WIDTH=", "HEIGHT=" }) {
            for (const QString& line : shell.split(QLatin1Char('\n'))) {
                if (line.startsWith(QLatin1String(key)))
                    values << line.mid(int(qstrlen(key)));
            }
        }
        // With a value missing, the raw output is returned instead; it matches no expected
        // geometry and shows up in the failure message.
        return values.size() == 4
            ? QStringLiteral("%1,%2 %3x%4").arg(values[0], values[1], values[2], values[3])
            : shell;
    }

    void quitWithControlQ(const QString& window)
    {
        // Both steps go in one xdotool call: the key goes to whichever window has the focus, so
        // the focus must have arrived before it is sent.
        runTool(QStringLiteral("xdotool"),
            { QStringLiteral("windowfocus"), QStringLiteral("--sync"), window,
                QStringLiteral("key"), QStringLiteral("ctrl+q") });
        ASSERT_TRUE(program.waitForFinished(20000)) << "Control-Q did not quit";
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    }

    QProcess program;
};

// The program quits with its window moved and resized by the X server, as a window manager
// does it; started again, its window opens at the same place and size.
TEST_F(DesktopWindow, OpensAgainWhereItWasAfterAQuit)
{
    QString window = startAndFindWindow();
    ASSERT_FALSE(window.isEmpty()) << "no window appeared";
    runTool(QStringLiteral("xdotool"),
        { QStringLiteral("windowmove"), QStringLiteral("--sync"), window, QStringLiteral("230"),
            QStringLiteral("140") });
    runTool(QStringLiteral("xdotool"),
        { QStringLiteral("windowsize"), QStringLiteral("--sync"), window, QStringLiteral("1010"),
            QStringLiteral("790") });
    const QString placed = QStringLiteral("230,140 1010x790");
    // The geometry is polled until it matches, so the quit below happens only once the new place
    // and size are in effect.
    ASSERT_TRUE(QTest::qWaitFor([&] { return geometryOf(window) == placed; }, 10000))
        << geometryOf(window).toStdString();
    quitWithControlQ(window);

    // The new process has its own process id and window, so the earlier window id is of no use
    // here.
    window = startAndFindWindow();
    ASSERT_FALSE(window.isEmpty()) << "no window appeared the second time";
    EXPECT_TRUE(QTest::qWaitFor([&] { return geometryOf(window) == placed; }, 10000))
        << geometryOf(window).toStdString();
    quitWithControlQ(window);
}

TEST_F(DesktopWindow, ShowsItsClassAndIconAndQuitsOnControlQ)
{
    // Started here and not through the helper, so that a program that fails to start and one that
    // shows no window fail at different assertions.
    program.start(QStringLiteral(KESTRELPAD_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    const QString pid = QString::number(program.processId());
    QString window;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            window = runTool(QStringLiteral("xdotool"),
                { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    pid })
                         .section(QLatin1Char('\n'), 0, 0);
            return !window.isEmpty();
        },
        20000))
        << "no window appeared";

    // The length limit must leave room for the icon data: at four bytes a pixel, a 128 pixel image
    // takes 65,536 bytes and a 256 pixel one 262,144. A cut-off listing could hide a size and make
    // the last check below pass for the wrong reason.
    const QString properties = runTool(QStringLiteral("xprop"),
        { QStringLiteral("-id"), window, QStringLiteral("-len"), QStringLiteral("1000000"),
            QStringLiteral("WM_CLASS"), QStringLiteral("_NET_WM_ICON") });
    EXPECT_TRUE(properties.contains(QStringLiteral("WM_CLASS(STRING) = \"kestrelpad\"")))
        << properties.left(300).toStdString();
    // Qt's X11 window offers the icon's sizes up to 128 pixels.
    for (const char* size : { "16 x 16", "48 x 48", "128 x 128" })
        EXPECT_TRUE(properties.contains(QStringLiteral("Icon (%1)").arg(QLatin1String(size))))
            << size;
    EXPECT_FALSE(properties.contains(QStringLiteral("Icon (256 x 256)")));

    runTool(QStringLiteral("xdotool"),
        { QStringLiteral("windowfocus"), QStringLiteral("--sync"), window, QStringLiteral("key"),
            QStringLiteral("ctrl+q") });
    ASSERT_TRUE(program.waitForFinished(20000)) << "Control-Q did not quit";
    // The exit code means something only after a normal exit, so a crash is told apart first.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

} // namespace
