#include "SharedImageData.h"

#include "UIImage.h"

#include <QBuffer>

EncodedImage encodedImage(const UIImage& image)
{
    // Images keep only their pixels for now, so they are shared as PNG, which loses nothing.
    EncodedImage encoded { {}, QByteArrayLiteral("png") };
    QBuffer buffer(&encoded.data);
    if (image.image().isNull() || !buffer.open(QIODevice::WriteOnly)
        || !image.image().save(&buffer, "PNG"))
        return {};
    return encoded;
}

QString imageMimeType(const QByteArray& format)
{
    const QByteArray name = format.toLower();
    if (name == "jpg")
        return QStringLiteral("image/jpeg");
    if (name == "svg")
        return QStringLiteral("image/svg+xml");
    return QStringLiteral("image/") + QString::fromLatin1(name);
}

QString imageFileSuffix(const QByteArray& format)
{
    const QByteArray name = format.toLower();
    if (name == "jpeg")
        return QStringLiteral("jpg");
    if (name == "tiff")
        return QStringLiteral("tif");
    return name.isEmpty() ? QStringLiteral("img") : QString::fromLatin1(name);
}
