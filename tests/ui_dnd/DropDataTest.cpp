/*
 * Offers different kinds of drag data to a collection that takes images, and checks what is
 * accepted during the drag and what is loaded after the drop. Each table row fills a QMimeData,
 * the parameterised test delivers it to the gallery's viewport, and the recording delegate's
 * fields tell what came of it. The images arrive through a callback, so the test waits for
 * loadsDone before it reads them. The last test calls the item provider directly, without a drag,
 * and looks at the thread, object and error its completion gets.
 */
#include "DropTargetSupport.h"

#include "ui_image/ImageSamples.h"

#include <QTemporaryDir>
#include <QUrl>

#include <functional>

namespace {

using ImageSamples::halves;
using ImageSamples::jpegOf;
using ImageSamples::pngOf;

// Data another program offers, made in a folder of files.
struct OfferedDataCase {
    const char* name;
    // Called inside the running test, not while the table is built, because the files go into that
    // test's own temporary folder.
    std::function<void(QMimeData& data, const QDir& folder)> offer;
    // The expected answer to both the enter and the move; false also means that no drop reaches
    // the delegate.
    bool accepted;
    // Pixel sizes in the order offered. Empty with accepted true means the drop was taken but
    // nothing in it decoded.
    std::vector<QSize> loaded;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in failure messages.
void PrintTo(const OfferedDataCase& row, std::ostream* out)
{
    *out << row.name;
}

QUrl fileWith(const QDir& folder, const char* name, const QByteArray& bytes)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    // ASSERT_TRUE can't be used in a function that returns a value, so a failed write is recorded
    // and the test goes on.
    EXPECT_TRUE(ImageSamples::writeFile(path, bytes));
    return QUrl::fromLocalFile(path);
}

class OfferedDataTest : public ::testing::TestWithParam<OfferedDataCase> {
protected:
    // Declared before the gallery and so destroyed after it: the files outlast the collection that
    // loads them.
    QTemporaryDir folder;
    GalleryWindow gallery;
};

// Drops in decode off the main thread through UIImage's formats and limits: what does not
// decode loads nothing, and text or a file that is no image is refused while dragged over.
TEST_P(OfferedDataTest, IsTakenAndLoadedOnlyAsImages)
{
    const OfferedDataCase& row = GetParam();
    QMimeData data;
    row.offer(data, QDir(folder.path()));

    // The point is (115, 60), 5 points before item 1, so the destination checked below is row 1.
    const auto outcome = DragAndDrop::deliver(gallery.viewport(), GalleryWindow::gap(1), &data);

    EXPECT_EQ(outcome.entered, row.accepted);
    EXPECT_EQ(outcome.moved, row.accepted);
    EXPECT_FALSE(gallery.delegate->local);
    // A refused drag starts no load, so waiting for loadsDone here would only time out.
    if (!row.accepted) {
        EXPECT_EQ(gallery.delegate->drops, 0);
        return;
    }
    EXPECT_EQ(outcome.action, Qt::CopyAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gallery.delegate->loadsDone; }));
    EXPECT_TRUE(gallery.delegate->onMainThread);
    EXPECT_EQ(gallery.delegate->destination, (NSIndexPath { 0, 1 }));
    std::vector<QSize> sizes;
    for (const NSObjectPtr& object : gallery.delegate->loaded) {
        auto image = std::dynamic_pointer_cast<UIImage>(object);
        ASSERT_TRUE(image);
        sizes.push_back(image->pixelSize());
    }
    EXPECT_EQ(sizes, row.loaded);
}

