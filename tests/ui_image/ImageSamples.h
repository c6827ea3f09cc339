#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>
#include <QtEndian>

#include <zlib.h>

// Image files built in memory, good and bad, for the tests of encoded images.
namespace ImageSamples {

// Left half red, right half blue: which way an image was turned shows in two pixels.
inline QImage halves(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter(&image).fillRect(
        size.width() / 2, 0, size.width() - size.width() / 2, size.height(), Qt::blue);
    return image;
}

inline QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

inline QByteArray jpegOf(const QImage& image)
{
    return encoded(image, "jpeg");
}

inline QByteArray pngOf(const QImage& image)
{
    return encoded(image, "png");
}

inline QByteArray bigEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

inline QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// The JPEG with an Exif segment right after its start marker whose only tag is the given
// orientation (1 upright, 3 upside down, 6 and 8 turned a quarter).
inline QByteArray withExifOrientation(const QByteArray& jpeg, quint16 orientation)
{
    QByteArray tiff("MM\0\x2a", 4);
    tiff += bigEndian32(8); // the first directory follows the header
    tiff += bigEndian16(1); // one entry
    tiff += bigEndian16(0x0112) + bigEndian16(3) + bigEndian32(1); // Orientation, SHORT, one
    tiff += bigEndian16(orientation) + bigEndian16(0);
    tiff += bigEndian32(0); // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const QByteArray segment
        = QByteArray("\xFF\xE1", 2) + bigEndian16(quint16(payload.size() + 2)) + payload;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// The JPEG with an application segment right after its start marker that holds a small JPEG
// of its own, as a camera's preview: its end marker comes before the picture's first scan.
inline QByteArray withEmbeddedPreview(const QByteArray& jpeg)
{
    const QByteArray payload = QByteArray("Preview", 8) + jpegOf(halves({ 16, 8 }));
    const QByteArray segment
        = QByteArray("\xFF\xE2", 2) + bigEndian16(quint16(payload.size() + 2)) + payload;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

inline QByteArray pngChunk(const char* type, const QByteArray& content)
{
    const QByteArray typed = QByteArray(type, 4) + content;
    const auto crc
        = quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    return bigEndian32(quint32(content.size())) + typed + bigEndian32(crc);
}

// A well-formed PNG whose header declares the size, 8-bit RGB, with a compressed scanline of
// zeros for data: valid framing, pixels far short of the size.
inline QByteArray pngDeclaring(const QSize& size)
{
    QByteArray header = bigEndian32(quint32(size.width())) + bigEndian32(quint32(size.height()));
    header += QByteArray("\x08\x02\x00\x00\x00", 5);
    QByteArray row(1 + 3 * 4, '\0');
    QByteArray deflated(128, '\0');
    uLongf length = uLongf(deflated.size());
    compress(reinterpret_cast<Bytef*>(deflated.data()), &length,
        reinterpret_cast<const Bytef*>(row.constData()), uLong(row.size()));
    deflated.truncate(qsizetype(length));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
        + pngChunk("IDAT", deflated) + pngChunk("IEND", QByteArray());
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace ImageSamples
