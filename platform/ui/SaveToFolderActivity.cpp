/*
 * Gets a folder from the services, sorts the shared items into text and images and has
 * saveToFolder write them, all or none.
 */
#include "SharedFiles.h"
#include "SystemActivities.h"
#include "SystemSymbols.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

NSString SaveToFolderActivity::activityTitle() const
{
    return QCoreApplication::translate("UIActivityViewController", "Save to Folder…");
}

QIcon SaveToFolderActivity::activityImage() const
{
    return SystemSymbols::icon(QStringLiteral("folder"));
}

bool SaveToFolderActivity::performWithActivityItems(const UIActivityItems& items, QWidget* window)
{
    const QString folder = services().chooseFolder(window);
    // An empty path counts as no folder chosen: the activity ends as not performed, without a
    // message.
    if (folder.isEmpty())
        return false;
    const UIActivityContent content = UIActivityContent::fromItems(items);
    const SavedFiles saved = saveToFolder(folder, content.text, content.images);
    if (saved.ok())
        return true;
    // All three texts go into one arg() call, so a "%2" that happens to stand in a file name is
    // not taken for a place to fill.
    showActivityFailure(window,
        QCoreApplication::translate("UIActivityViewController", "Could Not Save"),
        QCoreApplication::translate(
            "UIActivityViewController", "“%1” cannot be written in the folder “%2”: %3")
            .arg(QFileInfo(saved.failedPath).fileName(), QDir::toNativeSeparators(folder),
                saved.error));
    return false;
}
