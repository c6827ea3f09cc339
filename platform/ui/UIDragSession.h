#pragma once

#include "Forward.h"
#include "NSIndexPath.h"
#include "UIDragItem.h"

#include <QPixmap>
#include <Qt>

#include <functional>
#include <optional>
#include <vector>

class QDrag;
class QWidget;

// A drag that began in this process: its items and where each came from. While it runs it is
// the process's current drag, so a drop in any window of the application knows it as local.
class UIDragSession : public NSObject {
public:
    // The view the items were dragged from and the index path of each in it.
    explicit UIDragSession(const UIView* sourceView = nullptr);

    const std::vector<UIDragItemPtr>& items() const { return m_items; }
    void addItem(const UIDragItemPtr& item, std::optional<NSIndexPath> sourceIndexPath = {});
    // The item's index path when it was dragged out of the view, else none.
    std::optional<NSIndexPath> sourceIndexPath(size_t item, const UIView* view) const;

    // Offers the items to every program as MIME data (DragMimeData; a user activity of the
    // first item as UserActivityMimeData instead) and runs the drag from the widget until it
    // ends; the session is the current one meanwhile. The result is the action the target
    // took. A user activity's drag that ends outside the application opens a window for it
    // (userActivityDragEnded).
    static Qt::DropAction run(const std::shared_ptr<UIDragSession>& session, QWidget* source);
    // What the pointer shows of a drag whose items have no image (a row's picture), with the
    // pointer's place in it.
    void setPreview(const QPixmap& pixmap, const QPoint& hotSpot);

    // The drag this process runs now; none between drags.
    static std::shared_ptr<UIDragSession> current();

    // The actions a drag of the platform allows.
    static constexpr Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // Runs a started drag in place of QDrag::exec (which needs a desktop that drags); for tests
    // that carry the drag to a target themselves. None restores exec.
    using Performer = std::function<Qt::DropAction(QDrag& drag, Qt::DropActions actions)>;
    static void setPerformer(Performer performer);

private:
    const UIView* m_sourceView;
    std::vector<UIDragItemPtr> m_items;
    std::vector<std::optional<NSIndexPath>> m_sourceIndexPaths;
    QPixmap m_preview;
    QPoint m_previewHotSpot;
};
