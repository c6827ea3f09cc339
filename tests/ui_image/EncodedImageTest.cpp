/*
 * Checks which encoded data UIImage accepts and what it keeps of it. One table sends damaged,
 * oversized and unsupported data through a file and through memory and expects no image; another
 * sends good files and expects the same bytes, format and size back. Single tests cover the edges,
 * such as a header without its pixels, a JPEG inside a JPEG, and bitmaps that are encoded on
 * request. The last table turns a picture by its Exif tag. Samples are red on the left and blue on
 * the right, so two pixels show how a picture lies.
 */
#include "ImageSamples.h"

#include "ui/UIImage.h"

#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using namespace ImageSamples;

struct BadInput {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // The extension may contradict the bytes on purpose, as for text named .png.
    const char* fileName;
    // Called when the test runs, so cases that are filtered out encode nothing.
    std::function<QByteArray()> bytes;
};

void PrintTo(const BadInput& input, std::ostream* out)
{
    *out << input.name;
}

QByteArray photo()
{
    // Encoded anew at each call; the cases that cut it by its own size rely on the encoder giving
    // the same length each time.
    return jpegOf(halves({ 320, 240 }));
}

// A complete 2 x 2 red picture, so its format is the only reason to refuse it.
QByteArray xpm()
{
    return QByteArray("/* XPM */\nstatic const char* dot[] = {\n\"2 2 1 1\",\n\". c #ff0000\",\n"
                      "\"..\",\n\"..\"};\n");
}

// A complete drawing, used under its own extension and under .png: neither name may get it
// accepted.
QByteArray svg()
{
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                      "<rect width=\"20\" height=\"20\" fill=\"red\"/></svg>");
}

// Data we never decode: each gives no image, from a file of that name and from memory.
class BadImageData : public ::testing::TestWithParam<BadInput> { };

TEST_P(BadImageData, GivesNoImage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(GetParam().fileName));
    const QByteArray bytes = GetParam().bytes();
    // Must stop the test on failure: a file that was never written would also give no image, and
    // the case would pass for nothing.
    ASSERT_TRUE(writeFile(path, bytes));
    EXPECT_FALSE(UIImage::imageWithContentsOfFile(path));
    EXPECT_FALSE(UIImage::imageWithData(bytes));
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadImageData,
    ::testing::Values(
        BadInput { "textNamedPng", "notes.png", [] { return QByteArray("dear diary,\n"); } },
        BadInput { "emptyFile", "empty.jpg", [] { return QByteArray(); } },
        BadInput { "jpegCutInHalf", "half.jpg", [] { return photo().left(photo().size() / 2); } },
        BadInput { "jpegCutInItsHeader", "head.jpg", [] { return photo().left(120); } },
        BadInput { "jpegWithoutItsEndMarker", "end.jpg", [] { return photo().chopped(2); } },
        BadInput { "jpegWithAPreviewCutInHalf", "preview.jpg",
            [] {
                // The preview sits near the front, so its end marker is inside the half that is
                // kept. Finding just any end marker is not enough to call the file whole.
                const QByteArray whole = withEmbeddedPreview(photo());
                return whole.left(whole.size() / 2);
            } },
        BadInput { "pngCutBeforeItsEnd", "cut.png",
            [] {
                // The closing IEND chunk is 12 bytes: 4 of length, 4 of type, no content and 4 of
                // checksum. All the pixels are still there.
                return pngOf(halves({ 64, 64 })).chopped(12);
            } },
        BadInput { "pngDeclaring65535Square", "huge.png",
            [] {
                return pngDeclaring({ 65535, 65535 });
            } },
        BadInput { "pngDeclaringZeroWidth", "flat.png",
            [] {
                return pngDeclaring({ 0, 10 });
            } },
        BadInput { "icoFile", "icon.ico",
            [] {
                return encoded(halves({ 16, 16 }), "ico");
            } },
        BadInput { "xpmFile", "dot.xpm", xpm }, BadInput { "svgFile", "square.svg", svg },
        BadInput { "svgNamedPng", "square.png", svg }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncodedImage, AMissingFileGivesNoImage)
{
    QTemporaryDir dir;
    EXPECT_FALSE(UIImage::imageWithContentsOfFile(dir.filePath("missing.jpg")));
}

