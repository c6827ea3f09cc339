/*
 * Shows sections of items in a horizontally scrolling flow, with views just for the part on
 * screen. Impl caches the counts from the data source, derives the geometry from them and, on a
 * scroll, resize or data change, recycles views that left and asks the source for those that came
 * in. Widget turns Qt events into these passes, into drags of an item and into drops. The counts
 * must be refreshed before a relayout, since the layout code indexes its cached arrays without
 * checks. Data source and delegates are held weakly, so each use locks them first.
 */
#include "UICollectionView.h"

#include "DragThreshold.h"
#include "FocusRing.h"
#include "DropActions.h"
#include "UICollectionViewCell.h"
#include "UICollectionViewDropCoordinator.h"
#include "UIColor.h"
#include "UIDragSession.h"
#include "UIDropSession.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Joins both names into one hash key. The newline keeps pairs such as "ab" with "c" and "a" with
// "bc" apart.
QString supplementaryKey(const NSString& kind, const NSString& reuseIdentifier)
{
    return kind + QLatin1Char('\n') + reuseIdentifier;
}

} // namespace

// The state and layout code behind the view. The view owns it, and the widget points to it as long
// as the view lives.
class UICollectionView::Impl {
public:
    Impl(UICollectionView* owner, const UICollectionViewFlowLayout& layout)
        : q(owner)
        , layout(layout)
    { }

    // The static cast holds because the constructor hands UIView a Widget, which is a scroll area.
    QAbstractScrollArea* area() const { return static_cast<QAbstractScrollArea*>(q->widget()); }
    QWidget* viewport() const { return area()->viewport(); }
    double offset() const { return area()->horizontalScrollBar()->value(); }

    // The sections' leading edges and the content width follow the counts and the height.
    void updateGeometry()
    {
        // The order matters: origins and width depend on the rows, and setting the range can move
        // the scroll bar, which lays out the views at once with the values stored here.
        rows = layout.rowsPerColumn(viewport()->height());
        sectionOrigins = layout.sectionOrigins(counts, rows);
        contentWidth = layout.contentWidth(counts, rows);
        QScrollBar* bar = area()->horizontalScrollBar();
        // Rounded up so that a last fraction of a pixel can be scrolled to: content 1000.4 wide in
        // a viewport of 400 gives a range of 0 to 601. Content that fits gives 0 to 0.
        bar->setRange(0, std::max(0, int(std::ceil(contentWidth - viewport()->width()))));
        bar->setPageStep(viewport()->width());
        bar->setSingleStep(20);
    }

    void refreshCounts()
    {
        // Without a living data source the counts stay empty and nothing is shown. Negative
        // answers count as zero.
        counts.clear();
        auto source = dataSource.lock();
        if (!source)
            return;
        const long sections = std::max(0L, source->numberOfSectionsInCollectionView(q));
        counts.resize(size_t(sections));
        for (long section = 0; section < sections; ++section)
            counts[size_t(section)] = std::max(0L, source->numberOfItemsInSection(q, section));
    }

    bool contains(const NSIndexPath& path) const
    {
        return path.section >= 0 && size_t(path.section) < counts.size() && path.row >= 0
            && path.row < counts[size_t(path.section)];
    }

    // In content coordinates, before scrolling is taken off. The path's section must exist;
    // callers with an unchecked path ask contains first.
    QRectF itemFrame(const NSIndexPath& path) const
    {
        return layout.itemFrame(sectionOrigins[size_t(path.section)], path.row, rows);
    }

    QRectF headerFrame(long section) const
    {
        return layout.headerFrame(sectionOrigins[size_t(section)], viewport()->height());
    }

