#include "UiCoreSupport.h"

#include "ui/IconThemeCache.h"
#include "ui/IconThemeIndex.h"
#include "ui/SystemSymbols.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <chrono>
#include <filesystem>

namespace {

const QByteArray svgIcon = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
<rect width="16" height="16"/></svg>)";

// Icon themes in a folder of their own, cached by the desktop's own cache writer when asked.
class IconThemes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        if (QStandardPaths::findExecutable("gtk-update-icon-cache").isEmpty())
            GTEST_SKIP() << "gtk-update-icon-cache is not installed";
        QDir(root.path()).mkpath("pixmaps");
        saved = IconThemeSetting::current();
    }

    void TearDown() override
    {
        QIcon::setThemeSearchPaths(saved.paths);
        QIcon::setFallbackSearchPaths(saved.fallbackPaths);
        QIcon::setThemeName(saved.name);
        QIcon::setFallbackThemeName(saved.fallbackName);
    }

    // A theme with its index and one SVG file per "folder/name" given.
    QString makeTheme(const QString& name, const QStringList& icons, const QString& inherits = {})
    {
        const QString folder = root.filePath(name);
        QStringList folders;
        for (const QString& icon : icons) {
            const QString subfolder = icon.section(u'/', 0, -2);
            QDir(folder).mkpath(subfolder);
            writeFile(folder + u'/' + icon + ".svg", svgIcon);
            if (!folders.contains(subfolder))
                folders << subfolder;
        }
        QByteArray index = "[Icon Theme]\nName=" + name.toUtf8() + "\n";
        if (!inherits.isEmpty())
            index += "Inherits=" + inherits.toUtf8() + "\n";
        index += "Directories=" + folders.join(u',').toUtf8() + "\n";
        for (const QString& subfolder : folders)
            index += "\n[" + subfolder.toUtf8()
                + "]\nSize=16\nType=Scalable\nMinSize=8\nMaxSize=512\n";
        writeFile(folder + "/index.theme", index);
        return folder;
    }

    static void cache(const QString& folder)
    {
        ASSERT_EQ(QProcess::execute("gtk-update-icon-cache", { "--force", "--quiet", folder }), 0);
        ASSERT_TRUE(IconThemeCache::open(folder)) << folder.toStdString();
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    IconThemeSetting setting(const QString& theme) const
    {
        return { theme, { root.path() }, {}, { root.filePath("pixmaps") } };
    }

    // Qt's own lookup, on the same themes.
    void useInQt(const QString& theme) const
    {
        const IconThemeSetting wanted = setting(theme);
        QIcon::setThemeSearchPaths(wanted.paths);
        QIcon::setFallbackSearchPaths(wanted.fallbackPaths);
        QIcon::setFallbackThemeName(QString());
        QIcon::setThemeName(wanted.name);
    }

    QTemporaryDir root;
    IconThemeSetting saved;
};

TEST_F(IconThemes, ACachedThemeAndTheThemesItReachesAnswerForTheirNames)
{
    cache(makeTheme("Mine", { "16x16/actions/list-add", "scalable/places/folder-open" }, "Parent"));
    cache(makeTheme("Parent", { "scalable/status/starred" }));
    cache(makeTheme("hicolor", { "48x48/apps/kestrelpad" }));
    writeFile(root.filePath("pixmaps/mail-send.png"), "");
    const IconThemeIndex index(setting("Mine"));

    const struct {
        QStringList names;
        bool lacksAll;
    } cases[] = {
        { { "list-add" }, false },
        // A longer name falls back to its shorter forms.
        { { "list-add-symbolic" }, false },
        { { "folder-open" }, false },
        { { "starred" }, false },
        { { "kestrelpad" }, false },
        { { "mail-send" }, false },
        { { "user-trash", "user-trash-symbolic" }, true },
        { { "edit-copy", "list-add" }, false },
        // Only a whole name's shorter forms count, not a word from its middle or end.
        { { "folder" }, true },
        { { "open" }, true },
    };
    useInQt("Mine");
    for (const auto& [names, lacksAll] : cases) {
        EXPECT_EQ(index.lacksAll(names), lacksAll) << names.join(u' ').toStdString();
        if (lacksAll) {
            for (const QString& name : names)
                EXPECT_FALSE(QIcon::hasThemeIcon(name)) << name.toStdString();
        }
    }
}

