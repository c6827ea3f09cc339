/*
 * Holds an image as an icon, a bitmap or shared encoded bytes, and produces it at the size wanted.
 * thumbnailSize turns a box into the size to make; that size and the image's serial are the key in
 * ThumbnailCache, so drawing, ready thumbnails and requests reuse each other's work. pixmap
 * decodes on the calling thread, while requestThumbnail decodes on ImageDecodeQueue and answers on
 * the main queue.
 */
#include "UIImage.h"

#include "EncodedImage.h"
#include "ImageDecodeQueue.h"
#include "SystemSymbols.h"
#include "ThumbnailCache.h"

#include "foundation/DispatchQueue.h"

#include <QBuffer>
#include <QFile>
#include <QPixmap>

#include <atomic>

namespace {

// Keys thumbnails by image without reusing a freed image's address.
quint64 nextSerial()
{
    // Atomic, so images made on different threads at once still get different serials.
    static std::atomic<quint64> serial { 0 };
    return ++serial;
}

// A bitmap in memory up to this many pixels is scaled on the spot: that takes a few
// milliseconds at most.
constexpr qint64 smallBitmapPixels = 1024 * 1024;

QImage scaledBitmap(const QImage& bitmap, const QSize& size)
{
    if (bitmap.isNull() || size.isEmpty())
        return QImage();
    QImage scaled = bitmap.size() == size
        ? bitmap
        : bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The size counts device pixels; a ratio carried over from the bitmap would make the thumbnail
    // draw too small. pixmap() sets the ratio for drawing itself.
    scaled.setDevicePixelRatio(1.0);
    return scaled;
}

} // namespace

UIImage::UIImage(QImage image)
    : m_serial(nextSerial())
    , m_bitmap(std::move(image))
{ }

UIImage::UIImage(QIcon icon)
    : m_serial(nextSerial())
    , m_icon(std::move(icon))
{ }

UIImage::UIImage(std::shared_ptr<const EncodedImage> encoded)
    : m_serial(nextSerial())
    , m_encoded(std::move(encoded))
{ }

UIImage::~UIImage()
{
    // Symbols have no thumbnails to remove, since their thumbnailSize is empty. For others the
    // serial is never used again, so the entries would be of no use.
    if (!isSymbol())
        ThumbnailCache::shared().removeImage(m_serial);
}

std::shared_ptr<UIImage> UIImage::imageWithContentsOfFile(const NSString& path)
{
    QFile file(path);
    // The size is checked before reading, so an oversized file is never brought into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > EncodedImage::maximumDataSize)
        return nullptr;
    return imageWithData(file.readAll());
}

std::shared_ptr<UIImage> UIImage::imageWithData(const QByteArray& data)
{
    auto encoded = EncodedImage::fromData(data);
    return encoded ? std::make_shared<UIImage>(std::move(encoded)) : nullptr;
}

std::shared_ptr<UIImage> UIImage::imageWithByteSource(std::function<QByteArray()> source,
    const QByteArray& format, QSize storedSize, QImageIOHandler::Transformations transformation)
{
    auto encoded = EncodedImage::withByteSource(std::move(source), format, storedSize, transformation);
    return encoded ? std::make_shared<UIImage>(std::move(encoded)) : nullptr;
}

std::shared_ptr<UIImage> UIImage::systemImageNamed(const NSString& name)
{
    QIcon icon = SystemSymbols::icon(name);
    return icon.isNull() ? nullptr : std::make_shared<UIImage>(std::move(icon));
}

std::shared_ptr<UIImage> UIImage::copy() const
{
    // The copy shares the content but gets its own serial, and so starts without cached
    // thumbnails.
    if (m_encoded)
        return std::make_shared<UIImage>(m_encoded);
    return isSymbol() ? std::make_shared<UIImage>(m_icon) : std::make_shared<UIImage>(m_bitmap);
}

QImage UIImage::image() const
{
    return m_encoded ? m_encoded->decode() : m_bitmap;
}

QSize UIImage::size() const
{
    if (isSymbol())
        return QSize(16, 16);
    if (m_encoded)
        return m_encoded->size();
    // A bitmap of 200 x 100 pixels with a ratio of 2 measures 100 x 50 points.
    return (QSizeF(m_bitmap.size()) / m_bitmap.devicePixelRatio()).toSize();
}

QSize UIImage::pixelSize() const
{
    if (isSymbol())
        return QSize(16, 16);
    return m_encoded ? m_encoded->size() : m_bitmap.size();
}

QByteArray UIImage::encodedData() const
{
    if (m_encoded)
        return m_encoded->data();
    if (isSymbol() || m_bitmap.isNull())
        return QByteArray();
    // Callers on several threads wait for a single encoding, and m_png does not change after it.
    std::call_once(m_pngOnce, [this] {
        QBuffer buffer(&m_png);
        buffer.open(QIODevice::WriteOnly);
        m_bitmap.save(&buffer, "PNG");
    });
    return m_png;
}