    // The items and headers that overlap the visible part of the content, in order.
    void visibleRange(std::vector<NSIndexPath>& items, std::vector<long>& headers) const
    {
        const double left = offset();
        const double right = left + viewport()->width();
        // Finds the section that holds the left edge. With origins 0, 500 and 900 and left at 600,
        // the first origin beyond is index 2, so the search starts at section 1. The clamp covers
        // a left edge before the first origin and an empty list.
        auto first = std::upper_bound(sectionOrigins.begin(), sectionOrigins.end(), left);
        long section = std::max(0L, long(first - sectionOrigins.begin()) - 1);
        for (; size_t(section) < counts.size() && sectionOrigins[size_t(section)] < right;
             ++section) {
            if (layout.headerReferenceSize.width() > 0 && headerFrame(section).right() > left)
                headers.push_back(section);
            const long count = counts[size_t(section)];
            if (count == 0)
                continue;
            const double start = layout.itemsStart(sectionOrigins[size_t(section)]);
            const double stride = layout.columnStride();
            // Items fill column by column, so this rounds up: 7 items in 3 rows take 3 columns.
            const long columns = (count + rows - 1) / rows;
            // The first column whose right edge lies beyond left. With start 0, width 100, stride
            // 110 and left 210, the quotient is 1 and the result 2: column 1 ends exactly at 210
            // and is left out.
            const long firstColumn = std::max(
                0L, long(std::floor((left - start - layout.itemSize.width()) / stride)) + 1);
            // The last column that begins before right. With stride 110, start 0 and right 330
            // this is 2, as column 3 begins at 330. When just the header is in view it is
            // negative, and the loop below adds nothing.
            const long lastColumn
                = std::min(columns - 1, long(std::ceil((right - start) / stride)) - 1);
            // The last column may be partly filled: 7 items in 3 rows end at 7, not at 9. Paths
            // are added in ascending order, which the binary searches in layoutViews rely on.
            const long end = std::min(count, (lastColumn + 1) * rows);
            for (long item = firstColumn * rows; item < end; ++item)
                items.push_back({ section, item });
        }
    }

    void place(UICollectionReusableView& view, const QRectF& frame)
    {
        // Adding and reparenting are skipped for a view already in place, as this runs for each
        // shown view on each scroll.
        if (view.superview() != q)
            q->addSubview(view.sharedAs<UIView>());
        QWidget* widget = view.widget();
        if (widget->parentWidget() != viewport())
            widget->setParent(viewport());
        // From content to viewport coordinates: a frame at x 250 with offset 200 is placed at 50.
        widget->setGeometry(frame.translated(-offset(), 0).toRect());
        view.setHidden(false);
    }

    // Waiting views are hidden only after the layout pass, so that a view taken again at once
    // (a reload) never sees itself hidden and shown.
    void enqueueCell(const std::shared_ptr<UICollectionViewCell>& cell)
    {
        // Reset before it enters the pool, so what is dequeued carries no state that
        // prepareForReuse clears.
        cell->prepareForReuse();
        cellPool[cell->reuseIdentifier()].push_back(cell);
    }

    void enqueueSupplementary(
        const NSString& kind, const std::shared_ptr<UICollectionReusableView>& view)
    {
        view->prepareForReuse();
        supplementaryPool[supplementaryKey(kind, view->reuseIdentifier())].push_back(view);
    }

    void enqueueAll()
    {
        // The pools take their own references first, so clearing the maps destroys no view.
        for (const auto& [path, cell] : cells)
            enqueueCell(cell);
        cells.clear();
        for (const auto& [key, view] : supplementaries)
            enqueueSupplementary(key.first, view);
        supplementaries.clear();
    }

    // Recycles what left the screen and asks the data source only for what came into view.
    void layoutViews()
    {
        // Data source calls and placing views can scroll or resize the collection and lead back
        // here; a nested pass would change the maps while this one walks them.
        if (inLayout)
            return;
        inLayout = true;
        std::vector<NSIndexPath> items;
        std::vector<long> headers;
        visibleRange(items, headers);
        // Recycling comes before asking the source, so a cell that just left on one side can be
        // dequeued for an item that enters on the other.
        std::erase_if(cells, [&](const auto& pair) {
            if (std::binary_search(items.begin(), items.end(), pair.first))
                return false;
            enqueueCell(pair.second);
            return true;
        });
        std::erase_if(supplementaries, [&](const auto& pair) {
            if (std::binary_search(headers.begin(), headers.end(), pair.first.second))
                return false;
            enqueueSupplementary(pair.first.first, pair.second);
            return true;
        });
        auto source = dataSource.lock();
        for (long section : headers) {
            const SupplementaryKey key { UICollectionElementKindSectionHeader, section };
            auto found = supplementaries.find(key);
            if (found == supplementaries.end() && source) {
                auto view = source->viewForSupplementaryElementOfKind(q, key.first, { section, 0 });
                // A missing header is skipped and asked for again in the next pass.
                if (!view)
                    continue;
                found = supplementaries.emplace(key, std::move(view)).first;
            }
            if (found != supplementaries.end())
                place(*found->second, headerFrame(section));
        }
        for (const NSIndexPath& path : items) {
            auto found = cells.find(path);
            if (found == cells.end() && source) {
                auto cell = source->cellForItemAtIndexPath(q, path);
                if (!cell)
                    continue;
                // A data source that hands out a shown cell again moves it here.
                std::erase_if(cells, [&](const auto& pair) { return pair.second == cell; });
                // Inserted after the erase above, so one cell is held under one path at a time.
                found = cells.emplace(path, std::move(cell)).first;
            }
            if (found != cells.end())
                place(*found->second, itemFrame(path));
        }
        // Views taken from a pool during this pass have left it by now, so just those still
        // waiting are hidden.
        hideWaitingViews();
        inLayout = false;
    }

