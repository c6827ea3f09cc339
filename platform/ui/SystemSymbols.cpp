#include "SystemSymbols.h"

#include "IconThemeIndex.h"
#include "SymbolIconEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <optional>
#include <utility>

namespace {

// Freedesktop names first, then names common themes use for the same picture. Each symbol has
// its own drawing besides, symbols/<name>.svg in the platform's resources.
const QHash<QString, QStringList>& themeNames()
{
    static const QHash<QString, QStringList> table {
        { "star.fill", { "starred-symbolic", "starred", "emblem-favorite" } },
        // Themes draw "non-starred" faint, as a state rather than an action: ours instead.
        { "star", {} },
        { "star.slash", {} },
        { "trash", { "user-trash-symbolic", "user-trash", "edit-delete" } },
        { "square.and.pencil",
            { "document-edit-symbolic", "document-edit", "accessories-text-editor" } },
        { "photo", { "image-x-generic-symbolic", "image-x-generic" } },
        { "photo.on.rectangle", { "image-x-generic-symbolic", "image-x-generic" } },
        { "square.and.arrow.up", { "document-send-symbolic", "document-send", "emblem-shared" } },
        { "doc.on.doc", { "edit-copy-symbolic", "edit-copy" } },
        { "plus", { "list-add-symbolic", "list-add" } },
        { "sidebar.left", { "sidebar-show-symbolic", "view-sidebar" } },
        { "macwindow", { "window-new-symbolic", "window-new" } },
        { "uiwindow.split.2x1", { "window-new-symbolic", "window-new" } },
        { "ellipsis", { "view-more-horizontal-symbolic", "view-more-symbolic" } },
        { "camera", { "camera-photo-symbolic", "camera-photo" } },
        { "chevron.left", { "go-previous-symbolic", "go-previous" } },
        // The extension buttons of menu bars and toolbars, always ours (ApplicationStyle).
        { "chevron.right.2", {} },
        { "chevron.left.2", {} },
        { "chevron.down.2", {} },
        { "folder", { "folder-symbolic", "folder" } },
        { "envelope", { "mail-message-new-symbolic", "mail-message-new", "mail-send" } },
        { "printer", { "printer-symbolic", "document-print", "printer" } },
        { "doc.richtext",
            { "x-office-document-symbolic", "application-pdf", "x-office-document" } },
    };
    return table;
}

QString drawingPath(const NSString& symbolName)
{
    return QStringLiteral(":/platform/symbols/%1.svg").arg(symbolName);
}

// A theme icon counts only when it can be drawn: a theme of SVG files gives nothing without
// Qt's SVG support.
QIcon themeIcon(const QStringList& names, const IconThemeIndex& index)
{
    if (index.lacksAll(names))
        return {};
    for (const QString& name : names) {
        if (!QIcon::hasThemeIcon(name))
            continue;
        QIcon icon = QIcon::fromTheme(name);
        if (!icon.pixmap(QSize(24, 24)).isNull())
            return icon;
    }
    return {};
}

// Looking a name up in the theme reads icon folders and renders an icon: done once per name
// and theme. The icons go with the application, before the platform they draw on.
struct IconCache {
    std::optional<IconThemeIndex> index;
    QHash<NSString, QIcon> icons;
    bool clearsOnExit = false;
};

IconCache& iconCache()
{
    static IconCache cache;
    return cache;
}

void clearIconCache()
{
    iconCache() = {};
}

} // namespace

namespace SystemSymbols {

QIcon icon(const NSString& symbolName)
{
    const auto found = themeNames().constFind(symbolName);
    if (found == themeNames().constEnd())
        return {};
    IconCache& cache = iconCache();
    IconThemeSetting theme = IconThemeSetting::current();
    if (!cache.index || cache.index->setting() != theme) {
        cache.icons.clear();
        cache.index.emplace(std::move(theme));
    }
    if (const auto cached = cache.icons.constFind(symbolName); cached != cache.icons.constEnd())
        return *cached;
    QIcon fromTheme = themeIcon(*found, *cache.index);
    QIcon icon = fromTheme.isNull() ? drawnIcon(symbolName) : fromTheme;
    if (!QCoreApplication::instance())
        return icon;
    if (!cache.clearsOnExit) {
        qAddPostRoutine(clearIconCache);
        cache.clearsOnExit = true;
    }
    cache.icons.insert(symbolName, icon);
    return icon;
}

QIcon drawnIcon(const NSString& symbolName)
{
    if (!themeNames().contains(symbolName))
        return {};
    QFile file(drawingPath(symbolName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QIcon(new SymbolIconEngine(file.readAll()));
}

QStringList symbolNames()
{
    QStringList names = themeNames().keys();
    names.sort();
    return names;
}

} // namespace SystemSymbols