// The unsupported formats of the table above must be ones Qt can read, or the cases would
// pass for the wrong reason.
TEST(EncodedImage, TheRefusedFormatsAreOnesQtCouldRead)
{
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    EXPECT_TRUE(readable.contains("ico"));
    EXPECT_TRUE(readable.contains("xpm"));
}

// A header with a frame of valid chunks around pixels that could never fill it: the size
// comes from the header, so nothing was decoded; decoding later fails safely.
TEST(EncodedImage, TheSizeComesFromTheHeaderWithoutDecoding)
{
    // At 3 bytes a pixel this size needs about 18 million bytes, while the data unpacks to 13, so
    // the size can't come from pixels.
    const auto image = UIImage::imageWithData(pngDeclaring({ 3000, 2000 }));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(3000, 2000));
    EXPECT_EQ(image->pixelSize(), QSize(3000, 2000));
    EXPECT_EQ(image->format(), QByteArray("png"));
    // Asking for the picture is what starts the decode; it fails and gives a null image, while the
    // size above stays known.
    EXPECT_TRUE(image->image().isNull());
}

struct Kind {
    const char* name;
    const char* fileName;
    const char* format;
    // A plain function pointer, which takes the sample helpers directly and also a lambda that
    // captures nothing.
    QByteArray (*bytes)(const QImage&);
};

void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.name;
}

class ImageFile : public ::testing::TestWithParam<Kind> { };

// What sharing or dragging out saves is the file itself, byte for byte.
TEST_P(ImageFile, KeepsItsBytesItsFormatAndItsSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(GetParam().fileName));
    const QByteArray bytes = GetParam().bytes(halves({ 60, 30 }));
    ASSERT_TRUE(writeFile(path, bytes));

    const auto image = UIImage::imageWithContentsOfFile(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->encodedData(), bytes);
    // The format follows the content and not the name: picture.jpg with PNG bytes must say png.
    EXPECT_EQ(image->format(), QByteArray(GetParam().format));
    EXPECT_EQ(image->size(), QSize(60, 30));
    EXPECT_FALSE(image->isSymbol());
    const QImage whole = image->image();
    ASSERT_EQ(whole.size(), QSize(60, 30));
    // The colours meet at x = 30, so 5 and 55 are well inside each half. JPEG changes colours
    // slightly, hence a threshold and not an exact 255.
    EXPECT_GT(whole.pixelColor(5, 15).red(), 200);
    EXPECT_GT(whole.pixelColor(55, 15).blue(), 200);
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageFile,
    ::testing::Values(Kind { "jpeg", "photo.jpg", "jpeg", &jpegOf },
        Kind { "png", "picture.png", "png", &pngOf },
        Kind { "pngNamedJpg", "picture.jpg", "png", &pngOf },
        Kind { "bmp", "picture.bmp", "bmp", [](const QImage& i) { return encoded(i, "bmp"); } }),
    [](const auto& info) { return std::string(info.param.name); });

// The preview's end marker is not the picture's, and what follows the picture's own (a camera
// pads its files) is left alone.
TEST(EncodedImage, AWholeJpegIsAcceptedWithAPreviewInsideAndBytesAfterItsEnd)
{
    const QByteArray withPreview = withEmbeddedPreview(photo());
    const auto image = UIImage::imageWithData(withPreview);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(320, 240));
    EXPECT_TRUE(UIImage::imageWithData(withPreview + QByteArray(64, '\0')));
}

