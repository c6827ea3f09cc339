#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QSize>

// The thumbnails decoded lately, by image and pixel size, within a memory budget; the least
// recently used go first. Workers fill it, the GUI thread reads it.
class ThumbnailCache {
public:
    static ThumbnailCache& shared();

    explicit ThumbnailCache(qint64 budgetBytes);

    QImage find(quint64 image, const QSize& size);
    // The smallest thumbnail of the image at least as large as the size both ways; null when
    // none is cached.
    QImage findCovering(quint64 image, const QSize& size);
    void insert(quint64 image, const QSize& size, const QImage& thumbnail);
    // Every thumbnail of an image that has gone.
    void removeImage(quint64 image);

private:
    struct Key {
        quint64 image;
        int width;
        int height;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.image, key.width, key.height);
        }
    };

    QMutex m_mutex;
    QCache<Key, QImage> m_cache;
};
