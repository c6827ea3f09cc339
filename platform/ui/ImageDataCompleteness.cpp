#include "ImageDataCompleteness.h"

#include <QtEndian>

namespace {

quint32 littleEndian32(const QByteArray& data, qsizetype at)
{
    return at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.constData() + at) : 0;
}

// The segments before the first scan have lengths; the entropy-coded data after it has no
// 0xFF 0xD9 pair but the end-of-image marker. An embedded Exif thumbnail lies inside a
// segment, so its own end marker is skipped over. The marker is looked for from the end, where
// a whole file has it, so a photo's megabytes are not read through.
bool jpegComplete(const QByteArray& data)
{
    if (!data.startsWith("\xFF\xD8"))
        return false;
    qsizetype at = 2;
    while (at + 4 <= data.size()) {
        if (uchar(data[at]) != 0xFF)
            return false;
        const uchar marker = uchar(data[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xDA)
            return data.lastIndexOf("\xFF\xD9") >= at + 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        const int length = (uchar(data[at + 2]) << 8) | uchar(data[at + 3]);
        if (length < 2)
            return false;
        at += 2 + length;
    }
    return false;
}

bool pngComplete(const QByteArray& data)
{
    // Signature (8) and the IHDR chunk (25) come before anything else.
    return data.lastIndexOf("IEND") >= 8 + 25 + 4;
}

bool gifComplete(const QByteArray& data)
{
    qsizetype end = data.size();
    while (end > 0 && data[end - 1] == '\0')
        --end;
    return end > 0 && data[end - 1] == ';';
}

bool bmpComplete(const QByteArray& data)
{
    const quint32 fileSize = littleEndian32(data, 2);
    const quint32 pixelsAt = littleEndian32(data, 10);
    return pixelsAt > 0 && pixelsAt < quint64(data.size())
        && (fileSize == 0 || fileSize <= quint64(data.size()));
}

bool webpComplete(const QByteArray& data)
{
    return data.startsWith("RIFF") && quint64(littleEndian32(data, 4)) + 8 <= quint64(data.size());
}

} // namespace

bool imageDataLooksComplete(const QByteArray& data, const QByteArray& format)
{
    if (format == "jpeg" || format == "jpg")
        return jpegComplete(data);
    if (format == "png")
        return pngComplete(data);
    if (format == "gif")
        return gifComplete(data);
    if (format == "bmp")
        return bmpComplete(data);
    if (format == "webp")
        return webpComplete(data);
    return false;
}
