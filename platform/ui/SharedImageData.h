#pragma once

#include <QByteArray>
#include <QString>

class UIImage;

// An image as a file holds it: its encoded bytes and their format, as Qt's image readers name
// it ("png", "jpeg", "gif", ...).
struct ImageFileBytes {
    QByteArray data;
    QByteArray format;
};

// The bytes to save, attach or offer for an image: the one place that knows where they come
// from. Empty when the image cannot be encoded.
ImageFileBytes encodedImage(const UIImage& image);

// "image/jpeg" for "jpeg".
QString imageMimeType(const QByteArray& format);
// The file name suffix for a format, without the dot: "jpg" for "jpeg".
QString imageFileSuffix(const QByteArray& format);
