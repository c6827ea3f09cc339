#include "ImageFileDialog.h"

#include "ImageFilePreview.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QSplitter>
#include <QStandardPaths>

ImageFileDialog::ImageFileDialog(QWidget* parent)
    : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowTitle(QCoreApplication::translate("UIImagePickerController", "Choose Photo"));
    setWindowModality(Qt::WindowModal);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilter(imageFilter());
    setDirectory(startFolder());
    // The preview stands beside the list, in the splitter that holds the sidebar and the list.
    if (auto* splitter = findChild<QSplitter*>()) {
        auto* preview = new ImageFilePreview(splitter);
        splitter->addWidget(preview);
        QObject::connect(
            this, &QFileDialog::currentChanged, preview, &ImageFilePreview::showFile);
    }
}

QString ImageFileDialog::startFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

QString ImageFileDialog::imageFilter()
{
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList patterns;
    for (const char* format : { "png", "jpg", "jpeg", "gif", "bmp", "webp" }) {
        if (readable.contains(QByteArray(format)))
            patterns << QStringLiteral("*.") + QLatin1String(format);
    }
    return QCoreApplication::translate("UIImagePickerController", "Images (%1)")
        .arg(patterns.join(u' '));
}

void ImageFileDialog::accept()
{
    // Qt's dialog selects list items along a path as it is typed and then prefers that
    // selection (the folder, say) to the path itself; a typed path to a file is what the user
    // chose.
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        const QFileInfo typed(field->text());
        if (typed.isAbsolute() && typed.isFile()) {
            pick(typed.filePath());
            return;
        }
    }
    QFileDialog::accept();
}

void ImageFileDialog::done(int result)
{
    if (result != QDialog::Accepted) {
        if (onCancelled)
            onCancelled();
        return;
    }
    if (const QStringList files = selectedFiles(); !files.isEmpty())
        pick(files.constFirst());
}

void ImageFileDialog::pick(const QString& path)
{
    UIImagePtr image = UIImage::imageWithContentsOfFile(path);
    if (!image) {
        showUnreadable(path);
        return;
    }
    if (onPicked)
        onPicked(image);
}

void ImageFileDialog::showUnreadable(const QString& path)
{
    // open(), not exec(): no event loop of its own runs inside the dialog's accept.
    auto* message = new QMessageBox(QMessageBox::Warning, windowTitle(),
        QCoreApplication::translate("UIImagePickerController",
            "“%1” could not be opened. It may not be an image, or it may be damaged or too large.")
            .arg(QFileInfo(path).fileName()),
        QMessageBox::Ok, this);
    message->setObjectName(QStringLiteral("unreadableImageMessage"));
    message->setWindowModality(Qt::WindowModal);
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->open();
}
