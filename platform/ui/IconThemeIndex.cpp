#include "IconThemeIndex.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>

#include <algorithm>
#include <utility>

namespace {

// A folder with more files than this is not listed: Qt's lookup is as quick then.
constexpr int maxLooseFiles = 4096;
// Inheritance reaches a few themes; a longer chain is not worth following.
constexpr qsizetype maxThemes = 16;

// The themes that index.theme's [Icon Theme] section says this theme inherits.
QStringList inheritedThemes(const QString& themeFolder)
{
    QFile index(themeFolder + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inSection = false;
    while (!index.atEnd()) {
        const QByteArray line = index.readLine().trimmed();
        if (line.startsWith('[')) {
            if (inSection)
                break;
            inSection = line == "[Icon Theme]";
        } else if (inSection && line.startsWith("Inherits")) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0 && line.first(equals).trimmed() == "Inherits")
                return QString::fromUtf8(line.sliced(equals + 1)).split(u',', Qt::SkipEmptyParts);
        }
    }
    return {};
}

} // namespace

IconThemeSetting IconThemeSetting::current()
{
    return { QIcon::themeName(), QIcon::themeSearchPaths(), QIcon::fallbackThemeName(),
        QIcon::fallbackSearchPaths() };
}

IconThemeIndex::IconThemeIndex(IconThemeSetting given)
    : m_setting(std::move(given))
{
    const IconThemeSetting& setting = m_setting;
    // With no theme at all, Qt's lookup reads no index and is quick.
    if (setting.name.isEmpty() && setting.fallbackName.isEmpty()) {
        m_known = false;
        return;
    }
    // Every lookup ends in hicolor, the theme every other one falls back to.
    QStringList themes { setting.name, setting.fallbackName, QStringLiteral("hicolor") };
    themes.removeAll(QString());
    for (qsizetype i = 0; i < themes.size() && m_known; ++i) {
        if (i == maxThemes) {
            m_known = false;
            break;
        }
        for (const QString& path : setting.paths) {
            const QString folder = path + u'/' + themes[i];
            if (!QFileInfo(folder).isDir())
                continue;
            for (const QString& named : inheritedThemes(folder)) {
                const QString parent = named.trimmed();
                // A name that leads out of the icon folders is not followed; Qt looks then.
                if (parent.contains(u'/') || parent == u".." || parent == u".")
                    m_known = false;
                else if (!themes.contains(parent))
                    themes.append(parent);
            }
            addTheme(folder);
        }
    }
    for (const QStringList* unthemed : { &setting.paths, &setting.fallbackPaths }) {
        for (const QString& folder : *unthemed)
            addImageNames(folder, false);
    }
}

bool IconThemeIndex::lacksAll(const QStringList& iconNames) const
{
    if (!m_known)
        return false;
    for (QString name : iconNames) {
        for (qsizetype dash = name.size(); dash > 0; dash = name.lastIndexOf(u'-')) {
            name.truncate(dash);
            if (mayHave(name))
                return false;
        }
    }
    return true;
}

void IconThemeIndex::addTheme(const QString& folder)
{
    if (auto cache = IconThemeCache::open(folder))
        m_caches.push_back(std::move(*cache));
    else
        addImageNames(folder, true);
}

void IconThemeIndex::addImageNames(const QString& folder, bool withSubfolders)
{
    static const QStringList imageSuffixes { QStringLiteral("png"), QStringLiteral("svg"),
        QStringLiteral("svgz"), QStringLiteral("xpm") };
    QDirIterator files(folder, QDir::Files,
        withSubfolders ? QDirIterator::Subdirectories | QDirIterator::FollowSymlinks
                       : QDirIterator::NoIteratorFlags);
    for (int count = 0; files.hasNext(); ++count) {
        if (count == maxLooseFiles) {
            m_known = false;
            return;
        }
        const QFileInfo file = files.nextFileInfo();
        if (!imageSuffixes.contains(file.suffix()))
            continue;
        // Names may have dots of their own: both readings count.
        m_looseNames.insert(file.completeBaseName());
        m_looseNames.insert(file.baseName());
    }
}

bool IconThemeIndex::mayHave(const QString& iconName) const
{
    if (m_looseNames.contains(iconName))
        return true;
    const QByteArray name = iconName.toUtf8();
    return std::any_of(m_caches.begin(), m_caches.end(),
        [&](const IconThemeCache& cache) { return cache.contains(name); });
}