    void hideWaitingViews()
    {
        const auto hide = [](const auto& pools) {
            for (const auto& pool : pools) {
                for (const auto& view : pool) {
                    if (!view->isHidden())
                        view->setHidden(true);
                }
            }
        };
        hide(cellPool);
        hide(supplementaryPool);
    }

    // Geometry first, then the views placed by it, then the drop bar, which must match both.
    void relayout()
    {
        updateGeometry();
        layoutViews();
        followDrop();
    }

    // Drags the item with what the drag delegate gives for it; false when it gives nothing.
    bool beginDrag(const NSIndexPath& item)
    {
        // The lock keeps the delegate alive while the drag runs inside this call.
        const auto delegate = dragDelegate.lock();
        if (!delegate)
            return false;
        auto session = std::make_shared<UIDragSession>(q);
        // Each drag item is stored with the path it came from, which performDrop reads back when
        // the drop lands in this process.
        const auto items = delegate->itemsForBeginningDragSession(q, session.get(), item);
        for (const UIDragItemPtr& dragged : items)
            session->addItem(dragged, item);
        if (session->items().empty())
            return false;
        UIDragSession::run(session, viewport());
        return true;
    }

    // Takes a point in the viewport; adding the offset makes it a content point.
    std::optional<NSIndexPath> dropDestination(const QPointF& inViewport) const
    {
        return layout.indexPathForDropAtPoint(inViewport + QPointF(offset(), 0), counts, rows);
    }

    // Accepts or refuses a drag over the point; true when accepted. Near the leading or
    // trailing edge the collection scrolls by itself while the drag stays there.
    bool updateDrop(QDropEvent* event)
    {
        const auto delegate = dropDelegate.lock();
        // A new session starts when the event carries other data than the last one; otherwise the
        // delegate sees the same session throughout the drag.
        if (!dropSession || !dropSession->holds(event->mimeData()))
            dropSession = std::make_shared<UIDropSession>(event->mimeData());
        dropPoint = event->position().toPoint();
        // Runs before the delegate is asked, so a refused drag scrolls too and can reach a place
        // where it is accepted.
        updateAutoScroll();
        if (!delegate || !delegate->canHandleDropSession(q, dropSession.get())) {
            event->ignore();
            dropAccepted = false;
            showDropIndicator(std::nullopt);
            return false;
        }
        const auto proposal = propose(*delegate);
        dropAccepted = DropActions::propose(*event, proposal);
        showProposal();
        return dropAccepted;
    }

    // Asks the delegate about the destination under the drag's point as the content shows now.
    UICollectionViewDropProposal propose(UICollectionViewDropDelegate& delegate)
    {
        // Kept after the call: showProposal reads it for the bar and performDrop hands it to the
        // coordinator.
        lastProposal
            = delegate.dropSessionDidUpdate(q, dropSession.get(), dropDestination(dropPoint));
        return lastProposal;
    }

    void showProposal()
    {
        // The bar stands for an insertion, so an accepted drag with another intent shows none.
        const bool inserts = dropAccepted
            && lastProposal.intent() == UICollectionViewDropIntent::InsertAtDestinationIndexPath;
        showDropIndicator(inserts ? dropDestination(dropPoint) : std::nullopt);
    }

    // After the content moved under a drag that stands still (a scroll, a change of the data),
    // the proposal and the bar follow the gap now under the pointer. The drag's acceptance
    // stays what its last event was told.
    void followDrop()
    {
        // A refused drag is not asked about again here, as its acceptance can change just with an
        // event.
        if (!dropSession || !dropAccepted)
            return;
        if (const auto delegate = dropDelegate.lock())
            propose(*delegate);
        showProposal();
    }

    // The direction the drag's point asks the collection to scroll in: -1 near the leading
    // edge, 1 near the trailing one, 0 elsewhere or when the content ends that way.
    int autoScrollDirection() const
    {
        if (!dropSession)
            return 0;
        const QScrollBar* bar = area()->horizontalScrollBar();
        // Capped at a quarter of the width so that the two bands cannot meet: a viewport 40 wide
        // gets margins of 10, which leaves the middle 20 free.
        const int margin = std::min(autoScrollMargin, viewport()->width() / 4);
        if (dropPoint.x() < margin && bar->value() > bar->minimum())
            return -1;
        if (dropPoint.x() >= viewport()->width() - margin && bar->value() < bar->maximum())
            return 1;
        return 0;
    }

