#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString dynamicSection(const QString& file)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), { QStringLiteral("--dynamic"), file });
    EXPECT_TRUE(readelf.waitForFinished(10'000)) << file.toStdString();
    EXPECT_EQ(readelf.exitCode(), 0) << file.toStdString();
    return QString::fromLocal8Bit(readelf.readAllStandardOutput());
}

// The program and its modules find their libraries where the system keeps them: no run path,
// whose empty entries would look for every library in the folder the program is started in.
TEST(LibrarySearch, TheProgramAndItsModulesNameNoSearchPath)
{
    const QString modules = QStringLiteral(KESTRELPAD_BUILD_MODULE_DIR);
    const QStringList files { QStringLiteral(KESTRELPAD_PROGRAM),
        modules + QStringLiteral("/kestrelpad-camera.so"),
        modules + QStringLiteral("/kestrelpad-print.so") };
    for (const QString& file : files) {
        const QString section = dynamicSection(file);
        EXPECT_TRUE(section.contains(QStringLiteral("(NEEDED)"))) << file.toStdString();
        EXPECT_FALSE(section.contains(QStringLiteral("RUNPATH"))) << file.toStdString();
        EXPECT_FALSE(section.contains(QStringLiteral("(RPATH)"))) << file.toStdString();
    }
}

} // namespace
