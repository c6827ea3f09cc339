#include "X11Pointer.h"
#include "editor/EditorTestSupport.h"
#include "ui_image/ImageSamples.h"

#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <iostream>

#include <unistd.h>

namespace {

const char* const dragFileVariable = "KESTRELPAD_DRAG_FILE";
const char* const dragPngVariable = "KESTRELPAD_DRAG_PNG";
const QRect sourceGeometry(20, 20, 200, 200);

// The other program of ImageDropTest (this test program started again): a window that drags
// the file named in the environment, as a file manager does, when the button goes down in it;
// or only the bytes of the PNG file named, as an image editor drags a picture.
TEST(DragSourceProgram, DragsItsFileWhenPressed)
{
    const QString file = qEnvironmentVariable(dragFileVariable);
    const QString png = qEnvironmentVariable(dragPngVariable);
    if (file.isEmpty() && png.isEmpty())
        GTEST_SKIP() << "started by ImageDropTest as the program the file comes from";
    class Source : public QWidget {
    public:
        QString file;
        QByteArray png;
        bool done = false;

    protected:
        void mousePressEvent(QMouseEvent*) override
        {
            auto* drag = new QDrag(this);
            auto* data = new QMimeData;
            if (png.isEmpty())
                data->setUrls({ QUrl::fromLocalFile(file) });
            else
                data->setData(QStringLiteral("image/png"), png);
            drag->setMimeData(data);
            const Qt::DropAction action = drag->exec(Qt::CopyAction);
            std::cout << "dropped " << int(action) << std::endl;
            done = true;
        }
    } source;
    source.file = file;
    if (!png.isEmpty()) {
        QFile bytes(png);
        ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
        source.png = bytes.readAll();
    }
    source.setGeometry(sourceGeometry);
    source.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));
    std::cout << "ready" << std::endl;
    EXPECT_TRUE(QTest::qWaitFor([&] { return source.done; }, 60'000));
    // As any program it stays after its drag, since the target may read the data after the
    // drop, until its input closes.
    bool closed = false;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char byte;
        closed = ::read(STDIN_FILENO, &byte, 1) <= 0;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 60'000));
}

// A JPEG file, or PNG bytes, dragged through the X server from another program land in the
// gallery where the pointer lets go.
class ImageDropTest : public EditorTest {
protected:
    void SetUp() override
    {
        if (const std::string missing = X11Pointer::missingFor(); !missing.empty())
            GTEST_SKIP() << missing;
        EditorTest::SetUp();
    }

    void TearDown() override
    {
        for (QProcess* process : { &source, &pointer })
            X11Pointer::stop(*process);
        EditorTest::TearDown();
    }

    // Opens an entry of one image, has the other program drag what the variable names and
    // carries it by the real pointer into the gallery after that image, where the drop lands
    // at position 1; returns once the gallery holds two images.
    void dragFromTheOtherProgram(const char* variable, const QString& value)
    {
        open(makeEntry("e", QStringLiteral("Text"), { makeGradientImage(Qt::red, Qt::blue) }));
        window->mainWindow()->move(300, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->mainWindow()->pos() == QPoint(300, 0); }));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(variable), value);
        source.setProcessEnvironment(environment);
        source.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=DragSourceProgram.*") });
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return source.readAllStandardOutput().contains("ready"); }, 20'000));

        UICollectionView& gallery = *editor->collectionView;
        const QRectF last = gallery.frameForItemAtIndexPath({ 0, 0 });
        const QPoint target
            = gallery.widget()->mapToGlobal(QPoint(int(last.right()) + 20, int(last.center().y())));
        // The pointer travels in steps, as a hand moves it, so both programs see the drag's
        // moves.
        pointer.start(
            QStringLiteral("xdotool"), X11Pointer::dragSteps(sourceGeometry.center(), target));
        ASSERT_TRUE(pointer.waitForStarted());

        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->entry()->images.size() == 2; }, 30'000))
            << "the other program said: " << source.readAllStandardOutput().toStdString();
        source.closeWriteChannel();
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
    ASSERT_NO_FATAL_FAILURE(dragFromTheOtherProgram(dragFileVariable, photo));
    EXPECT_EQ(editor->entry()->images[1]->pixelSize(), QSize(64, 48));
    EXPECT_EQ(editor->collectionView->numberOfItemsInSection(0), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.state() == QProcess::NotRunning; }, 20'000));
    EXPECT_TRUE(source.readAllStandardOutput().contains("dropped 1"));
}

// An image editor drags the picture itself, PNG bytes with no file: the gallery keeps them as
// they came.
TEST_F(ImageDropTest, PngBytesFromAnotherProgramLandInTheGallery)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("picture.png"));
    const QByteArray png = ImageSamples::pngOf(ImageSamples::halves({ 56, 40 }));
    ASSERT_TRUE(ImageSamples::writeFile(picture, png));
    ASSERT_NO_FATAL_FAILURE(dragFromTheOtherProgram(dragPngVariable, picture));
    const UIImagePtr dropped = editor->entry()->images[1];
    EXPECT_EQ(dropped->pixelSize(), QSize(56, 40));
    EXPECT_EQ(dropped->format(), "png");
    EXPECT_EQ(dropped->encodedData(), png);
    EXPECT_EQ(editor->collectionView->numberOfItemsInSection(0), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.state() == QProcess::NotRunning; }, 20'000));
    EXPECT_TRUE(source.readAllStandardOutput().contains("dropped 1"));
}

} // namespace