    void updateAutoScroll()
    {
        // A running timer is left alone. Restarting it on each move would put off its tick as long
        // as the pointer keeps moving.
        if (autoScrollDirection() == 0)
            autoScrollTimer->stop();
        else if (!autoScrollTimer->isActive())
            autoScrollTimer->start();
    }

    void autoScrollStep()
    {
        // Checked again on each tick, since the last step may have reached the end of the content.
        const int direction = autoScrollDirection();
        if (direction == 0) {
            autoScrollTimer->stop();
            return;
        }
        QScrollBar* bar = area()->horizontalScrollBar();
        // With steps of 20 pixels and a tick each 50 ms this is about 400 pixels a second. Setting
        // the value calls scrollContentsBy, which lays out the new items and moves the drop bar.
        bar->setValue(bar->value() + direction * bar->singleStep());
    }

    void performDrop(QDropEvent* event)
    {
        // Asks the delegate once more at the final point, so that acceptance and proposal belong
        // to the drop and not to the last move.
        const bool accepted = updateDrop(event);
        // Taken out before endDrop, which resets the member; the delegate still needs the session.
        const auto session = std::exchange(dropSession, nullptr);
        const auto destination = dropDestination(event->position());
        // The drag is over before the delegate acts. Otherwise its updates to the data would run
        // followDrop and ask about a drag that has already landed.
        endDrop();
        const auto delegate = dropDelegate.lock();
        if (!accepted || !delegate)
            return;
        std::vector<UICollectionViewDropItem> items;
        const auto& dragItems = session->items();
        const auto local = session->localDragSession();
        // A drag from elsewhere has no local session, so its items carry no source path.
        for (size_t index = 0; index < dragItems.size(); ++index)
            items.push_back(
                { dragItems[index], local ? local->sourceIndexPath(index, q) : std::nullopt });
        // The delegate may give up the last other reference to the collection view; this one lasts
        // until the call has returned.
        const NSObjectPtr keepAlive = q->weak_from_this().lock();
        delegate->performDropWithCoordinator(q,
            UICollectionViewDropCoordinator(std::move(items), destination, lastProposal, session));
    }

    // Also called when a drag enters, to clear what an earlier one may have left. lastProposal is
    // not reset.
    void endDrop()
    {
        dropSession.reset();
        dropAccepted = false;
        autoScrollTimer->stop();
        showDropIndicator(std::nullopt);
    }

    // A bar in the gap before the item, or after the last one.
    QRect dropIndicatorFrame(const NSIndexPath& path) const
    {
        constexpr double width = 3;
        const double origin = sectionOrigins[size_t(path.section)];
        const long count = counts[size_t(path.section)];
        QRectF bar;
        // An empty section has no item to measure from, so the bar stands just before the place of
        // its first item.
        if (count == 0) {
            bar = QRectF(layout.itemsStart(origin) - width, layout.sectionInset.top(), width,
                layout.itemSize.height());
        } else {
            // A row equal to the count means after the last item, so the last item is measured and
            // the bar put on its far side. With a spacing of 10 and an item at 220, row 0 gives x
            // 215 and a bar from 213.5 to 216.5.
            const QRectF item = layout.itemFrame(origin, std::min(path.row, count - 1), rows);
            const double x = path.row < count ? item.left() - layout.minimumLineSpacing / 2
                                              : item.right() + layout.minimumLineSpacing / 2;
            bar = QRectF(x - width / 2, item.top(), width, item.height());
        }
        return bar.translated(-offset(), 0).toRect();
    }

    void showDropIndicator(const std::optional<NSIndexPath>& path)
    {
        // A path to a section that no longer exists hides the bar, as dropIndicatorFrame would
        // index past the arrays.
        indicatorPath = path && size_t(path->section) < counts.size() ? path : std::nullopt;
        if (!indicatorPath) {
            if (indicator)
                indicator->hide();
            return;
        }
        if (!indicator) {
            // Made on first use and owned by the viewport, so it is never deleted here.
            indicator = new QWidget(viewport());
            indicator->setObjectName(QStringLiteral("dropIndicator"));
            indicator->setAutoFillBackground(true);
        }
        // The colour is worked out on each showing, so a changed tint or palette is followed.
        QPalette palette = indicator->palette();
        const UIColorPtr tint = q->tintColor();
        palette.setColor(QPalette::Window,
            tint ? tint->resolvedColor(viewport()->palette())
                 : viewport()->palette().color(QPalette::Highlight));
        indicator->setPalette(palette);
        indicator->setGeometry(dropIndicatorFrame(*indicatorPath));
        // Cells placed since the last showing may lie above the bar.
        indicator->raise();
        indicator->show();
    }

