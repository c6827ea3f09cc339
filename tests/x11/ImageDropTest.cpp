#include "editor/EditorTestSupport.h"
#include "ui_image/ImageSamples.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <iostream>

namespace {

const char* const dragFileVariable = "KESTRELPAD_DRAG_FILE";
const QRect sourceGeometry(20, 20, 200, 200);

// The other program of ImageDropTest (this test program started again): a window that drags
// the file named in the environment, as a file manager does, when the button goes down in it.
TEST(DragSourceProgram, DragsItsFileWhenPressed)
{
    const QString file = qEnvironmentVariable(dragFileVariable);
    if (file.isEmpty())
        GTEST_SKIP() << "started by ImageDropTest as the program the file comes from";
    class Source : public QWidget {
    public:
        QString file;
        bool done = false;

    protected:
        void mousePressEvent(QMouseEvent*) override
        {
            auto* drag = new QDrag(this);
            auto* data = new QMimeData;
            data->setUrls({ QUrl::fromLocalFile(file) });
            drag->setMimeData(data);
            const Qt::DropAction action = drag->exec(Qt::CopyAction);
            std::cout << "dropped " << int(action) << std::endl;
            done = true;
        }
    } source;
    source.file = file;
    source.setGeometry(sourceGeometry);
    source.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));
    std::cout << "ready" << std::endl;
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.done; }, 60'000));
}

// A JPEG file dragged through the X server from another program lands in the gallery where
// the pointer lets go.
class ImageDropTest : public EditorTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "needs xdotool";
        EditorTest::SetUp();
    }

    void TearDown() override
    {
        for (QProcess* process : { &source, &pointer }) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
        EditorTest::TearDown();
    }

    QProcess source;
    QProcess pointer;
};

TEST_F(ImageDropTest, AnImageFileFromAnotherProgramLandsInTheGallery)
{
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(
        ImageSamples::writeFile(photo, ImageSamples::jpegOf(ImageSamples::halves({ 64, 48 }))));
    open(makeEntry("e", QStringLiteral("Text"), { makeGradientImage(Qt::red, Qt::blue) }));
    window->mainWindow()->move(300, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->mainWindow()->pos() == QPoint(300, 0); }));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(dragFileVariable), photo);
    source.setProcessEnvironment(environment);
    source.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=DragSourceProgram.*") });
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return source.readAllStandardOutput().contains("ready"); }, 20'000));

    // After the one image, where the drop lands at position 1.
    UICollectionView& gallery = *editor->collectionView;
    const QRectF last = gallery.frameForItemAtIndexPath({ 0, 0 });
    const QPoint target
        = gallery.widget()->mapToGlobal(QPoint(int(last.right()) + 20, int(last.center().y())));
    const QPoint start = sourceGeometry.center();
    const auto number = [](int value) { return QString::number(value); };
    QStringList steps { QStringLiteral("mousemove"), number(start.x()), number(start.y()),
        QStringLiteral("mousedown"), QStringLiteral("1") };
    // The pointer travels in steps, as a hand moves it, so both programs see the drag's moves.
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = start + (target - start) * step / 10;
        steps << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mousemove")
              << number(at.x()) << number(at.y());
    }
    steps << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousemove")
          << number(target.x() + 2) << number(target.y()) << QStringLiteral("sleep")
          << QStringLiteral("0.3") << QStringLiteral("mouseup") << QStringLiteral("1");
    pointer.start(QStringLiteral("xdotool"), steps);
    ASSERT_TRUE(pointer.waitForStarted());

    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->entry()->images.size() == 2; }, 30'000))
        << "the other program said: " << source.readAllStandardOutput().toStdString();
    EXPECT_EQ(editor->entry()->images[1]->pixelSize(), QSize(64, 48));
    EXPECT_EQ(gallery.numberOfItemsInSection(0), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.state() == QProcess::NotRunning; }, 20'000));
    EXPECT_TRUE(source.readAllStandardOutput().contains("dropped 1"));
}

} // namespace
