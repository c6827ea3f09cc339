/*
 * Checks images that are told their format and size at once and get their bytes from a function
 * when these are first needed. KeptImage wraps such an image with a counter and a thread flag that
 * its source function updates, so the tests see how often and where the bytes were read. They
 * cover a good JPEG, sources that give nothing usable, and arguments for which no image is made.
 * Thumbnails arrive through a callback, so the tests wait for them before they count the reads.
 */
#include "ImageSamples.h"

#include "support/Eventually.h"

#include "ui/UIImage.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <ostream>

namespace {

using namespace ImageSamples;

// An image whose bytes are kept elsewhere, with a count of the times they were asked for.
struct KeptImage {
    // Atomic because the source may run on a worker while the test reads, and shared because the
    // source function keeps its own reference.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> onMainThread = std::make_shared<std::atomic<bool>>(false);
    UIImagePtr image;

    // The format and size are passed on as given and not compared with the bytes, which lets a
    // test pair a good header with bad data.
    KeptImage(QByteArray bytes, const QByteArray& format, QSize storedSize,
        QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone)
    {
        image = UIImage::imageWithByteSource(
            [calls = calls, onMainThread = onMainThread, bytes] {
                ++*calls;
                *onMainThread = QThread::currentThread() == qApp->thread();
                return bytes;
            },
            format, storedSize, transformation);
    }
};

TEST(ByteSourceImage, KnowsItsHeaderWithoutItsBytesAndReadsThemOnceOnAWorker)
{
    const QByteArray jpeg = jpegOf(halves({ 400, 300 }));
    KeptImage kept(jpeg, "jpeg", { 400, 300 }, QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(kept.image);
    EXPECT_EQ(kept.image->pixelSize(), QSize(300, 400)) << "turned by its orientation";
    EXPECT_EQ(kept.image->format(), QByteArray("jpeg"));
    EXPECT_FALSE(kept.image->thumbnailSize(QSize(60, 60)).isEmpty());
    // Format, pixel size and thumbnail size have all been asked for by now, and none of them may
    // call the source.
    EXPECT_EQ(*kept.calls, 0);

    QImage delivered;
    const auto request = kept.image->requestThumbnail(
        QSize(60, 60), [&delivered](const QImage& thumbnail) { delivered = thumbnail; });
    ASSERT_EVENTUALLY(!delivered.isNull());
    EXPECT_FALSE(*kept.onMainThread) << "a thumbnail reads the bytes on its worker";
    EXPECT_EQ(kept.image->encodedData(), jpeg);
    EXPECT_EQ(kept.image->copy()->encodedData(), jpeg);
    // The thumbnail, the encoded data and the copy all share the one read.
    EXPECT_EQ(*kept.calls, 1);
}

// Bytes as the source gives them when the image first needs them.
struct GoneBytes {
    const char* name;
    std::function<QByteArray()> bytes;
};

void PrintTo(const GoneBytes& gone, std::ostream* out)
{
    *out << gone.name;
}

class GoneBytesTest : public ::testing::TestWithParam<GoneBytes> { };

TEST_P(GoneBytesTest, GiveAnImageThatDrawsNothing)
{
    // The image is made although its bytes are useless, since the declared 40 x 30 is all that is
    // looked at here.
    KeptImage kept(GetParam().bytes(), "png", { 40, 30 });
    ASSERT_TRUE(kept.image);
    EXPECT_TRUE(kept.image->image().isNull());
    EXPECT_TRUE(kept.image->pixmap(QSize(20, 15)).isNull());
    EXPECT_TRUE(kept.image->encodedData().isEmpty());
    // Starts as a real picture, so a null one afterwards can only come from the callback; the flag
    // tells that it ran.
    QImage delivered(1, 1, QImage::Format_RGB32);
    bool handled = false;
    const auto request = kept.image->requestThumbnail(QSize(20, 15),
        [&](const QImage& thumbnail) { delivered = thumbnail, handled = true; });
    ASSERT_EVENTUALLY(handled);
    EXPECT_TRUE(delivered.isNull());
    // A failed read is remembered too: four uses, one call.
    EXPECT_EQ(*kept.calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GoneBytesTest,
    ::testing::Values(GoneBytes { "empty", [] { return QByteArray(); } },
        GoneBytes { "cutOff", [] { return pngOf(halves({ 40, 30 })).left(40); } },
        GoneBytes { "notAnImage", [] { return QByteArray("not an image at all"); } }),
    [](const ::testing::TestParamInfo<GoneBytes>& info) { return std::string(info.param.name); });

TEST(ByteSourceImage, RefusesWhatImageDataRefuses)
{
    const auto source = [] { return QByteArray(); };
    // One condition is broken in each call: the format, a zero width, 400 million pixels, and no
    // function to call.
    EXPECT_FALSE(UIImage::imageWithByteSource(source, "svg", { 10, 10 }, {}));
    EXPECT_FALSE(UIImage::imageWithByteSource(source, "png", { 0, 10 }, {}));
    EXPECT_FALSE(UIImage::imageWithByteSource(source, "png", { 20000, 20000 }, {}));
    EXPECT_FALSE(UIImage::imageWithByteSource(nullptr, "png", { 10, 10 }, {}));
}

} // namespace
