#include "SharedImageData.h"

#include "UIImage.h"


ImageFileBytes encodedImage(const UIImage& image)
{
    // The bytes the image was read from; an image made in memory gives a PNG of its pixels.
    ImageFileBytes encoded { image.encodedData(), image.format() };
    if (encoded.data.isEmpty() || encoded.format.isEmpty())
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
