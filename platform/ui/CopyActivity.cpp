/*
 * Copies shared items to the clipboard as one set of MIME data, so that the program pasting can
 * choose between the text, a decoded image and the encoded image files. The data is built only
 * once the clipboard is known to exist, because the clipboard then takes ownership of it.
 */
#include "SharedImageData.h"
#include "SystemActivities.h"
#include "SystemSymbols.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QMimeData* mimeDataFor(const UIActivityContent& content)
{
    auto* data = new QMimeData;
    if (!content.text.isEmpty())
        data->setText(content.text);
    // Only the first image is offered in decoded form, as the MIME data holds a single one.
    if (!content.images.empty())
        data->setImageData(content.images.front()->image());
    // Each image type once, from the first image of that type, in the bytes it was made from.
    for (const UIImagePtr& image : content.images) {
        const ImageFileBytes encoded = encodedImage(*image);
        const QString type = imageMimeType(encoded.format);
        // The hasFormat test keeps the first image of a type: two JPEGs followed by a PNG give the
        // first JPEG and the PNG. An image without encoded bytes is skipped and leaves its type
        // free for a later one.
        if (!encoded.data.isEmpty() && !data->hasFormat(type))
            data->setData(type, encoded.data);
    }
    return data;
}

} // namespace

NSString CopyActivity::activityTitle() const
{
    return QCoreApplication::translate("UIActivityViewController", "Copy");
}

QIcon CopyActivity::activityImage() const
{
    return SystemSymbols::icon(QStringLiteral("doc.on.doc"));
}

bool CopyActivity::performWithActivityItems(const UIActivityItems& items, QWidget* window)
{
    const UIActivityContent content = UIActivityContent::fromItems(items);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a clipboard the user is told over the window, and the caller gets false.
    if (!clipboard) {
        showActivityFailure(window,
            QCoreApplication::translate("UIActivityViewController", "Could Not Copy"),
            QCoreApplication::translate(
                "UIActivityViewController", "The clipboard cannot be reached."));
        return false;
    }
    clipboard->setMimeData(mimeDataFor(content), QClipboard::Clipboard);
    return true;
}
