/*
 * Works out which images a drag offers and makes drag items of them. A drag of this process
 * answers from its own UIDragSession; for other data, offer() notes the image type and image
 * files, and items() takes the bytes before the files. loadObjectsOfClass starts a load per item
 * of that list and gathers the results on the main queue.
 */
#include "UIDropSession.h"

#include "DragMimeData.h"
#include "UIImage.h"

#include "foundation/DispatchQueue.h"

#include <QMimeDatabase>
#include <QUrl>

namespace {

// The formats UIImage reads, which win over other image types a program offers.
bool isReadableImageType(const QString& type)
{
    static const QStringList readable { QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
        QStringLiteral("image/gif"), QStringLiteral("image/bmp"), QStringLiteral("image/webp") };
    return readable.contains(type);
}

// A readable type wins wherever it stands: image/tiff followed by image/png gives image/png, while
// image/tiff alone is returned as it is. Empty when no image type is offered.
QString imageType(const QMimeData& data)
{
    QString any;
    for (const QString& format : data.formats()) {
        if (isReadableImageType(format))
            return format;
        if (any.isEmpty() && format.startsWith(QLatin1String("image/")))
            any = format;
    }
    return any;
}

// Local files whose names are those of images; the content is checked when loaded.
QStringList imageFiles(const QMimeData& data)
{
    QStringList files;
    if (!data.hasUrls())
        return files;
    const QMimeDatabase database;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // MatchExtension judges by the name alone, so no file is opened while the drag is still
        // moving.
        if (database.mimeTypeForFile(path, QMimeDatabase::MatchExtension)
                .name()
                .startsWith(QLatin1String("image/")))
            files << path;
    }
    return files;
}

} // namespace

// The cast only satisfies QPointer, which turns null when the data is deleted. The local session
// is held from here on, because current() is none once the drag ends.
UIDropSession::UIDropSession(const QMimeData* data)
    : m_data(const_cast<QMimeData*>(data))
{
    if (DragMimeData::isFromThisProcess(data))
        m_local = UIDragSession::current();
}

const UIDropSession::Offer& UIDropSession::offer() const
{
    if (!m_offer) {
        // Filled even when the data has gone, so that an empty offer is remembered too.
        m_offer.emplace();
        if (m_data)
            m_offer = Offer { imageType(*m_data), imageFiles(*m_data) };
    }
    return *m_offer;
}

bool UIDropSession::canLoadObjectsOfClass(Class objectClass) const
{
    if (objectClass != classOf<UIImage>())
        return false;
    if (m_local) {
        const auto& local = m_local->items();
        return std::any_of(local.begin(), local.end(), [objectClass](const UIDragItemPtr& item) {
            return item->itemProvider() && item->itemProvider()->canLoadObjectsOfClass(objectClass);
        });
    }
    return !offer().imageType.isEmpty() || !offer().imageFiles.isEmpty();
}

const std::vector<UIDragItemPtr>& UIDropSession::items() const
{
    if (m_items)
        return *m_items;
    m_items.emplace();
    if (m_local) {
        *m_items = m_local->items();
        return *m_items;
    }
    if (!offer().imageType.isEmpty()) {
        // The offer may have been read during a move and the data deleted since; the item then
        // gets empty bytes.
        m_items->push_back(UIDragItem::initWithItemProvider(NSItemProvider::withImageData(
            m_data ? m_data->data(offer().imageType) : QByteArray())));
        return *m_items;
    }
    for (const QString& file : offer().imageFiles)
        m_items->push_back(UIDragItem::initWithItemProvider(NSItemProvider::withImageFile(file)));
    return *m_items;
}

void UIDropSession::loadObjectsOfClass(Class objectClass, LoadCompletion completion) const
{
    struct Loads {
        std::vector<NSObjectPtr> objects;
        size_t pending = 0;
        LoadCompletion completion;
    };
    const auto& all = items();
    auto loads = std::make_shared<Loads>();
    // Each result has the slot of its item, so the order of arrival does not matter: if the last
    // of three loads ends first, it fills slot 2 and pending falls from 3 to 2.
    loads->objects.resize(all.size());
    loads->pending = all.size();
    loads->completion = std::move(completion);
    const auto finish = [loads] {
        std::vector<NSObjectPtr> loaded;
        std::copy_if(loads->objects.begin(), loads->objects.end(), std::back_inserter(loaded),
            [](const NSObjectPtr& object) { return object != nullptr; });
        const LoadCompletion done = std::move(loads->completion);
        if (done)
            done(loaded);
    };
    if (all.empty()) {
        // With no loads nothing would count pending down to zero, so the empty result is posted
        // here.
        DispatchQueue::main().async(finish);
        return;
    }
    for (size_t index = 0; index < all.size(); ++index) {
        all[index]->itemProvider()->loadObjectOfClass(objectClass,
            [loads, index, finish](const NSObjectPtr& object, const std::optional<NSError>& error) {
                // Slots and counter change only on the main queue and need no lock. A failed load
                // stores null but still counts; finish leaves it out.
                DispatchQueue::main().async(
                    [loads, index, finish, object = error ? nullptr : object] {
                        loads->objects[index] = object;
                        if (--loads->pending == 0)
                            finish();
                    });
            });
    }
}
