#include "FirstPaintProgram.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Asked through the environment, the program says when its first window has painted and quits
// by itself: the start-up benchmark times it to that line.
TEST(FirstPaintReport, PrintsOneLineAfterTheFirstPaintAndQuits)
{
    FirstPaintProgram program;
    ASSERT_TRUE(program.run()) << "the program did not quit after its first paint";
    EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process.exitCode(), 0);
    EXPECT_EQ(program.process.readAllStandardOutput(), QByteArray("first paint\n"));
}

// Looking an image file's format up loads every image format plugin; nothing the first window
// shows needs one. The dynamic loader names each library it loads on standard error.
TEST(FirstPaintReport, TheFirstWindowPaintsWithoutAnImageFormatPlugin)
{
    QProcessEnvironment loaderReport;
    loaderReport.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    FirstPaintProgram program(loaderReport);
    ASSERT_TRUE(program.run());
    const QStringList lines = QString::fromLocal8Bit(program.process.readAllStandardError())
                                  .split(QLatin1Char('\n'));
    ASSERT_FALSE(lines.filter(QStringLiteral("platforms/libqoffscreen")).isEmpty())
        << "the loader's report names the platform plugin";
    EXPECT_EQ(lines.filter(QStringLiteral("/imageformats/")).join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace
