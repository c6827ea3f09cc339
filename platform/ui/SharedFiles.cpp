/*
 * Turns a text and images into newly created files of one folder. writeNewFile walks through
 * numbered names until one can be created; saveToFolder calls it for the text and then for each
 * image, gathers the paths and deletes them again if a later step fails. Results and failures
 * travel in the same SavedFiles, where an empty error means success.
 */
#include "SharedFiles.h"

#include "SharedImageData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Enough tries for any folder a person keeps; a folder that fails them all is not written to.
constexpr int maxNumber = 10000;

QString textFileName(int number)
{
    const QString base = QCoreApplication::translate("UIActivityViewController", "Entry");
    return (number <= 1 ? base : QStringLiteral("%1 %2").arg(base).arg(number))
        + QStringLiteral(".txt");
}

QString imageFileName(int number, const QString& suffix)
{
    return QCoreApplication::translate("UIActivityViewController", "Image %1.%2")
        .arg(number)
        .arg(suffix);
}

SavedFiles failure(const QString& path, const QString& error)
{
    // ok() looks at the error alone, so a failure without a message needs some text or it would
    // pass for a success.
    return SavedFiles { {}, path, error.isEmpty() ? QStringLiteral("?") : error };
}

} // namespace

SavedFiles writeNewFile(const QString& folder, const std::function<QString(int)>& name, int& number,
    const QByteArray& data)
{
    const QDir dir(folder);
    for (; number <= maxNumber; ++number) {
        const QString path = dir.filePath(name(number));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A name that is taken (a file, a folder, a dangling link) moves on to the next.
            if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
                continue;
            // Any other error, such as a folder without write permission, would likely meet the
            // next names too, so the search ends here.
            return failure(path, file.errorString());
        }
        // QFile buffers what it is given, so a full disk may show only at the flush. The file is
        // this call's own creation, and removing it leaves no partial file behind.
        if (file.write(data) != data.size() || !file.flush()) {
            const QString error = file.errorString();
            file.remove();
            return failure(path, error);
        }
        file.close();
        if (file.error() != QFileDevice::NoError) {
            const QString error = file.errorString();
            file.remove();
            return failure(path, error);
        }
        return SavedFiles { { path }, {}, {} };
    }
    return failure(dir.filePath(name(maxNumber)),
        QCoreApplication::translate("UIActivityViewController", "Every name is taken."));
}

SavedFiles saveToFolder(
    const QString& folder, const NSString& text, const std::vector<UIImagePtr>& images)
{
    SavedFiles saved;
    // Holds `saved` by reference, so it removes whatever has been written by the time it is
    // called, and hands the failure through unchanged.
    const auto undo = [&saved](SavedFiles failed) {
        for (const QString& path : std::as_const(saved.paths))
            QFile::remove(path);
        return failed;
    };
    if (!text.isEmpty()) {
        int number = 1;
        SavedFiles file = writeNewFile(folder, textFileName, number, text.toUtf8());
        if (!file.ok())
            return file;
        saved.paths << file.paths;
    }
    // One number runs through all images: if "Image 1.png" is taken, the first PNG becomes "Image
    // 2.png" and the next image starts at 3.
    int number = 1;
    for (const UIImagePtr& image : images) {
        const ImageFileBytes encoded = encodedImage(*image);
        const QString suffix = imageFileSuffix(encoded.format);
        const auto name = [&suffix](int n) { return imageFileName(n, suffix); };
        if (encoded.data.isEmpty())
            return undo(failure(QDir(folder).filePath(name(number)),
                QCoreApplication::translate(
                    "UIActivityViewController", "The image cannot be encoded.")));
        SavedFiles file = writeNewFile(folder, name, number, encoded.data);
        if (!file.ok())
            return undo(file);
        saved.paths << file.paths;
        // Without this step a JPEG after "Image 1.png" would become "Image 1.jpg" and share its
        // number.
        ++number;
    }
    return saved;
}