INSTANTIATE_TEST_SUITE_P(Drops, OfferedDataTest,
    ::testing::Values(
        OfferedDataCase { "jpegFileUrl",
            [](QMimeData& data, const QDir& folder) {
                data.setUrls({ fileWith(folder, "photo.jpg", jpegOf(halves({ 40, 30 }))) });
            },
            true, { QSize(40, 30) } },
        OfferedDataCase { "rawPngData",
            [](QMimeData& data, const QDir&) {
                data.setData(QStringLiteral("image/png"), pngOf(halves({ 20, 10 })));
            },
            true, { QSize(20, 10) } },
        OfferedDataCase { "imageDataWithItsFileIsOneImage",
            [](QMimeData& data, const QDir& folder) {
                // The same picture is offered as bytes and as a file; the single expected size
                // shows that it must not be loaded twice.
                data.setData(QStringLiteral("image/png"), pngOf(halves({ 20, 10 })));
                data.setUrls({ fileWith(folder, "same.png", pngOf(halves({ 20, 10 }))) });
            },
            true, { QSize(20, 10) } },
        OfferedDataCase { "twoFilesInOrder",
            [](QMimeData& data, const QDir& folder) {
                data.setUrls({ fileWith(folder, "a.jpg", jpegOf(halves({ 40, 30 }))),
                    fileWith(folder, "b.png", pngOf(halves({ 8, 6 }))) });
            },
            true, { QSize(40, 30), QSize(8, 6) } },
        OfferedDataCase { "nonImageFile",
            [](QMimeData& data, const QDir& folder) {
                data.setUrls({ fileWith(folder, "notes.txt", "Dear diary") });
            },
            false, {} },
        OfferedDataCase { "imageNamedFileThatIsNoImage",
            [](QMimeData& data, const QDir& folder) {
                // The same bytes as in the case before, now under an image's name: the drag is
                // accepted, and only the load finds that there is no picture.
                data.setUrls({ fileWith(folder, "notes.png", "Dear diary") });
            },
            true, {} },
        OfferedDataCase { "truncatedJpegFile",
            [](QMimeData& data, const QDir& folder) {
                const QByteArray jpeg = jpegOf(halves({ 400, 300 }));
                data.setUrls({ fileWith(folder, "cut.jpg", jpeg.left(jpeg.size() / 2)) });
            },
            true, {} },
        OfferedDataCase { "pngDeclaring65535Square",
            [](QMimeData& data, const QDir&) {
                // A few bytes that declare about 4.3 thousand million pixels: the offered type is
                // enough for the drag, and the load gives nothing.
                data.setData(
                    QStringLiteral("image/png"), ImageSamples::pngDeclaring({ 65535, 65535 }));
            },
            true, {} },
        OfferedDataCase { "textOnly",
            [](QMimeData& data, const QDir&) { data.setText(QStringLiteral("Dear diary")); }, false,
            {} },
        OfferedDataCase { "webAddressOnly",
            [](QMimeData& data, const QDir&) {
                data.setUrls({ QUrl(QStringLiteral("https://example.org/photo.jpg")) });
            },
            false, {} }),
    [](const auto& info) { return std::string(info.param.name); });

// The provider's own load completes on a worker, with an error for data that is no image.
TEST(ItemProviderTest, LoadsOnAWorkerAndGivesAnErrorForBadData)
{
    struct Result {
        // Set last by the callback and read first by the test, so that whoever sees it true also
        // sees the plain fields written before it on the worker.
        std::atomic<bool> done { false };
        bool onWorker = false;
        NSObjectPtr object;
        std::optional<NSError> error;
    };
    const auto load = [](const NSItemProviderPtr& provider) {
        // Shared with the callback, so a completion that comes after the wait has timed out still
        // writes to live memory.
        auto result = std::make_shared<Result>();
        provider->loadObjectOfClass(classOf<UIImage>(),
            [result](const NSObjectPtr& object, const std::optional<NSError>& error) {
                result->onWorker = QThread::currentThread() != qApp->thread();
                result->object = object;
                result->error = error;
                result->done = true;
            });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result->done.load(); }));
        return result;
    };

    const auto good = load(NSItemProvider::withImageData(pngOf(halves({ 6, 4 }))));
    EXPECT_TRUE(good->onWorker);
    EXPECT_FALSE(good->error);
    ASSERT_TRUE(std::dynamic_pointer_cast<UIImage>(good->object));

    const auto bad = load(NSItemProvider::withImageData("not an image"));
    EXPECT_TRUE(bad->onWorker);
    EXPECT_FALSE(bad->object);
    ASSERT_TRUE(bad->error);
    EXPECT_FALSE(bad->error->localizedDescription().isEmpty());

    // An image of this process loads as a new object with the same content.
    auto original = UIImage::imageWithData(jpegOf(halves({ 8, 8 })));
    auto provider = NSItemProvider::initWithObject(original);
    EXPECT_TRUE(provider->canLoadObjectsOfClass(classOf<UIImage>()));
    const auto copied = load(provider);
    auto copy = std::dynamic_pointer_cast<UIImage>(copied->object);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, original);
    // Equal encoded bytes show that the picture was passed on as it was, with no second lossy JPEG
    // encoding.
    EXPECT_EQ(copy->encodedData(), original->encodedData());
}

} // namespace
