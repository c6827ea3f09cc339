#pragma once

#include <QByteArray>

// Whether encoded image data reaches the end its format marks (a PNG's IEND chunk, a JPEG's
// end-of-image marker after its first scan, a GIF's trailer, the length a BMP or WebP header
// declares). A cut-off download or copy fails this without any decoding.
bool imageDataLooksComplete(const QByteArray& data, const QByteArray& format);
