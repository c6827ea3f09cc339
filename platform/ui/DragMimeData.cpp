#include "DragMimeData.h"

#include "DragCopiesFolder.h"
#include "UIImage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

const QString pngType = QStringLiteral("image/png");
const QString uriListType = QStringLiteral("text/uri-list");

QByteArray processMarker()
{
    return QByteArray::number(QCoreApplication::applicationPid());
}

QString suffixOfFormat(const QByteArray& format)
{
    return format == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(format);
}

} // namespace

DragMimeData::DragMimeData(std::vector<std::shared_ptr<UIImage>> images)
    : m_images(std::move(images))
{
    if (!m_images.empty())
        m_ownType = mimeTypeOfFormat(m_images.front()->format());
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
    if (mimeType == pngType) {
        if (m_png.isEmpty()) {
            QBuffer buffer(&m_png);
            buffer.open(QIODevice::WriteOnly);
            first.image().save(&buffer, "PNG");
        }
        return m_png;
    }
    if (mimeType == uriListType)
        return uriList();
    return QVariant();
}

QByteArray DragMimeData::uriList() const
{
    const QString copies = m_copies.isEmpty() ? DragCopiesFolder::path() : QString();
    if (!copies.isEmpty()) {
        QDir folder(copies);
        for (const auto& image : m_images) {
            // A new file for every drag: one dropped earlier may still be in use.
            for (int number = 1;; ++number) {
                QFile file(folder.filePath(QStringLiteral("Image %1.%2")
                                               .arg(number)
                                               .arg(suffixOfFormat(image->format()))));
                if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                    if (file.exists())
                        continue;
                    break;
                }
                if (file.write(image->encodedData()) == image->encodedData().size())
                    m_copies << QUrl::fromLocalFile(file.fileName());
                break;
            }
        }
    }
    QByteArray list;
    for (const QUrl& url : m_copies)
        list += url.toEncoded() + "\r\n";
    return list;
}
