#pragma once

#include "model/Entry.h"

#include "foundation/ChunkedList.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

// The journals the benchmarks keep on disk.
namespace SavedJournal {

inline Entry textEntry(int index)
{
    Entry entry = Entry::newEntry();
    entry.log = QStringLiteral("Entry %1: a day's notes of a few words").arg(index);
    return entry;
}

// A twelve-megapixel JPEG: a gradient, so it stays small on disk while its header is a photo's.
inline QByteArray photoBytes()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 3000);
    sky.setColorAt(0, QColor(90, 140, 220));
    sky.setColorAt(1, QColor(40, 60, 30));
    painter.fillRect(image.rect(), sky);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// Ten thousand entries, one in ten of them with the photo.
inline ChunkedList<Entry> tenThousandWithPhotos(const QByteArray& photo)
{
    ChunkedList<Entry> entries;
    for (int i = 0; i < 10000; ++i) {
        Entry entry = textEntry(i);
        if (i % 10 == 0)
            entry.images.append(UIImage::imageWithData(photo));
        entries.push_back(entry);
    }
    return entries;
}

} // namespace SavedJournal