    using SupplementaryKey = std::pair<NSString, long>;

    // A bare back pointer; the view owns this object, so it cannot be outlived by it.
    UICollectionView* q;
    UICollectionViewFlowLayout layout;
    std::weak_ptr<UICollectionViewDataSource> dataSource;
    std::weak_ptr<UICollectionViewDropDelegate> dropDelegate;
    std::weak_ptr<UICollectionViewDragDelegate> dragDelegate;
    QHash<NSString, CellFactory> cellFactories;
    QHash<QString, SupplementaryViewFactory> supplementaryFactories;
    // The pools own the waiting views and are not trimmed; they grow to what was once needed at
    // the same time.
    QHash<NSString, std::vector<std::shared_ptr<UICollectionViewCell>>> cellPool;
    QHash<QString, std::vector<std::shared_ptr<UICollectionReusableView>>> supplementaryPool;
    // Sorted by path, so walking the map gives items in reading order.
    std::map<NSIndexPath, std::shared_ptr<UICollectionViewCell>> cells;
    std::map<SupplementaryKey, std::shared_ptr<UICollectionReusableView>> supplementaries;
    // What the source said at the last refresh. Layout and hit tests use this and not the source,
    // so they agree with each other while the data changes.
    std::vector<long> counts;
    std::vector<double> sectionOrigins;
    double contentWidth = 0;
    // A divisor in visibleRange, so it must not be zero.
    long rows = 1;
    bool showsHorizontalScrollIndicator = true;
    // True during layoutViews, which then refuses to start again.
    bool inLayout = false;
    // The item under the pressed button, until the press ends or becomes a drag.
    std::optional<NSIndexPath> pressed;
    DragThreshold drag;
    // The drag over the collection now, and the bar that shows where it would land.
    std::shared_ptr<UIDropSession> dropSession;
    UICollectionViewDropProposal lastProposal { UIDropOperation::Cancel };
    std::optional<NSIndexPath> indicatorPath;
    QWidget* indicator = nullptr;
    // Where the drag is, in the viewport, and whether its last event was accepted.
    QPoint dropPoint;
    // Reflects the answer to the last drag event; followDrop does not change it.
    bool dropAccepted = false;
    // Scrolls while a drag stays near an edge; a child of the viewport, so it stops with it,
    // and deleted with the collection view when the widget outlives it.
    QPointer<QTimer> autoScrollTimer;
    // As item views have it: the band along an edge, and a step of the timer.
    static constexpr int autoScrollMargin = 16;
    // In milliseconds, as QTimer takes it.
    static constexpr int autoScrollInterval = 50;
};

// The scroll area under the view. It can outlive the collection view, so handlers that use d check
// it for null.
class UICollectionView::Widget : public QAbstractScrollArea {
public:
    Widget()
    {
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The collection view's own background shows through between the items.
        viewport()->setAutoFillBackground(false);
    }

    // Set once the view is built and set back to null by its destructor.
    UICollectionView::Impl* d = nullptr;

protected:
    // A new height can change the rows per column and with them each item's place, so the geometry
    // is worked out again.
    void resizeEvent(QResizeEvent*) override
    {
        if (d)
            d->relayout();
    }

    void scrollContentsBy(int, int) override
    {
        if (!d)
            return;
        // The base class is not called: the views are placed anew from the scroll offset, and
        // moving the viewport's children as well would shift them twice.
        d->layoutViews();
        d->followDrop();
    }

