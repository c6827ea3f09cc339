/*
 * Keeps decoded thumbnails in a cost-limited QCache, keyed by image and pixel size. Lookups take
 * the mutex as insertions do, since reading an entry also reorders the cache by recent use.
 * Results are returned as QImage values, so they stay valid after their entry is evicted.
 */
#include "ThumbnailCache.h"

#include <QMutexLocker>

ThumbnailCache& ThumbnailCache::shared()
{
    // Never destroyed: images held by other statics go after it at exit.
    static auto* cache = new ThumbnailCache(qint64(64) * 1024 * 1024);
    return *cache;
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

QImage ThumbnailCache::findCovering(quint64 image, const QSize& size)
{
    const QMutexLocker lock(&m_mutex);
    const Key* best = nullptr;
    const QList<Key> keys = m_cache.keys();
    for (const Key& key : keys) {
        if (key.image != image || key.width < size.width() || key.height < size.height())
            continue;
        // The smallest area wins: for 100x100, a 200x150 entry (30000) beats a 300x120 one
        // (36000). The products are 64-bit so that large sizes cannot overflow int.
        if (!best || qint64(key.width) * key.height < qint64(best->width) * best->height)
            best = &key;
    }
    const QImage* found = best ? m_cache.object(*best) : nullptr;
    return found ? *found : QImage();
}

void ThumbnailCache::insert(quint64 image, const QSize& size, const QImage& thumbnail)
{
    const QMutexLocker lock(&m_mutex);
    // The cache owns the new image. Division drops fractions, so 5000 bytes cost 4, and anything
    // under 1024 bytes is raised to 1 to keep it from being free.
    m_cache.insert(Key { image, size.width(), size.height() }, new QImage(thumbnail),
        qMax<qsizetype>(1, thumbnail.sizeInBytes() / 1024));
}

void ThumbnailCache::removeImage(quint64 image)
{
    const QMutexLocker lock(&m_mutex);
    if (m_cache.isEmpty())
        return;
    const QList<Key> keys = m_cache.keys();
    for (const Key& key : keys) {
        if (key.image == image)
            m_cache.remove(key);
    }
}
