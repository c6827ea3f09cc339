/*
 * Serves the data of an image drag on request, from three sources: bytes the images already hold,
 * a PNG of the first image encoded on a worker since construction, and files written when the URL
 * list is first asked for. The formats list announces what retrieveData can be asked for, so the
 * two must be kept in step. Only the URL list covers all the images; the other image formats give
 * the first one.
 */
#include "DragMimeData.h"

#include "DragCopiesFolder.h"
#include "foundation/DispatchQueue.h"
#include "UIImage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>

namespace {

const QString pngType = QStringLiteral("image/png");
const QString uriListType = QStringLiteral("text/uri-list");

QByteArray processMarker()
{
    // The process id tells a drag of this process from one of another running instance, which uses
    // the same marker format.
    return QByteArray::number(QCoreApplication::applicationPid());
}

// Quality 80 makes Qt's PNG writer about four times faster than its default at a similar size
// for photos; a 12 MP photo takes about a second.
QByteArray encodedAsPng(const UIImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setQuality(80);
    // A failed write gives empty bytes, not a partly written PNG.
    return writer.write(image.image()) ? png : QByteArray();
}

QString suffixOfFormat(const QByteArray& format)
{
    // Only "jpeg" needs another suffix; "png", for example, is used as it is.
    return format == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(format);
}

} // namespace

DragMimeData::DragMimeData(std::vector<std::shared_ptr<UIImage>> images)
    : m_images(std::move(images))
{
    // Without images only the marker is offered, and no work is started.
    if (m_images.empty())
        return;
    m_ownType = mimeTypeOfFormat(m_images.front()->format());
    // A PNG original is served from its own bytes, so nothing is encoded and m_png stays without a
    // state.
    if (m_ownType == pngType)
        return;
    // The promise is shared with the queued work, which also holds the image but not this object.
    // The drag's data may therefore be destroyed while the encoding still runs.
    auto promise = std::make_shared<std::promise<QByteArray>>();
    m_png = promise->get_future().share();
    DispatchQueue::global().async([image = m_images.front(), promise] {
        promise->set_value(encodedAsPng(*image));
    });
}

DragMimeData::~DragMimeData() = default;

QString DragMimeData::markerFormat()
{
    return QStringLiteral("application/x-kestrelpad-drag");
}

bool DragMimeData::isFromThisProcess(const QMimeData* data)
{
    return data && data->hasFormat(markerFormat()) && data->data(markerFormat()) == processMarker();
}

QString DragMimeData::mimeTypeOfFormat(const QByteArray& format)
{
    return format.isEmpty() ? QString() : QStringLiteral("image/") + QString::fromLatin1(format);
}

QStringList DragMimeData::formats() const
{
    // The original type comes before the PNG, for programs that take the first format they know. A
    // JPEG gives the marker, image/jpeg, image/png and text/uri-list; an image of unknown format
    // leaves out its own type.
    QStringList list { markerFormat() };
    if (m_images.empty())
        return list;
    if (!m_ownType.isEmpty())
        list << m_ownType;
    if (m_ownType != pngType)
        list << pngType;
    list << uriListType;
    return list;
}

bool DragMimeData::hasFormat(const QString& mimeType) const
{
    return formats().contains(mimeType);
}

QVariant DragMimeData::retrieveData(const QString& mimeType, QMetaType) const
{
    if (mimeType == markerFormat())
        return processMarker();
    if (m_images.empty())
        return QVariant();
    const UIImage& first = *m_images.front();
    if (mimeType == m_ownType)
        return first.encodedData();
    // Reached only when the original is not a PNG, as the own type is tested first.
    if (mimeType == pngType)
        return png();
    if (mimeType == uriListType)
        return uriList();
    return QVariant();
}

QByteArray DragMimeData::png() const
{
    // Calling get on a future without a state is undefined, so this test must come first.
    if (!m_png.valid())
        return QByteArray();
    try {
        // Blocks until the worker has finished. The future is shared, so later requests get the
        // same bytes.
        return m_png.get();
    } catch (const std::future_error&) {
        // The work was dropped: the application is ending.
        return QByteArray();
    }
}

QByteArray DragMimeData::uriList() const
{
    // Programs may ask several times during one drag. Once copies exist the folder is not asked
    // for again, and the same URLs are returned; if none could be written, the next request tries
    // anew.
    const QString copies = m_copies.isEmpty() ? DragCopiesFolder::path() : QString();
    if (!copies.isEmpty()) {
        QDir folder(copies);
        for (const auto& image : m_images) {
            // A new file for every drag: one dropped earlier may still be in use.
            for (int number = 1;; ++number) {
                QFile file(folder.filePath(QStringLiteral("Image %1.%2")
                                               .arg(number)
                                               .arg(suffixOfFormat(image->format()))));
                // NewOnly makes opening fail if the name is taken, so no existing file is
                // overwritten: with "Image 1.jpg" present, the copy becomes "Image 2.jpg".
                if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                    // Only a taken name is worth another number. Any other failure, such as a
                    // folder that cannot be written, would repeat without end, so the image is
                    // given up.
                    if (file.exists())
                        continue;
                    break;
                }
                // An image whose bytes were not all accepted gets no URL, and the loop goes on to
                // the next image.
                if (file.write(image->encodedData()) == image->encodedData().size())
                    m_copies << QUrl::fromLocalFile(file.fileName());
                break;
            }
        }
    }
    QByteArray list;
    // The text/uri-list format ends each line with a carriage return and a line feed.
    for (const QUrl& url : m_copies)
        list += url.toEncoded() + "\r\n";
    return list;
}