    // The wheel turns the horizontal flow too, whichever way it is turned.
    void wheelEvent(QWheelEvent* event) override
    {
        const QPoint angle = event->angleDelta();
        // The axis turned further wins, the vertical one on a tie. An angle of 120, one notch of a
        // common wheel, moves the content by 60 pixels towards the leading edge.
        const int steps = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - steps / 2);
        event->accept();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint point = event->position().toPoint();
        // Without anyone to start a drag the press is ignored, so that Qt offers it to the parent
        // widget.
        const bool drags = d && (d->q->onDragStart || !d->dragDelegate.expired());
        const auto item = drags && event->button() == Qt::LeftButton
            ? d->q->indexPathForItemAtPoint(inView(point))
            : std::nullopt;
        if (!item) {
            event->ignore();
            return;
        }
        event->accept();
        d->pressed = item;
        d->drag.press(point);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // After the threshold is crossed pressed is empty, so moves are still accepted while the
        // drag tracker reports dragging.
        if (!d || !(d->pressed || d->drag.isDragging())) {
            event->ignore();
            return;
        }
        event->accept();
        if (!d->pressed || !d->drag.crossedBy(event->position().toPoint()))
            return;
        // Cleared before the callbacks run, so that further moves, or events handled while the
        // drag runs, do not start it a second time.
        const NSIndexPath item = *std::exchange(d->pressed, std::nullopt);
        // The callbacks may release the collection view, which would take d with it while it is
        // still used below.
        const NSObjectPtr keepAlive = d->q->weak_from_this().lock();
        const QPointF origin = inView(d->drag.origin());
        // The drag runs to its end here; the button is up by then.
        if (d->beginDrag(item))
            d->drag.release();
        else if (d->q->onDragStart)
            d->q->onDragStart(item, origin);
        releaseAfterEvent(keepAlive);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!d || event->button() != Qt::LeftButton || !(d->pressed || d->drag.isDragging())) {
            event->ignore();
            return;
        }
        event->accept();
        // A press that ends before the threshold starts no drag.
        d->pressed.reset();
        d->drag.release();
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        // A menu request from the keyboard is ignored here, as is one that hits no item, and goes
        // on to the parent widget.
        const auto item = d && d->q->onContextMenu && event->reason() != QContextMenuEvent::Keyboard
            ? d->q->indexPathForItemAtPoint(inView(event->pos()))
            : std::nullopt;
        if (!item) {
            event->ignore();
            return;
        }
        event->accept();
        // The menu handler may close what owns the view, so it is held until the handler has
        // returned.
        const NSObjectPtr keepAlive = d->q->weak_from_this().lock();
        d->q->onContextMenu(*item, inView(event->pos()));
        releaseAfterEvent(keepAlive);
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (!d)
            return event->ignore();
        // Entering starts from a clean state, even when the previous drag sent no leave event.
        d->endDrop();
        d->updateDrop(event);
    }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (!d)
            return event->ignore();
        d->updateDrop(event);
    }

    void dragLeaveEvent(QDragLeaveEvent*) override
    {
        if (d)
            d->endDrop();
    }

    void dropEvent(QDropEvent* event) override
    {
        if (!d)
            return event->ignore();
        // Held beyond performDrop, whose own reference ends before this handler does.
        const NSObjectPtr keepAlive = d->q->weak_from_this().lock();
        d->performDrop(event);
        releaseAfterEvent(keepAlive);
    }

private:
    // Mouse events arrive in viewport coordinates, while the view's public methods and callbacks
    // take points in the widget.
    QPointF inView(const QPoint& inViewport) const
    {
        return QPointF(viewport()->mapToParent(inViewport));
    }
};

UICollectionView::UICollectionView(const UICollectionViewFlowLayout& layout)
    : UIView(new Widget)
    , d(std::make_unique<Impl>(this, layout))
{
    widget()->setObjectName(QStringLiteral("collectionView"));
    // From here on the widget's events reach Impl; those sent during construction found a null
    // pointer.
    widgetAs<Widget>()->d = d.get();
    d->autoScrollTimer = new QTimer(d->viewport());
    d->autoScrollTimer->setObjectName(QStringLiteral("dropAutoScroll"));
    d->autoScrollTimer->setInterval(Impl::autoScrollInterval);
    // The viewport is the context, so the connection ends with it. The bare pointer holds because
    // the destructor deletes the timer before Impl goes.
    QObject::connect(d->autoScrollTimer, &QTimer::timeout, d->viewport(),
        [impl = d.get()] { impl->autoScrollStep(); });
    FocusRing::attach(widget());
    d->updateGeometry();
}

UICollectionView::~UICollectionView()
{
    // The widget goes first when a superview's widget takes it down.
    if (auto* area = widgetAs<Widget>())
        area->d = nullptr;
    // Null when the viewport has already deleted its child, and deleting null does nothing.
    delete d->autoScrollTimer.data();
}

const UICollectionViewFlowLayout& UICollectionView::collectionViewLayout() const
{
    return d->layout;
}

void UICollectionView::setCollectionViewLayout(const UICollectionViewFlowLayout& layout)
{
    // The counts are unchanged, so the source is not asked for them and shown cells are kept where
    // they stay in view.
    d->layout = layout;
    d->relayout();
}

