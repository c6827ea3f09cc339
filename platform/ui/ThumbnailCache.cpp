#include "ThumbnailCache.h"

#include <QMutexLocker>

ThumbnailCache& ThumbnailCache::shared()
{
    static ThumbnailCache cache(qint64(64) * 1024 * 1024);
    return cache;
}

// Costs are kilobytes, so that the budget fits QCache's int.
ThumbnailCache::ThumbnailCache(qint64 budgetBytes)
    : m_cache(qsizetype(budgetBytes / 1024))
{ }

QImage ThumbnailCache::find(quint64 image, const QSize& size)
{
    const QMutexLocker lock(&m_mutex);
    const QImage* found = m_cache.object(Key { image, size.width(), size.height() });
    return found ? *found : QImage();
}

void ThumbnailCache::insert(quint64 image, const QSize& size, const QImage& thumbnail)
{
    const QMutexLocker lock(&m_mutex);
    m_cache.insert(Key { image, size.width(), size.height() }, new QImage(thumbnail),
        qMax<qsizetype>(1, thumbnail.sizeInBytes() / 1024));
}
