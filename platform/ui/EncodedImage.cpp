/*
 * Keeps an image in encoded form and turns it into pixels on demand, at full size or at a size the
 * caller asks for. Both factories check format and bitmap size before an object exists: one reads
 * these facts from bytes it is given, the other takes them from its caller and leaves the bytes to
 * a source. Decoding gets its bytes through data(), which runs that source on first need and keeps
 * the result.
 */
#include "EncodedImage.h"

#include "ImageDataCompleteness.h"

#include <QBuffer>
#include <QImageReader>

namespace {

bool allowedFormat(const QByteArray& format)
{
    static const QByteArrayList allowed { "png", "jpeg", "jpg", "gif", "bmp", "webp" };
    return allowed.contains(format);
}

// Set once, before the first reader of ours runs; the limit is the process's.
void applyAllocationLimit()
{
    // A static's initializer runs once even when several threads arrive together, and the
    // latecomers wait until the limit is set.
    static const bool applied = [] {
        QImageReader::setAllocationLimit(EncodedImage::allocationLimitMegabytes);
        return true;
    }();
    Q_UNUSED(applied);
}

// An empty or invalid size is refused, which covers a header the reader could not size. At 4 bytes
// a pixel, 8192 x 8192 comes to exactly 256 MB and passes; 8193 x 8192 does not. The product is
// taken in 64 bits, as large dimensions would overflow an int.
bool fitsAllocationLimit(const QSize& size)
{
    constexpr qint64 bytesPerPixel = 4;
    return !size.isEmpty()
        && qint64(size.width()) * size.height() * bytesPerPixel
        <= qint64(EncodedImage::allocationLimitMegabytes) * 1024 * 1024;
}

} // namespace

// The constructors check nothing; make_shared needs them public, but the factories are what keep
// the format and size rules.
EncodedImage::EncodedImage(QByteArray data, QByteArray format, QSize storedSize,
    QImageIOHandler::Transformations transformation)
    : m_data(std::move(data))
    , m_format(std::move(format))
    , m_storedSize(storedSize)
    , m_transformation(transformation)
{ }

EncodedImage::EncodedImage(ByteSource source, QByteArray format, QSize storedSize,
    QImageIOHandler::Transformations transformation)
    : m_source(std::move(source))
    , m_format(std::move(format))
    , m_storedSize(storedSize)
    , m_transformation(transformation)
{ }

std::shared_ptr<const EncodedImage> EncodedImage::withByteSource(ByteSource source,
    const QByteArray& format, QSize storedSize, QImageIOHandler::Transformations transformation)
{
    if (!source || !allowedFormat(format) || !fitsAllocationLimit(storedSize))
        return nullptr;
    return std::make_shared<const EncodedImage>(
        std::move(source), format, storedSize, transformation);
}

QByteArray EncodedImage::data() const
{
    // Concurrent first callers wait here until the bytes are in place. After that m_data is not
    // written again, so it can be returned without a lock.
    std::call_once(m_loadOnce, [this] {
        if (!m_source)
            return;
        QByteArray bytes = m_source();
        // Bytes that are no longer what the header facts were taken from count as gone.
        if (bytes.size() <= maximumDataSize && imageDataLooksComplete(bytes, m_format))
            m_data = std::move(bytes);
        // Dropping the source frees whatever it captured.
        m_source = nullptr;
    });
    return m_data;
}

std::shared_ptr<const EncodedImage> EncodedImage::fromData(const QByteArray& data)
{
    if (data.isEmpty() || data.size() > maximumDataSize)
        return nullptr;
    applyAllocationLimit();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (!allowedFormat(format))
        return nullptr;
    const QSize storedSize = reader.size();
    if (!fitsAllocationLimit(storedSize) || !imageDataLooksComplete(data, format))
        return nullptr;
    return std::make_shared<const EncodedImage>(data, format, storedSize, reader.transformation());
}

bool EncodedImage::turnsSideways() const
{
    // The 270 degree turn and the two mirrored quarter turns contain the Rotate90 bit as well, so
    // this one test covers each case that swaps width and height.
    return m_transformation.testFlag(QImageIOHandler::TransformationRotate90);
}

QSize EncodedImage::size() const
{
    return turnsSideways() ? m_storedSize.transposed() : m_storedSize;
}

QImage EncodedImage::decode(const QSize& size) const
{
    // An image made with a byte source may be decoded before fromData() has ever run, so the limit
    // is set here too.
    applyAllocationLimit();
    const QByteArray bytes = data();
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, m_format);
    reader.setAutoTransform(true);
    // The reader scales before it turns the image, so it takes the size as stored.
    if (size.isValid() && size != this->size())
        reader.setScaledSize(turnsSideways() ? size.transposed() : size);
    QImage image = reader.read();
    // The reader may not deliver exactly the size asked for, so the result is brought to it here.
    if (!image.isNull() && size.isValid() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}