std::shared_ptr<UICollectionViewDataSource> UICollectionView::dataSource() const
{
    return d->dataSource.lock();
}

void UICollectionView::setDataSource(const std::shared_ptr<UICollectionViewDataSource>& dataSource)
{
    d->dataSource = dataSource;
    // Also runs for a null source, which recycles the shown views and empties the collection.
    reloadData();
}

std::shared_ptr<UICollectionViewDropDelegate> UICollectionView::dropDelegate() const
{
    return d->dropDelegate.lock();
}

void UICollectionView::setDropDelegate(
    const std::shared_ptr<UICollectionViewDropDelegate>& delegate)
{
    d->dropDelegate = delegate;
    // A null delegate turns drops off again. Drag events go to the viewport, so it needs the flag
    // as well as the widget.
    widget()->setAcceptDrops(delegate != nullptr);
    d->viewport()->setAcceptDrops(delegate != nullptr);
}

std::shared_ptr<UICollectionViewDragDelegate> UICollectionView::dragDelegate() const
{
    return d->dragDelegate.lock();
}

void UICollectionView::setDragDelegate(
    const std::shared_ptr<UICollectionViewDragDelegate>& delegate)
{
    d->dragDelegate = delegate;
}

void UICollectionView::registerCellFactory(const NSString& reuseIdentifier, CellFactory factory)
{
    // A second factory under the same identifier replaces the first; views already built stay in
    // use.
    d->cellFactories.insert(reuseIdentifier, std::move(factory));
}

