#include "support/QtPrinters.h"
#include "ui/DragMimeData.h"
#include "ui/UIApplication.h"
#include "ui/UIImage.h"
#include "ui_image/ImageSamples.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

const char* const programVariable = "KESTRELPAD_DRAG_COPIES_PROGRAM";

QByteArray samplePhoto()
{
    return ImageSamples::jpegOf(ImageSamples::halves({ 40, 30 }));
}

// The program of DragCopiesTest (this test program started again): a drag asks for the file
// of an image and ends; the program says where the file is, waits for a line on its input and
// quits as the Quit command does.
TEST(DragCopiesProgram, CopiesAnImageThenQuits)
{
    if (qEnvironmentVariableIsEmpty(programVariable))
        GTEST_SKIP() << "started by DragCopiesTest";
    QString copy;
    {
        DragMimeData data({ UIImage::imageWithData(samplePhoto()) });
        const QList<QUrl> urls = data.urls();
        ASSERT_EQ(urls.size(), 1);
        copy = urls.front().toLocalFile();
    }
    std::cout << "copy " << copy.toStdString() << std::endl;
    std::string line;
    std::getline(std::cin, line);
    QTimer::singleShot(0, qApp, [] { UIApplication::sharedApplication()->terminate(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    std::cout << "quit" << std::endl;
}

// The file of a dragged image outlives the drag, for the program that took the drop reads it
// when it likes; the folder of such files goes when the application quits.
TEST(DragCopiesTest, OutliveTheDragAndGoWhenTheApplicationQuits)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    environment.insert(QString::fromLatin1(programVariable), QStringLiteral("1"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=DragCopiesProgram.*") });
    QByteArray said;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            said += program.readAllStandardOutput();
            return said.contains("copy ") && said.indexOf('\n', said.indexOf("copy ")) > 0;
        },
        20'000))
        << said.toStdString();
    const int start = int(said.indexOf("copy ")) + 5;
    const QString copy = QString::fromLocal8Bit(said.mid(start, said.indexOf('\n', start) - start));

    const QString folder = QFileInfo(copy).absolutePath();
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QDir(temporary.path()).absolutePath());
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QLatin1String("kestrelpad-drag-")))
        << folder.toStdString();
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "gone with its drag: " << copy.toStdString();
    EXPECT_EQ(file.readAll(), samplePhoto());
    file.close();

    program.write("\n");
    ASSERT_TRUE(program.waitForFinished(20'000));
    said += program.readAllStandardOutput();
    EXPECT_EQ(program.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("quit")) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
    EXPECT_EQ(
        QDir(temporary.path()).entryList({ QStringLiteral("kestrelpad-drag-*") }), QStringList());
}

} // namespace
