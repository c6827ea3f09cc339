#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>

#include <functional>
#include <memory>
#include <mutex>

// An image as its file holds it: the bytes, their format and what the header tells. Only
// formats we trust are accepted, and only bitmaps that fit the decoder's allocation limit, so
// a later decode never needs more memory than that.
class EncodedImage {
public:
    // Sniffs the format from the content, never from a file name. None for data that is not
    // one of our formats, is cut off, or declares a bitmap above the limit; nothing is decoded.
    static std::shared_ptr<const EncodedImage> fromData(const QByteArray& data);

    // Gives the bytes of an image kept elsewhere; empty when they are gone. Called at most
    // once per image, on whichever thread first needs the bytes.
    using ByteSource = std::function<QByteArray()>;
    // An image whose header facts are known and whose bytes are fetched from the source when
    // first needed. None for a format we do not take or a bitmap above the limit.
    static std::shared_ptr<const EncodedImage> withByteSource(ByteSource source,
        const QByteArray& format, QSize storedSize, QImageIOHandler::Transformations transformation);

    // The largest bitmap a decode may allocate, in megabytes.
    static constexpr int allocationLimitMegabytes = 256;
    // The largest file taken in, in bytes.
    static constexpr qint64 maximumDataSize = qint64(allocationLimitMegabytes) * 1024 * 1024;

    // The bytes, fetched from the source once if they are kept elsewhere; thread-safe.
    QByteArray data() const;
    const QByteArray& format() const { return m_format; }
    // The pixel size as the file stores it, before the Exif orientation turns it.
    QSize storedSize() const { return m_storedSize; }
    QImageIOHandler::Transformations transformation() const { return m_transformation; }
    // The pixel size as shown: turned by the Exif orientation.
    QSize size() const;

    // Decodes at the given shown size, or the full size when it is invalid; the decoder
    // scales while decoding where it can (a JPEG at 1/2, 1/4, 1/8). Null when decoding fails.
    QImage decode(const QSize& size = QSize()) const;

    EncodedImage(QByteArray data, QByteArray format, QSize storedSize,
        QImageIOHandler::Transformations transformation);
    EncodedImage(ByteSource source, QByteArray format, QSize storedSize,
        QImageIOHandler::Transformations transformation);

private:
    bool turnsSideways() const;

    mutable std::once_flag m_loadOnce;
    mutable ByteSource m_source;
    mutable QByteArray m_data;
    QByteArray m_format;
    QSize m_storedSize;
    QImageIOHandler::Transformations m_transformation;
};