void UICollectionView::registerSupplementaryViewFactory(
    const NSString& kind, const NSString& reuseIdentifier, SupplementaryViewFactory factory)
{
    d->supplementaryFactories.insert(supplementaryKey(kind, reuseIdentifier), std::move(factory));
}

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCellWithReuseIdentifier(
    const NSString& reuseIdentifier, const NSIndexPath&)
{
    auto& pool = d->cellPool[reuseIdentifier];
    // The most recently recycled cell is handed out first. During a reload it is still unhidden,
    // so it does not flicker.
    if (!pool.empty()) {
        auto cell = std::move(pool.back());
        pool.pop_back();
        return cell;
    }
    const auto factory = d->cellFactories.value(reuseIdentifier);
    // An identifier without a factory yields null, and layoutViews then leaves the item blank.
    auto cell = factory ? factory() : nullptr;
    if (cell)
        cell->setReuseIdentifier(reuseIdentifier);
    return cell;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::dequeueReusableSupplementaryViewOfKind(
    const NSString& kind, const NSString& reuseIdentifier, const NSIndexPath&)
{
    const QString key = supplementaryKey(kind, reuseIdentifier);
    // Same steps as for cells, but pooled by kind and identifier together, so a header is not
    // handed out for another kind.
    auto& pool = d->supplementaryPool[key];
    if (!pool.empty()) {
        auto view = std::move(pool.back());
        pool.pop_back();
        return view;
    }
    const auto factory = d->supplementaryFactories.value(key);
    auto view = factory ? factory() : nullptr;
    if (view)
        view->setReuseIdentifier(reuseIdentifier);
    return view;
}

bool UICollectionView::showsHorizontalScrollIndicator() const
{
    return d->showsHorizontalScrollIndicator;
}

void UICollectionView::setShowsHorizontalScrollIndicator(bool shows)
{
    d->showsHorizontalScrollIndicator = shows;
    // Only the bar goes; the wheel and setContentOffset still scroll.
    d->area()->setHorizontalScrollBarPolicy(shows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

long UICollectionView::numberOfSections() const
{
    return long(d->counts.size());
}

long UICollectionView::numberOfItemsInSection(long section) const
{
    // A section out of range counts as empty.
    return section >= 0 && size_t(section) < d->counts.size() ? d->counts[size_t(section)] : 0;
}

void UICollectionView::reloadData()
{
    // A press on an item that may be gone never becomes its drag.
    d->pressed.reset();
    // Pooled before the relayout, so the source can dequeue the same views at once. The counts
    // come in between, because the relayout works from them.
    d->enqueueAll();
    d->refreshCounts();
    d->relayout();
}

// Keeps shown views through a change of the data by moving them to their new paths. The data
// source must already hold the new data, as its counts are read here. An item inserted at 2 moves
// the cell at 2 to 3, and the source is asked just for the new item 2.
void UICollectionView::performUpdates(const UICollectionViewUpdate& update)
{
    if (d->pressed)
        d->pressed = update.newIndexPath ? update.newIndexPath(*d->pressed) : std::nullopt;
    // Built as a new map: renaming in place could hit a path whose own cell has not been moved
    // yet.
    std::map<NSIndexPath, std::shared_ptr<UICollectionViewCell>> cells;
    for (auto& [path, cell] : d->cells) {
        const auto moved = update.newIndexPath ? update.newIndexPath(path) : std::nullopt;
        // A path with no new place was removed, so its cell is recycled. If two old paths map to
        // one, the first in order keeps it and the other cell is recycled.
        if (moved && !cells.count(*moved))
            cells.emplace(*moved, std::move(cell));
        else
            d->enqueueCell(cell);
    }
    d->cells = std::move(cells);
    std::map<Impl::SupplementaryKey, std::shared_ptr<UICollectionReusableView>> supplementaries;
    for (auto& [key, view] : d->supplementaries) {
        // Headers follow their section in the same way; without a mapping function they are
        // recycled.
        const auto moved = update.newSection ? update.newSection(key.second) : std::nullopt;
        if (moved && !supplementaries.count({ key.first, *moved }))
            supplementaries.emplace(Impl::SupplementaryKey { key.first, *moved }, std::move(view));
        else
            d->enqueueSupplementary(key.first, view);
    }
    d->supplementaries = std::move(supplementaries);
    d->refreshCounts();
    // Moved cells that now lie outside the viewport are recycled in this pass.
    d->relayout();
}

QPointF UICollectionView::contentOffset() const
{
    return { d->offset(), 0 };
}

void UICollectionView::setContentOffset(const QPointF& offset)
{
    // Rounded to whole pixels, so 120.6 becomes 121, and kept within range by the scroll bar. The
    // vertical part is ignored.
    d->area()->horizontalScrollBar()->setValue(int(std::lround(offset.x())));
}

QSizeF UICollectionView::contentSize() const
{
    return { d->contentWidth, double(d->viewport()->height()) };
}

QRectF UICollectionView::frameForItemAtIndexPath(const NSIndexPath& indexPath) const
{
    // In content coordinates, so it does not change with scrolling; a path outside the counts
    // gives an empty rectangle.
    return d->contains(indexPath) ? d->itemFrame(indexPath) : QRectF();
}

std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItemAtIndexPath(
    const NSIndexPath& indexPath) const
{
    // Looks among the shown cells alone: an item scrolled out of view gives null, and no cell is
    // made for it.
    auto found = d->cells.find(indexPath);
    return found == d->cells.end() ? nullptr : found->second;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::supplementaryViewForElementKind(
    const NSString& kind, const NSIndexPath& indexPath) const
{
    // Headers are stored by section, so the row of the path plays no part.
    auto found = d->supplementaries.find({ kind, indexPath.section });
    return found == d->supplementaries.end() ? nullptr : found->second;
}

std::optional<NSIndexPath> UICollectionView::indexPathForCell(
    const UICollectionViewCell* cell) const
{
    // Compares addresses, so a recycled cell waiting in a pool has no path.
    for (const auto& [path, shown] : d->cells) {
        if (shown.get() == cell)
            return path;
    }
    return std::nullopt;
}

std::optional<NSIndexPath> UICollectionView::indexPathForItemAtPoint(const QPointF& point) const
{
    // From the widget to the viewport, then to the content by adding the scroll offset.
    const QPointF content
        = QPointF(d->viewport()->mapFrom(widget(), point.toPoint())) + QPointF(d->offset(), 0);
    return d->layout.indexPathForItemAtPoint(content, d->counts, d->rows);
}

std::optional<NSIndexPath> UICollectionView::indexPathForDropAtPoint(const QPointF& point) const
{
    return d->dropDestination(QPointF(d->viewport()->mapFrom(widget(), point.toPoint())));
}

std::optional<NSIndexPath> UICollectionView::dropIndicatorIndexPath() const
{
    // Asks isHidden and not isVisible, so the bar counts as shown even while the window itself is
    // not on screen.
    return d->indicator && !d->indicator->isHidden() ? d->indicatorPath : std::nullopt;
}

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() const
{
    std::vector<std::shared_ptr<UICollectionViewCell>> result;
    // In index path order, which indexPathsForVisibleItems shares, so the two lists match entry by
    // entry.
    for (const auto& [path, cell] : d->cells)
        result.push_back(cell);
    return result;
}

std::vector<NSIndexPath> UICollectionView::indexPathsForVisibleItems() const
{
    std::vector<NSIndexPath> result;
    for (const auto& [path, cell] : d->cells)
        result.push_back(path);
    return result;
}