// Qt writes no GIF: one red pixel, by hand.
TEST(EncodedImage, AGifIsAccepted)
{
    // The length of 35 is given because the literal holds zero bytes, and the first of them would
    // otherwise end it.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                         ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
        35);
    const auto image = UIImage::imageWithData(gif);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->format(), QByteArray("gif"));
    EXPECT_EQ(image->size(), QSize(1, 1));
    EXPECT_EQ(image->image().pixelColor(0, 0), QColor(Qt::red));
    // The last byte is the GIF's trailer; without it the data counts as cut off.
    EXPECT_FALSE(UIImage::imageWithData(gif.chopped(1)));
}

TEST(EncodedImage, ABitmapMadeInMemoryIsEncodedAsPngOnceWhenAsked)
{
    const QImage pixels = halves({ 8, 4 });
    const auto image = std::make_shared<UIImage>(pixels);
    const QByteArray bytes = image->encodedData();
    EXPECT_EQ(image->format(), QByteArray("png"));
    // The decoder may choose another pixel format, so the result is converted back before the
    // pixels are compared.
    EXPECT_EQ(QImage::fromData(bytes, "PNG").convertToFormat(pixels.format()), pixels);
    // QByteArray shares its buffer, so equal pointers mean the second call returned the stored
    // bytes and did not encode again. Holding `bytes` keeps that address from being reused.
    EXPECT_EQ(image->encodedData().constData(), bytes.constData());
    EXPECT_EQ(image->image(), pixels);
}

TEST(EncodedImage, ASymbolHasNoEncodedData)
{
    const auto symbol = UIImage::systemImageNamed("star.fill");
    ASSERT_TRUE(symbol);
    EXPECT_TRUE(symbol->encodedData().isEmpty());
    EXPECT_TRUE(symbol->format().isEmpty());
}

struct Orientation {
    const char* name;
    quint16 tag;
    // Width and height swap for the quarter turns: 80 x 40 is shown as 40 x 80.
    QSize shownSize;
    // Where the red half of the stored image is shown.
    QPoint red;
    // Where the blue half is shown. Both points are needed to tell a turned picture from one left
    // as stored.
    QPoint blue;
};

void PrintTo(const Orientation& orientation, std::ostream* out)
{
    *out << orientation.name;
}

// A camera stores the picture as its sensor saw it and the way to turn it in its Exif data;
// sizes, decodes and thumbnails are all of the turned picture.
class ExifOrientation : public ::testing::TestWithParam<Orientation> { };

TEST_P(ExifOrientation, TurnsTheSizeTheDecodeAndTheThumbnail)
{
    const Orientation& row = GetParam();
    const auto image
        = UIImage::imageWithData(withExifOrientation(jpegOf(halves({ 80, 40 })), row.tag));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), row.shownSize);

    const QImage whole = image->image();
    ASSERT_EQ(whole.size(), row.shownSize);
    EXPECT_GT(whole.pixelColor(row.red).red(), 200);
    EXPECT_GT(whole.pixelColor(row.blue).blue(), 200);

    // Half of the shown size, not of the stored one: a quarter turn asks for 20 x 40 and must get
    // exactly that.
    const QPixmap small = image->pixmap(row.shownSize / 2);
    ASSERT_EQ(small.size(), row.shownSize / 2);
    const QImage thumbnail = small.toImage();
    // The test points shrink with the picture, so (20, 70) becomes (10, 35), still 15 pixels from
    // the line where the colours meet.
    EXPECT_GT(thumbnail.pixelColor(row.red / 2).red(), 200);
    EXPECT_GT(thumbnail.pixelColor(row.blue / 2).blue(), 200);
}

INSTANTIATE_TEST_SUITE_P(Tags, ExifOrientation,
    ::testing::Values(Orientation { "upright", 1, { 80, 40 }, { 10, 20 }, { 70, 20 } },
        Orientation { "upsideDown", 3, { 80, 40 }, { 70, 20 }, { 10, 20 } },
        Orientation { "turnedClockwise", 6, { 40, 80 }, { 20, 10 }, { 20, 70 } },
        Orientation { "turnedAnticlockwise", 8, { 40, 80 }, { 20, 70 }, { 20, 10 } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