QByteArray UIImage::format() const
{
    if (m_encoded)
        return m_encoded->format();
    // Must agree with encodedData, which saves a bitmap as PNG and gives nothing for a symbol or a
    // null bitmap.
    return isSymbol() || m_bitmap.isNull() ? QByteArray() : QByteArrayLiteral("png");
}

QSize UIImage::storedPixelSize() const
{
    return m_encoded ? m_encoded->storedSize() : pixelSize();
}

QImageIOHandler::Transformations UIImage::transformation() const
{
    return m_encoded ? m_encoded->transformation() : QImageIOHandler::TransformationNone;
}

void UIImage::loadEncodedData() const
{
    if (m_encoded)
        m_encoded->data();
}

QPixmap UIImage::pixmap(const QSize& size, qreal devicePixelRatio) const
{
    if (isSymbol())
        return m_icon.pixmap(size, devicePixelRatio);
    // From here on sizes are device pixels: 80 x 60 at a ratio of 2 asks for a box of 160 x 120.
    const QSize box = (QSizeF(size) * devicePixelRatio).toSize();
    QImage thumbnail = thumbnailIfReady(box);
    if (thumbnail.isNull()) {
        // A failed decode is not cached, so the next call tries again; the caller gets a null
        // pixmap.
        thumbnail = decodeAt(thumbnailSize(box));
        if (!thumbnail.isNull())
            ThumbnailCache::shared().insert(m_serial, thumbnail.size(), thumbnail);
    }
    QPixmap pixmap = QPixmap::fromImage(thumbnail);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QSize UIImage::thumbnailSize(const QSize& box) const
{
    const QSize whole = pixelSize();
    if (isSymbol() || whole.isEmpty() || box.isEmpty())
        return QSize();
    // A 4000 x 3000 photo in a box of 200 x 200 gives 266 x 200. A 300 x 100 image would need 600
    // x 200 for the same box, more than it has, so its whole size is returned instead.
    const QSize covering = whole.scaled(box, Qt::KeepAspectRatioByExpanding);
    if (covering.width() >= whole.width() || covering.height() >= whole.height())
        return whole;
    return covering.expandedTo(QSize(1, 1));
}

QImage UIImage::thumbnailIfReady(const QSize& box) const
{
    const QSize size = thumbnailSize(box);
    if (size.isEmpty())
        return QImage();
    QImage cached = ThumbnailCache::shared().find(m_serial, size);
    if (!cached.isNull())
        return cached;
    // Cheapest source first: a cached thumbnail that is large enough, then the bitmap itself. A
    // bitmap of 1200 x 800 is within the limit, one of 1920 x 1080 is not. Encoded images stop
    // here, as they would have to be decoded. The product is taken in 64 bits so that large sides
    // cannot overflow an int.
    QImage source = ThumbnailCache::shared().findCovering(m_serial, size);
    if (source.isNull() && !m_encoded
        && qint64(m_bitmap.width()) * m_bitmap.height() <= smallBitmapPixels)
        source = m_bitmap;
    if (source.isNull())
        return QImage();
    QImage scaled = scaledBitmap(source, size);
    ThumbnailCache::shared().insert(m_serial, size, scaled);
    return scaled;
}

QImage UIImage::decodeAt(const QSize& size) const
{
    if (size.isEmpty())
        return QImage();
    // Leaves the cache alone; pixmap() stores the result.
    return m_encoded ? m_encoded->decode(size) : scaledBitmap(m_bitmap, size);
}

std::shared_ptr<UIImage::ThumbnailRequest> UIImage::requestThumbnail(
    const QSize& box, ThumbnailHandler handler) const
{
    auto request = std::make_shared<ThumbnailRequest>(ThumbnailRequest { std::move(handler) });
    const QSize size = thumbnailSize(box);
    // The worker holds what it decodes, not the image, and only a weak hold on the request, so
    // a withdrawn request is skipped and its handler never leaves the main thread.
    ImageDecodeQueue::async([weak = std::weak_ptr<ThumbnailRequest>(request), size,
                                serial = m_serial, encoded = m_encoded, bitmap = m_bitmap] {
        if (weak.expired())
            return;
        // Another request or a drawing may have made this thumbnail while the work waited in the
        // queue. An empty size, as for a symbol, decodes nothing but still reaches the handler
        // with a null image.
        QImage thumbnail = ThumbnailCache::shared().find(serial, size);
        if (thumbnail.isNull() && !size.isEmpty()) {
            thumbnail = encoded ? encoded->decode(size) : scaledBitmap(bitmap, size);
            if (!thumbnail.isNull())
                ThumbnailCache::shared().insert(serial, size, thumbnail);
        }
        // The request is looked at again on the main thread, since it may have been dropped during
        // the decoding; the thumbnail stays cached either way.
        DispatchQueue::main().async([weak, thumbnail] {
            if (const auto alive = weak.lock()) {
                // A copy: the handler may drop the request that holds it.
                const ThumbnailHandler handler = alive->handler;
                handler(thumbnail);
            }
        });
    });
    return request;
}
