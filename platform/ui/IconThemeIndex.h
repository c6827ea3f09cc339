#pragma once

#include "IconThemeCache.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

// What decides which icon a theme lookup finds; the desktop can change it while we run.
struct IconThemeSetting {
    QString name;
    QStringList paths;
    QString fallbackName;
    QStringList fallbackPaths;
    bool operator==(const IconThemeSetting&) const = default;

    static IconThemeSetting current();
};

// Tells, from the themes' caches, that no theme a lookup reaches can have an icon, without
// Qt's own lookup: that reads every index.theme on its way, and hicolor's alone has some 650
// sections, milliseconds at each start on a desktop whose theme lacks a name. A theme folder
// without a fresh cache has its image files listed instead; when it cannot tell, it says the
// icon may be there, and Qt looks.
class IconThemeIndex {
public:
    explicit IconThemeIndex(IconThemeSetting setting);

    // What the index was made for.
    const IconThemeSetting& setting() const { return m_setting; }

    // True only when no theme, nor any folder of unthemed icons, has an icon of any of the
    // names or of the shorter names a lookup falls back to ("a-b" falls back to "a").
    bool lacksAll(const QStringList& iconNames) const;

private:
    void addTheme(const QString& folder);
    void addImageNames(const QString& folder, bool withSubfolders);
    bool mayHave(const QString& iconName) const;

    IconThemeSetting m_setting;
    std::vector<IconThemeCache> m_caches;
    // Base names of the image files that no cache covers.
    QSet<QString> m_looseNames;
    bool m_known = true;
};
