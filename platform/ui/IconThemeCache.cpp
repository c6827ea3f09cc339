/*
 * Reads a theme folder's icon cache into memory and answers name lookups from its hash table
 * without listing the folder. Opening checks the layout first and then the modification times.
 * Later reads of the header, buckets and folder list rely on that layout check, while offsets
 * found in chains and names are tested as they are followed. When opening gives none,
 * IconThemeIndex lists the folder's files instead.
 */
#include "IconThemeCache.h"

#include <QFile>
#include <QtEndian>

#include <filesystem>
#include <system_error>

namespace {

constexpr quint32 headerSize = 12;
constexpr quint32 entrySize = 12;

// The cache's own hash of a name: h = h * 31 + c over its bytes, signed as in C's char.
quint32 nameHash(QByteArrayView name)
{
    quint32 hash = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const auto byte = quint32(qint32(static_cast<signed char>(name[i])));
        // The shift and subtraction multiply by 31, wrapping at 32 bits: "ab" gives 97 * 31 + 98 =
        // 3105.
        hash = i == 0 ? byte : (hash << 5) - hash + byte;
    }
    return hash;
}

std::optional<std::filesystem::file_time_type> modified(const QString& path)
{
    std::error_code error;
    const auto time
        = std::filesystem::last_write_time(std::filesystem::path(path.toStdU16String()), error);
    if (error)
        return std::nullopt;
    return time;
}

} // namespace

IconThemeCache::IconThemeCache(QByteArray data)
    : m_data(std::move(data))
{ }

std::optional<IconThemeCache> IconThemeCache::open(const QString& themeFolder)
{
    QFile file(themeFolder + QStringLiteral("/icon-theme.cache"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    IconThemeCache cache(file.readAll());
    // The order matters: freshFor dereferences words that only wellFormed has shown to exist.
    if (!cache.wellFormed() || !cache.freshFor(themeFolder))
        return std::nullopt;
    return cache;
}

bool IconThemeCache::contains(QByteArrayView iconName) const
{
    const qsizetype hashOffset = *word(4);
    const quint32 buckets = *word(hashOffset);
    // A bucket holds the offset of its first entry. An entry starts with the offset of the next
    // one, followed by the offset of its name. A zero or an offset outside the data ends the
    // chain.
    auto entry = word(hashOffset + 4 + 4 * qsizetype(nameHash(iconName) % buckets));
    // A chain of a well-formed cache visits each entry once at most.
    for (qsizetype steps = m_data.size() / entrySize; entry && *entry != 0 && steps > 0; --steps) {
        const auto nameOffset = word(qsizetype(*entry) + 4);
        const auto name = nameOffset ? string(*nameOffset) : std::nullopt;
        if (name && *name == iconName)
            return true;
        entry = word(*entry);
    }
    return false;
}

std::optional<quint32> IconThemeCache::word(qsizetype offset) const
{
    if (offset < 0 || offset + 4 > m_data.size())
        return std::nullopt;
    return qFromBigEndian<quint32>(m_data.constData() + offset);
}

// The view points into m_data, so it must not outlive this cache.
std::optional<QByteArrayView> IconThemeCache::string(qsizetype offset) const
{
    if (offset < 0 || offset >= m_data.size())
        return std::nullopt;
    const QByteArrayView rest = QByteArrayView(m_data).sliced(offset);
    const qsizetype end = rest.indexOf('\0');
    if (end < 0)
        return std::nullopt;
    return rest.first(end);
}

// Version 1 of the format, with its hash table and folder list inside the file.
bool IconThemeCache::wellFormed() const
{
    if (m_data.size() < qsizetype(headerSize) || qFromBigEndian<quint16>(m_data.constData()) != 1)
        return false;
    const qsizetype hashOffset = *word(4);
    const qsizetype listOffset = *word(8);
    const auto buckets = word(hashOffset);
    const auto folders = word(listOffset);
    // At least one bucket is required because contains takes the hash modulo their number. Three
    // buckets at offset 12 need 12 + 4 + 4 * 3 = 28 bytes.
    return buckets && *buckets > 0 && hashOffset + 4 + 4 * qsizetype(*buckets) <= m_data.size()
        && folders && listOffset + 4 + 4 * qsizetype(*folders) <= m_data.size();
}

bool IconThemeCache::freshFor(const QString& themeFolder) const
{
    const auto cacheTime = modified(themeFolder + QStringLiteral("/icon-theme.cache"));
    const auto folderTime = modified(themeFolder);
    if (!cacheTime || !folderTime || *folderTime > *cacheTime)
        return false;
    const qsizetype listOffset = *word(8);
    const quint32 folders = *word(listOffset);
    // Adding a file changes the time of its own folder only, not of those above, so each listed
    // folder is checked.
    for (qsizetype i = 0; i < folders; ++i) {
        const auto name = string(*word(listOffset + 4 + 4 * i));
        const auto time = name
            ? modified(themeFolder + u'/' + QString::fromUtf8(name->data(), name->size()))
            : std::nullopt;
        // A listed folder that is gone or has an unreadable name also rejects the cache; equal
        // times pass.
        if (!time || *time > *cacheTime)
            return false;
    }
    return true;
}
