#include "ImageFilePreview.h"

#include <QImageReader>
#include <QPixmap>

namespace {

constexpr QSize previewSize(200, 200);

} // namespace

ImageFilePreview::ImageFilePreview(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("imagePreview"));
    setAlignment(Qt::AlignCenter);
    setMinimumSize(previewSize);
}

void ImageFilePreview::showFile(const QString& path)
{
    // Decoding straight to the preview's size keeps a large photo from being read in full
    // where the format allows; the reader's allocation limit refuses a huge one.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const qreal ratio = devicePixelRatioF();
    const QSize box = previewSize * ratio;
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > box.width() || size.height() > box.height()))
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) {
        clear();
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    setPixmap(pixmap);
}