TEST_F(IconThemes, AThemeWithoutAFreshCacheIsReadFromItsFiles)
{
    const QString stale = makeTheme("Stale", { "scalable/places/folder" });
    cache(stale);
    // An icon added after the cache was written: the cache no longer tells the whole folder.
    const QString added = stale + "/scalable/actions";
    QDir(stale).mkpath("scalable/actions");
    writeFile(added + "/edit-copy.svg", svgIcon);
    const auto later = std::filesystem::last_write_time(
                           std::filesystem::path(stale.toStdString()) / "icon-theme.cache")
        + std::chrono::seconds(5);
    std::filesystem::last_write_time(std::filesystem::path(added.toStdString()), later);
    std::filesystem::last_write_time(std::filesystem::path(stale.toStdString()), later);
    EXPECT_FALSE(IconThemeCache::open(stale));
    const QString uncached = makeTheme("Uncached", { "scalable/places/user-trash" }, "Stale");
    // A folder that links back to the theme is listed once, not followed round for ever.
    ASSERT_TRUE(QFile::link(uncached, uncached + "/scalable/places/theme"));

    const IconThemeIndex index(setting("Uncached"));
    EXPECT_FALSE(index.lacksAll({ "edit-copy" }));
    // A theme that names a folder outside the icon folders as its parent leaves it to Qt.
    makeTheme("Escaping", { "scalable/places/folder" }, "../elsewhere");
    EXPECT_FALSE(IconThemeIndex(setting("Escaping")).lacksAll({ "document-send" }));
    EXPECT_FALSE(index.lacksAll({ "folder" }));
    EXPECT_FALSE(index.lacksAll({ "user-trash-symbolic" }));
    EXPECT_TRUE(index.lacksAll({ "document-send" }));
}

// Damaged caches are refused or read safely; the theme is then read from its files.
TEST_F(IconThemes, AMalformedCacheIsNeverTrusted)
{
    const QString folder = makeTheme("Damaged", { "scalable/actions/list-add" });
    const QString cacheFile = folder + "/icon-theme.cache";
    auto word = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    const QByteArray header = QByteArray("\0\1\0\0", 4);
    // One bucket whose entry, at 20, chains to itself and names "other" (at 36).
    const QByteArray cyclic = header + word(12) + word(44) + word(1) + word(20) + word(20)
        + word(36) + word(0) + word(0) + QByteArray("other\0\0\0", 8) + word(0);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        { "empty", {} },
        { "a header cut short", header + word(12) },
        { "another version", QByteArray("\0\2\0\0", 4) + word(12) + word(20) + word(0) + word(0) },
        { "a hash table past the end", header + word(4000) + word(12) + word(0) },
        { "more buckets than the file holds", header + word(12) + word(16) + word(1000) + word(0) },
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        writeFile(cacheFile, bytes);
        EXPECT_FALSE(IconThemeCache::open(folder));
        const IconThemeIndex index(setting("Damaged"));
        EXPECT_FALSE(index.lacksAll({ "list-add" }));
        EXPECT_TRUE(index.lacksAll({ "edit-copy" }));
    }
    // Well formed but for its chain: the lookup ends, and the cache's word holds.
    writeFile(cacheFile, cyclic);
    const auto cache = IconThemeCache::open(folder);
    ASSERT_TRUE(cache);
    EXPECT_FALSE(cache->contains("list-add"));
    EXPECT_TRUE(cache->contains("other"));
}

// On the themes this machine has, the index never says "none" where Qt finds an icon.
TEST_F(IconThemes, TheInstalledThemesAgreeWithQtsLookup)
{
    const QStringList names { "list-add-symbolic", "list-add", "user-trash-symbolic",
        "document-send-symbolic", "document-send", "starred-symbolic", "edit-copy-symbolic",
        "folder", "folder-symbolic", "printer", "mail-send", "image-x-generic", "camera-photo",
        "go-previous", "window-new", "sidebar-show-symbolic", "view-more-symbolic",
        "no-such-icon-anywhere", "dialog-information", "applications-system" };
    for (const QString& theme : { QStringLiteral("hicolor"), QStringLiteral("Adwaita") }) {
        SCOPED_TRACE(theme.toStdString());
        const IconThemeSetting system { theme, { "/usr/share/icons" }, {},
            { "/usr/share/pixmaps" } };
        QIcon::setThemeSearchPaths(system.paths);
        QIcon::setFallbackSearchPaths(system.fallbackPaths);
        QIcon::setFallbackThemeName(QString());
        QIcon::setThemeName(system.name);
        const IconThemeIndex index(system);
        for (const QString& name : names) {
            if (index.lacksAll({ name })) {
                EXPECT_FALSE(QIcon::hasThemeIcon(name)) << name.toStdString();
            }
        }
    }
}

// Where no theme has a symbol's names, the symbol is our drawing, as when Qt looked itself.
TEST_F(IconThemes, ASymbolNoThemeHasIsOurDrawing)
{
    cache(makeTheme("hicolor", { "48x48/apps/kestrelpad" }));
    cache(makeTheme("Mine", { "scalable/actions/list-add-symbolic" }));
    useInQt("Mine");
    EXPECT_EQ(SystemSymbols::icon("plus").name(), QStringLiteral("list-add-symbolic"));
    EXPECT_TRUE(SystemSymbols::icon("trash").name().isEmpty());
    EXPECT_FALSE(SystemSymbols::icon("trash").isNull());
}

} // namespace
