#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The icon names an icon theme folder holds, as its icon-theme.cache says (the index that
// gtk-update-icon-cache writes: big-endian, a hash table of names). Only a cache at least as
// new as the folder and every folder it lists is taken: anything older may miss an icon.
class IconThemeCache {
public:
    // The folder's cache; none when it is missing, out of date or malformed.
    static std::optional<IconThemeCache> open(const QString& themeFolder);

    // Whether the folder has an icon of this exact name, in any size.
    bool contains(QByteArrayView iconName) const;

private:
    explicit IconThemeCache(QByteArray data);

    std::optional<quint32> word(qsizetype offset) const;
    std::optional<QByteArrayView> string(qsizetype offset) const;
    bool wellFormed() const;
    bool freshFor(const QString& themeFolder) const;

    QByteArray m_data;
};
