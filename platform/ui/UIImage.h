#pragma once

#include "foundation/NSObject.h"

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>

#include <functional>
#include <memory>
#include <mutex>

class EncodedImage;

// An immutable image: a bitmap made in memory, a photo or picture kept as its encoded bytes,
// or a symbol. Encoded images are decoded only when drawn, at the size drawn, and those
// decodes are cached as thumbnails. Equality is object identity: an image always equals
// itself, and two holders of the same image object compare equal.
class UIImage : public NSObject {
public:
    explicit UIImage(QImage image);
    explicit UIImage(QIcon icon);
    explicit UIImage(std::shared_ptr<const EncodedImage> encoded);
    ~UIImage() override;

    // PNG, JPEG, GIF, BMP and WebP data only. None for anything else, for cut-off data and for
    // a bitmap larger than decoding allows; the header is read, nothing is decoded.
    static std::shared_ptr<UIImage> imageWithContentsOfFile(const NSString& path);
    static std::shared_ptr<UIImage> imageWithData(const QByteArray& data);
    // An image kept elsewhere, made from what its header told when it was kept; the bytes come
    // from the source when first needed (drawn, copied, saved). Bytes that are gone by then
    // give an image that draws nothing. None for a format or size imageWithData refuses.
    static std::shared_ptr<UIImage> imageWithByteSource(std::function<QByteArray()> source,
        const QByteArray& format, QSize storedSize, QImageIOHandler::Transformations transformation);
    // Symbol images by system name ("star.fill", "trash", ...), from the desktop icon theme or
    // our own drawing; none for a name the application never uses.
    static std::shared_ptr<UIImage> systemImageNamed(const NSString& name);

    // A new image object with the same content, sharing its bytes or bitmap.
    std::shared_ptr<UIImage> copy() const;

    // The whole bitmap, turned by its Exif orientation. An encoded image is decoded on each
    // call and nothing is kept; null for a symbol or when decoding fails.
    QImage image() const;
    const QIcon& icon() const { return m_icon; }
    bool isSymbol() const { return !m_icon.isNull(); }
    // Size in points.
    QSize size() const;
    // Size of the whole bitmap in pixels, as shown; read from the header for an encoded image.
    QSize pixelSize() const;

    // The bytes the image was made from, exactly; a bitmap made in memory is encoded as PNG
    // once, when first asked. Empty for a symbol.
    QByteArray encodedData() const;
    // The format of encodedData as image readers name it: "jpeg", "png", ...
    QByteArray format() const;
    // The pixel size as the encoded data stores it and the Exif transformation that turns it
    // for showing; a bitmap in memory is stored as shown.
    QSize storedPixelSize() const;
    QImageIOHandler::Transformations transformation() const;
    // Fetches bytes kept elsewhere into memory now, so that the image outlives the place that
    // keeps them; nothing for any other image.
    void loadEncodedData() const;

    // Drawn now at the size, filling it (cropping left to the caller). Symbols draw their
    // icon; other images decode here unless a thumbnail of that size is cached.
    QPixmap pixmap(const QSize& size, qreal devicePixelRatio = 1.0) const;

    // A thumbnail covers a box of device pixels: the image scaled, keeping its aspect ratio,
    // to the smallest size that fills the box, never larger than the image itself.
    QSize thumbnailSize(const QSize& box) const;
    // The thumbnail for the box if it is at hand: cached, or scaled at once from a larger
    // cached thumbnail or a small bitmap in memory (the picture of a drag thus comes from the
    // gallery's thumbnail, not from the photo). Null otherwise.
    QImage thumbnailIfReady(const QSize& box) const;

    struct ThumbnailRequest;
    using ThumbnailHandler = std::function<void(const QImage& thumbnail)>;
    // Decodes the thumbnail for the box on a worker and caches it; the handler then runs on
    // the main thread, with a null image if decoding failed, as long as the caller still
    // holds the request. Dropping the request withdraws it.
    std::shared_ptr<ThumbnailRequest> requestThumbnail(
        const QSize& box, ThumbnailHandler handler) const;

private:
    QImage decodeAt(const QSize& size) const;

    const quint64 m_serial;
    QImage m_bitmap;
    QIcon m_icon;
    std::shared_ptr<const EncodedImage> m_encoded;
    mutable std::once_flag m_pngOnce;
    mutable QByteArray m_png;
};

struct UIImage::ThumbnailRequest {
    ThumbnailHandler handler;
};

using UIImagePtr = std::shared_ptr<UIImage>;
