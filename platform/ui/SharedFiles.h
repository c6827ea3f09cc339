#pragma once

#include "UIActivity.h"

#include <QStringList>

#include <functional>

// What saving shared items into a folder did: the files it wrote, or why it wrote none.
struct SavedFiles {
    QStringList paths;
    // The file that could not be written and the system's reason; empty on success.
    QString failedPath;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Writes `data` into a file of `folder` that did not exist before: the name for `number`, else
// for the next numbers. The file is created exclusively, so a file made meanwhile by anyone else
// is never replaced. `number` ends at the number used.
SavedFiles writeNewFile(const QString& folder, const std::function<QString(int)>& name, int& number,
    const QByteArray& data);

// Saves a text (none when empty) as "Entry.txt" ("Entry 2.txt", ... when taken) and each image
// in its encoded form as "Image 1.png", "Image 2.jpg", ...; all or nothing: on a failure the
// files written so far are removed again.
SavedFiles saveToFolder(
    const QString& folder, const NSString& text, const std::vector<UIImagePtr>& images);
