#include "X11Pointer.h"
#include "editor/EditorTestSupport.h"
#include "ui_image/ImageSamples.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <iostream>

inline void PrintTo(const NSIndexPath& path, std::ostream* out)
{
    *out << "[" << path.section << ", " << path.row << "]";
}

namespace {

const char* const dropFolderVariable = "KESTRELPAD_DROP_FOLDER";
const QRect targetGeometry(20, 20, 240, 240);

// The other program of GalleryDragTest (this test program started again): a window that takes
// a dropped image as file managers and image editors do. It copies the file of the first URL
// into the folder named in the environment ("from-url.jpg") and keeps the bytes of the first
// image type offered beside it ("from-data.jpeg").
TEST(DropTargetProgram, KeepsWhatIsDropped)
{
    const QString folder = qEnvironmentVariable(dropFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "started by GalleryDragTest as the program images are dragged to";
    class Target : public QWidget {
    public:
        QDir folder;
        bool done = false;

    protected:
        static QString imageType(const QMimeData* data)
        {
            for (const QString& format : data->formats()) {
                if (format.startsWith(QLatin1String("image/")))
                    return format;
            }
            return {};
        }
        void dragEnterEvent(QDragEnterEvent* event) override
        {
            if (event->mimeData()->hasUrls() || !imageType(event->mimeData()).isEmpty())
                event->acceptProposedAction();
        }
        void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
        void dropEvent(QDropEvent* event) override
        {
            const QMimeData* data = event->mimeData();
            QStringList kept;
            const QList<QUrl> urls = data->urls();
            if (!urls.isEmpty() && urls.front().isLocalFile()) {
                const QString file = urls.front().toLocalFile();
                const QString copy
                    = folder.filePath(QStringLiteral("from-url.") + QFileInfo(file).suffix());
                if (QFile::copy(file, copy))
                    kept << copy;
            }
            if (const QString type = imageType(data); !type.isEmpty()) {
                QFile bytes(folder.filePath(QStringLiteral("from-data.") + type.mid(6)));
                if (bytes.open(QIODevice::WriteOnly) && bytes.write(data->data(type)) > 0)
                    kept << bytes.fileName();
            }
            event->setDropAction(Qt::CopyAction);
            event->accept();
            std::cout << "received " << kept.join(QLatin1Char(' ')).toStdString() << std::endl;
            done = true;
        }
    } target;
    target.folder = QDir(folder);
    target.setAcceptDrops(true);
    target.setGeometry(targetGeometry);
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    std::cout << "ready" << std::endl;
    EXPECT_TRUE(QTest::qWaitFor([&] { return target.done; }, 60'000));
}

// Images dragged by the real pointer on an X server: moved inside the gallery, also when the
// gallery has to scroll there by itself, and dragged out into another program.
class GalleryDragTest : public EditorTest {
protected:
    void SetUp() override
    {
        if (const std::string missing = X11Pointer::missingFor(); !missing.empty())
            GTEST_SKIP() << missing;
        EditorTest::SetUp();
    }

    void TearDown() override
    {
        for (QProcess* process : { &other, &pointer, &release })
            X11Pointer::stop(*process);
        EditorTest::TearDown();
    }

    // The window away from the other program's, at the top of the screen.
    void openWith(QList<UIImagePtr> images)
    {
        originals = images;
        open(makeEntry("e", QStringLiteral("Text"), std::move(images)));
        window->mainWindow()->move(300, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->mainWindow()->pos() == QPoint(300, 0); }));
    }

    UICollectionView& gallery() const { return *editor->collectionView; }
    QWidget* viewport() const
    {
        return static_cast<QAbstractScrollArea*>(gallery().widget())->viewport();
    }
    // The item's centre on the screen, as the gallery shows it now.
    QPoint onScreen(long item) const
    {
        const QPointF center
            = gallery().frameForItemAtIndexPath({ 0, item }).center() - gallery().contentOffset();
        return viewport()->mapToGlobal(center.toPoint());
    }

    // The entry's images by the original each shows ("A", "B", ...), a copy counting as its
    // original.
    std::string order() const
    {
        std::string names;
        for (const UIImagePtr& image : editor->entry()->images) {
            const auto found
                = std::find_if(originals.begin(), originals.end(), [&](const UIImagePtr& original) {
                      return original->encodedData() == image->encodedData();
                  });
            names += found == originals.end() ? '?' : char('A' + (found - originals.begin()));
        }
        return names;
    }

    void movePointer(QProcess& process, const QStringList& steps)
    {
        process.start(QStringLiteral("xdotool"), steps);
        ASSERT_TRUE(process.waitForStarted());
    }

    QList<UIImagePtr> originals;
    QProcess other;
    QProcess pointer;
    QProcess release;
};

TEST_F(GalleryDragTest, DraggingTheFirstImagePastTheSecondSwapsThem)
{
    openWith({ makeGradientImage(Qt::red, Qt::blue), makeGradientImage(Qt::green, Qt::yellow) });
    const QRectF second = gallery().frameForItemAtIndexPath({ 0, 1 });
    const QPoint behind
        = viewport()->mapToGlobal(QPoint(int(second.right()) + 20, int(second.center().y())));
    ASSERT_NO_FATAL_FAILURE(movePointer(pointer, X11Pointer::dragSteps(onScreen(0), behind)));

    ASSERT_TRUE(QTest::qWaitFor([&] { return order() == "BA"; }, 30'000)) << order();
    EXPECT_EQ(gallery().numberOfItemsInSection(0), 2);
    EXPECT_EQ(gallery().dropIndicatorIndexPath(), std::nullopt);
}

// The pointer rests near the gallery's trailing edge until the gallery has scrolled to its
// end by itself; the drop indicator has followed to the last gap, and the image goes there.
TEST_F(GalleryDragTest, ADragRestingAtTheEdgeScrollsTheGalleryAndDropsAtItsEnd)
{
    QList<UIImagePtr> images;
    for (int item = 0; item < 12; ++item)
        images << makeGradientImage(QColor::fromHsv(item * 30, 220, 230), Qt::black);
    openWith(images);
    ASSERT_GT(gallery().contentSize().width(), 2.0 * viewport()->width());
    const QPoint edge
        = viewport()->mapToGlobal(QPoint(viewport()->width() - 6, viewport()->height() / 2));

    // The drag runs an event loop of its own; this timer runs in it, and lets the button go
    // once the gallery shows its end (or after half a minute, so that a gallery that never
    // gets there fails the test instead of holding the drag).
    std::optional<NSIndexPath> indicatorAtTheEnd;
    QElapsedTimer waited;
    waited.start();
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const double end = gallery().contentSize().width() - viewport()->width();
        const bool atTheEnd = gallery().contentOffset().x() >= end - 1;
        if (!atTheEnd && waited.elapsed() < 30'000)
            return;
        if (atTheEnd)
            indicatorAtTheEnd = gallery().dropIndicatorIndexPath();
        release.start(QStringLiteral("xdotool"), X11Pointer::release(edge));
        watch.stop();
    });
    watch.start();
    ASSERT_NO_FATAL_FAILURE(movePointer(pointer, X11Pointer::dragSteps(onScreen(0), edge, X11Pointer::Ending::hold)));

    ASSERT_TRUE(QTest::qWaitFor([&] { return order() == "BCDEFGHIJKLA"; }, 60'000)) << order();
    EXPECT_EQ(indicatorAtTheEnd, (NSIndexPath { 0, 12 }));
    EXPECT_EQ(gallery().numberOfItemsInSection(0), 12);
}

// Dragged into another program, an image arrives as its very bytes, both as the file of its URL
// and as data of its own type; the gallery keeps it (a copy, not a move).
TEST_F(GalleryDragTest, AnImageDraggedIntoAnotherProgramArrivesByteForByte)
{
    const QByteArray jpeg = ImageSamples::jpegOf(ImageSamples::halves({ 320, 240 }));
    openWith({ UIImage::imageWithData(jpeg), makeGradientImage(Qt::green, Qt::yellow) });
    QTemporaryDir received;
    QByteArray said;
    ASSERT_NO_FATAL_FAILURE(
        X11Pointer::startCompanion(other, QStringLiteral("DropTargetProgram.*"),
            { { QString::fromLatin1(dropFolderVariable), received.path() } }, &said));

    ASSERT_NO_FATAL_FAILURE(
        movePointer(pointer, X11Pointer::dragSteps(onScreen(0), targetGeometry.center())));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            said += other.readAllStandardOutput();
            return said.contains("received");
        },
        30'000))
        << "the other program said: " << said.toStdString();

    const auto contents = [&](const char* name) {
        QFile file(QDir(received.path()).filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(contents("from-url.jpg"), jpeg) << said.toStdString();
    EXPECT_EQ(contents("from-data.jpeg"), jpeg) << said.toStdString();
    EXPECT_EQ(order(), "AB");
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.state() == QProcess::NotRunning; }, 20'000));
}

} // namespace
