/*
 * Runs a drag from start to finish: items are added with the places they came from, then run packs
 * them into a QDrag, blocks until the drop or cancel, and returns the resulting action. While it
 * runs the session is published through current, so code handling the drop can find it and ask for
 * source positions. An installed performer takes the place of Qt's own drag loop.
 */
#include "UIDragSession.h"

#include "DragCancelWatch.h"
#include "DragMimeData.h"
#include "UIImage.h"
#include "UserActivityDragEnd.h"
#include "UserActivityMimeData.h"

#include "foundation/NSUserActivity.h"

#include <QDrag>
#include <QPointer>
#include <QWidget>

namespace {

// Weak, so publishing a session does not keep it alive past its owners.
std::weak_ptr<UIDragSession>& currentSession()
{
    static std::weak_ptr<UIDragSession> session;
    return session;
}

UIDragSession::Performer& performer()
{
    static UIDragSession::Performer installed;
    return installed;
}

constexpr int dragPixmapSize = 96;

} // namespace

UIDragSession::UIDragSession(const UIView* sourceView)
    : m_sourceView(sourceView)
{ }

void UIDragSession::addItem(const UIDragItemPtr& item, std::optional<NSIndexPath> sourceIndexPath)
{
    if (!item)
        return;
    m_items.push_back(item);
    // Pushed together with the item, even when empty, so both lists share one index.
    m_sourceIndexPaths.push_back(sourceIndexPath);
}

std::optional<NSIndexPath> UIDragSession::sourceIndexPath(size_t item, const UIView* view) const
{
    // A row means something only in the view it came from, so other views get none.
    if (!view || view != m_sourceView || item >= m_sourceIndexPaths.size())
        return std::nullopt;
    return m_sourceIndexPaths[item];
}

Qt::DropAction UIDragSession::run(const std::shared_ptr<UIDragSession>& session, QWidget* source)
{
    if (!session || session->m_items.empty() || !source)
        return Qt::IgnoreAction;
    std::vector<std::shared_ptr<UIImage>> images;
    for (const UIDragItemPtr& item : session->m_items) {
        if (item->itemProvider() && item->itemProvider()->registeredObject())
            images.push_back(item->itemProvider()->registeredObject());
    }
    // Only the first item's activity counts; when it has one, the activity is the payload and the
    // images serve just as the drag picture.
    const NSItemProviderPtr& first = session->m_items.front()->itemProvider();
    const std::shared_ptr<NSUserActivity> activity
        = first ? first->registeredUserActivity() : nullptr;
    QPointer<QDrag> drag = new QDrag(source);
    drag->setMimeData(activity ? UserActivityMimeData::make(*activity) : new DragMimeData(images));
    if (!session->m_preview.isNull()) {
        drag->setPixmap(session->m_preview);
        drag->setHotSpot(session->m_previewHotSpot);
    }
    if (!images.empty()) {
        const QPixmap pixmap = images.front()->pixmap(QSize(dragPixmapSize, dragPixmapSize));
        if (!pixmap.isNull()) {
            drag->setPixmap(pixmap);
            drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height() / 2));
        }
    }
    currentSession() = session;
    // Must exist before the drag starts and stay until its cancelled state is read below.
    const DragCancelWatch escape;
    const Qt::DropAction action
        = performer() ? performer()(*drag, actions) : drag->exec(actions, Qt::CopyAction);
    currentSession().reset();
    // exec deletes its drag later itself; a performer leaves that to us.
    if (drag && performer())
        drag->deleteLater();
    if (activity)
        userActivityDragEnded(activity, action, escape.cancelled());
    return action;
}

void UIDragSession::setPreview(const QPixmap& pixmap, const QPoint& hotSpot)
{
    m_preview = pixmap;
    m_previewHotSpot = hotSpot;
}

std::shared_ptr<UIDragSession> UIDragSession::current()
{
    return currentSession().lock();
}

void UIDragSession::setPerformer(Performer installed)
{
    performer() = std::move(installed);
}
