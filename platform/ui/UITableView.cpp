/*
 * Shows rows as cells in a scroll area, holding cells just for the rows in view and asking the
 * data source for those that scroll in. The rows of all sections are numbered in one run, the flat
 * position, which keys the visible cells, the selection, the press and the swipe; index paths are
 * converted at the public edge. The widget passes its events to Impl, which changes that shared
 * state and calls layout() to place the cells from the scroll offset. When the data changes,
 * reloadCounts() has to run before the next layout, since positions are resolved against its
 * section starts. A table with static rows takes another path: UITableViewStaticRows places and
 * finds the cells, and selection, swipes and row touches are off.
 */
#include "UITableView.h"

#include "DragThreshold.h"
#include "FocusRing.h"
#include "SteadyScrollBar.h"
#include "SwipeActionsWidget.h"
#include "UIColor.h"
#include "UIContextMenuInteraction.h"
#include "UIDragSession.h"
#include "UITableViewCell.h"
#include "UITableViewDragDelegate.h"
#include "UITableViewStaticRows.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>

// The table's widget: a scroll area whose viewport holds the cells of the visible rows. It
// hands its events to the table, which keeps all state.
class UITableView::ScrollArea : public QAbstractScrollArea {
public:
    ScrollArea()
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::StrongFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical));
        // paintEvent() fills the viewport itself.
        viewport()->setAutoFillBackground(false);
        // Qt sends touch events just to widgets that ask for them; without this viewportEvent()
        // would see no touches to swipe or scroll with.
        viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
        setObjectName(QStringLiteral("tableView"));
    }

    QSize sizeHint() const override { return QSize(240, 320); }
    void setTable(Impl* table) { m_table = table; }
    // What the viewport is filled with under the cells.
    QColor fill() const
    {
        const UIView* view = UIView::fromWidget(const_cast<ScrollArea*>(this));
        const UIColorPtr color = view ? view->backgroundColor() : nullptr;
        // The view's own background wins, resolved against this widget's palette; a view without
        // one gets the palette's base color.
        return color ? color->resolvedColor(palette()) : palette().color(QPalette::Base);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Not owned. It is null until the table's constructor sets it and again once the destructor
    // has cleared it, so the event handlers test it first.
    Impl* m_table = nullptr;
};

// Holds the table's state and the steps that change it. Many of these steps call out to a data
// source, delegate or handler that may reload or release the table, so values needed after such a
// call are copied before it.
class UITableView::Impl {
public:
    using CellPtr = std::shared_ptr<UITableViewCell>;

    UITableView* q = nullptr;
    // Clears itself when the widget is destroyed, which can happen before the table goes.
    QPointer<ScrollArea> area;
    // Neither this nor the delegate is owned or watched: whoever sets them must keep them alive or
    // set null before they go.
    UITableViewDataSource* dataSource = nullptr;
    UITableViewDelegate* delegate = nullptr;
    std::weak_ptr<UITableViewDragDelegate> dragDelegate;
    QHash<NSString, CellFactory> factories;
    // Hidden cells waiting for another row, by reuse identifier; the one put in last is taken
    // first.
    QHash<NSString, std::vector<CellPtr>> reusable;
    // The cells on screen by flat position.
    std::map<long, CellPtr> visible;
    // Flat position of each section's first row, and the number of rows in all sections.
    std::vector<long> sectionStarts;
    // With sections of 3, 0 and 2 rows the starts are 0, 3, 3 and this is 5.
    long rowCount = 0;
    double rowHeight = 44;
    std::optional<long> selected;
    // The row under the pressed button, highlighted while the pointer stays on it.
    std::optional<long> pressed;
    // False while the pointer is off the pressed row. The press itself is kept, so coming back
    // highlights the row again.
    bool pressedInside = false;
    DragThreshold drag;
    UIViewPtr footer;
    bool isStatic = false;
    UITableViewStaticRows staticRows;
    // True while layout() runs; a call made meanwhile just sets layoutAgain.
    bool layingOut = false;
    bool layoutAgain = false;
    // The row swiped aside, by how many pixels, and the actions it reveals.
    struct Swipe {
        // -1 means that no row is swiped. While one is, the offset stays between 0 and the full
        // width of the actions.
        long row = -1;
        int offset = 0;
        // A child of the viewport, so it can be deleted along with it; the pointer then clears
        // itself.
        QPointer<SwipeActionsWidget> actions;
    } swipe;

    // Positions.
    std::optional<long> flatOf(const NSIndexPath& path) const
    {
        if (path.section < 0 || size_t(path.section) >= sectionStarts.size() || path.row < 0)
            return std::nullopt;
        // With starts 0, 3, 3 and 5 rows, row 1 of section 2 gives 4. Row 0 of the empty section 1
        // gives 3, which is not below that section's end of 3, so it is refused.
        const long flat = sectionStarts[size_t(path.section)] + path.row;
        if (flat >= sectionEnd(size_t(path.section)))
            return std::nullopt;
        return flat;
    }
    // One past the section's last row. The last section has no next start to end at, so it ends at
    // the row count.
    long sectionEnd(size_t section) const
    {
        return section + 1 < sectionStarts.size() ? sectionStarts[section + 1] : rowCount;
    }
    NSIndexPath pathOf(long flat) const
    {
        // Empty sections share their start with the next one; the last of them holds the row.
        auto after = std::upper_bound(sectionStarts.begin(), sectionStarts.end(), flat);
        // With starts 0, 3, 3, position 3 finds no greater start, so the section is 3 - 1 = 2 and
        // the row is 3 - 3 = 0. The position must belong to an existing row: without any section
        // the index would be -1.
        const long section = long(after - sectionStarts.begin()) - 1;
        return { section, flat - sectionStarts[size_t(section)] };
    }

    // The widget goes first when a window closes; the table then has nothing to show.
    int viewportHeight() const { return area ? area->viewport()->height() : 0; }
    int viewportWidth() const { return area ? area->viewport()->width() : 0; }
    int offset() const { return area ? area->verticalScrollBar()->value() : 0; }
    // Rounds the product rather than adding up rounded heights, so fractions do not build up. At a
    // height of 44.5 the tops are 0, 45, 89 and 134; a row's pixel height is the distance to the
    // next top, here 45, 44 and 45.
    int rowTop(long flat) const { return int(std::lround(double(flat) * rowHeight)); }
    int footerHeight() const
    {
        // A hidden footer takes no room, so the scroll range shrinks with it.
        if (!footer || footer->isHidden())
            return 0;
        return footer->widget()->sizeHint().expandedTo(footer->widget()->minimumSize()).height();
    }
    QSize viewportSize() const { return QSize(viewportWidth(), viewportHeight()); }
    int contentHeight() const
    {
        if (isStatic)
            return staticRows.contentHeight(viewportSize(), int(rowHeight));
        return rowTop(rowCount) + footerHeight();
    }
    std::optional<long> rowAtViewportPoint(const QPoint& point) const
    {
        if (isStatic)
            return staticRows.rowAt(point, offset(), viewportSize(), int(rowHeight));
        if (point.x() < 0 || point.x() >= viewportWidth() || rowHeight <= 0)
            return std::nullopt;
        const double y = point.y() + offset();
        if (y < 0)
            return std::nullopt;
        // At a row height of 44 and an offset of 100, a point at y 50 lies at 150 in the content,
        // which is row 3. Points below the last row, the footer included, give no row.
        const long flat = long(std::floor(y / rowHeight));
        return flat < rowCount ? std::optional<long>(flat) : std::nullopt;
    }

    // Reads the section and row counts afresh, taking negative counts as 0. The selection, the
    // press and the visible cells are left alone, so callers have to drop or renumber those that
    // no longer fit.
    void reloadCounts()
    {
        sectionStarts.clear();
        rowCount = 0;
        if (isStatic) {
            // Static rows form a single section, so their row number is also their flat position.
            sectionStarts.push_back(0);
            rowCount = staticRows.count();
            return;
        }
        if (!dataSource)
            return;
        const long sections = std::max(0L, dataSource->numberOfSectionsInTableView(q));
        for (long section = 0; section < sections; ++section) {
            sectionStarts.push_back(rowCount);
            rowCount += std::max(0L, dataSource->numberOfRowsInSection(q, section));
        }
    }

    // Cells are the table's subviews, but their widgets live in the scrolled viewport.
    void adopt(const UIViewPtr& view)
    {
        if (!area)
            return;
        if (view->superview() != q)
            q->addSubview(view);
        // A widget already in place is not reparented again; layoutRows() relies on this, as it
        // passes the footer here on each pass.
        if (view->widget()->parentWidget() == area->viewport())
            return;
        // Reparenting hides a widget; keep the view's own visibility.
        const bool hidden = view->isHidden();
        view->widget()->setParent(area->viewport());
        view->setHidden(hidden);
    }

    // Puts a cell in the pool with its row's state cleared. It stays a hidden subview of the
    // table, and the caller has to take it out of the visible map.
    void enqueue(const CellPtr& cell)
    {
        // Without its widget the cell has nothing to show again.
        if (!area)
            return;
        cell->setHidden(true);
        cell->setHighlighted(false);
        cell->setSelected(false);
        reusable[cell->reuseIdentifier()].push_back(cell);
    }

    // Leaves no row with a cell, so the next layout asks the data source for everything in view.
    void recycleAll()
    {
        for (const auto& [flat, cell] : visible)
            enqueue(cell);
        visible.clear();
    }

    void updateScrollRange()
    {
        if (!area)
            return;
        QScrollBar* bar = area->verticalScrollBar();
        bar->setPageStep(viewportHeight());
        bar->setSingleStep(std::max(1, int(rowHeight)));
        // With 1000 pixels of content in a viewport of 300 the offset runs from 0 to 700; content
        // that fits gives 0. A narrower range can pull the current value in, which comes back to
        // layout() through scrollContentsBy().
        bar->setRange(0, std::max(0, contentHeight() - viewportHeight()));
    }

    void layout()
    {
        // A data source may reload the table while it makes a cell; finish this pass first.
        if (layingOut) {
            layoutAgain = true;
            return;
        }
        if (!area)
            return;
        layingOut = true;
        do {
            // Cleared before the pass begins, so a request made during it, also by the scroll bar
            // as its range changes, leads to one more pass.
            layoutAgain = false;
            updateScrollRange();
            isStatic ? layoutStatic() : layoutRows();
        } while (layoutAgain);
        layingOut = false;
    }

    // Works in three steps: cells of rows that left the view go to the pool, rows that came into
    // view get a cell, then all visible cells are placed and given their state.
    void layoutRows()
    {
        const int top = offset();
        const int width = viewportWidth();
        long first = 0;
        long end = 0;
        if (rowHeight > 0 && rowCount > 0) {
            // Partly visible rows count at both ends. At a row height of 44, an offset of 100 and
            // a viewport of 300, the first row is floor(2.27) = 2 and the end is ceil(9.09) = 10,
            // so rows 2 to 9 get cells.
            first = std::clamp(long(std::floor(top / rowHeight)), 0L, rowCount);
            end = std::clamp(
                long(std::ceil((top + viewportHeight()) / rowHeight)), first, rowCount);
        }
        // Done before new cells are asked for, so that the data source can dequeue the ones just
        // given up.
        for (auto it = visible.begin(); it != visible.end();) {
            if (it->first < first || it->first >= end) {
                enqueue(it->second);
                it = visible.erase(it);
            } else {
                ++it;
            }
        }
        // The data source is tested again for each row, because making a cell can run code that
        // sets it to null.
        for (long flat = first; flat < end && dataSource; ++flat) {
            if (visible.count(flat))
                continue;
            CellPtr cell = dataSource->cellForRowAtIndexPath(q, pathOf(flat));
            // Another pass was asked for, so this position may be out of date. The cell goes to
            // the pool and the next pass starts from the current counts.
            if (cell && layoutAgain) {
                enqueue(cell);
                break;
            }
            // The row stays blank and is asked for again at the next layout, as it is not entered
            // in the map.
            if (!cell)
                continue;
            adopt(cell);
            visible[flat] = cell;
        }
        for (const auto& [flat, cell] : visible) {
            // The swiped cell moves left by as much as the actions show at the right edge: with a
            // width of 300 and an offset of 60 the cell starts at -60 and the actions at 240.
            const int shift = flat == swipe.row ? -swipe.offset : 0;
            cell->widget()->setGeometry(
                shift, rowTop(flat) - top, width, rowTop(flat + 1) - rowTop(flat));
            // State is set on each pass because a cell from the pool comes without it. The cell is
            // shown last, once it has its place.
            cell->setSelected(selected == flat);
            cell->setHighlighted(isHighlighted(flat));
            cell->setHidden(false);
        }
        if (swipe.actions) {
            const int height = rowTop(swipe.row + 1) - rowTop(swipe.row);
            swipe.actions->setGeometry(
                width - swipe.offset, rowTop(swipe.row) - top, swipe.actions->fullWidth(), height);
            swipe.actions->lower();
        }
        if (footer) {
            // A new footer gets its place in the viewport here; setTableFooterView() just stores
            // it and lays out.
            adopt(footer);
            footer->widget()->setGeometry(0, rowTop(rowCount) - top, width, footerHeight());
        }
    }

    // When every kept cell moves the same distance (rows removed or inserted above them) and
    // the scroll offset stays, the cells move with their pixels, so only the rows that come into
    // view are painted. The viewport counts as opaque for the move only when its fill is.
    void scrollKeptCells(int top)
    {
        if (!area || visible.empty() || !area->viewport()->isVisible())
            return;
        // The range must match the new row count before the offset is compared. If fewer rows
        // pulled the offset in, the cells are left for layout() to place.
        updateScrollRange();
        if (offset() != top || area->fill().alpha() != 255)
            return;
        std::optional<int> distance;
        for (const auto& [flat, cell] : visible) {
            const QRect at = cell->widget()->geometry();
            // The map is already keyed by the new positions while the widgets still stand at the
            // old ones. With two rows of 44 pixels removed above, each kept cell gives -88. A
            // hidden, shifted or resized cell, or one with another distance, rules the pixel move
            // out.
            const int by = rowTop(flat) - top - at.y();
            if (cell->isHidden() || at.x() != 0 || at.width() != viewportWidth()
                || at.height() != rowTop(flat + 1) - rowTop(flat) || (distance && by != *distance))
                return;
            distance = by;
        }
        // Nothing to do when the cells stay put, and no pixels to keep when they move by a whole
        // viewport or more.
        if (*distance == 0 || std::abs(*distance) >= viewportHeight())
            return;
        QWidget* viewport = area->viewport();
        viewport->setAttribute(Qt::WA_OpaquePaintEvent);
        // This moves the child widgets along with the pixels, so layout() then finds the kept
        // cells in their places.
        viewport->scroll(0, *distance);
        viewport->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

    void layoutStatic()
    {
        // Static cells are not entered in the visible map. They get into the viewport through the
        // callback, which uses the same adopt() as other cells.
        staticRows.layout(
            [this](const CellPtr& cell) { adopt(cell); }, offset(), viewportSize(), int(rowHeight));
    }

    void scrollTo(long flat, UITableViewScrollPosition position)
    {
        if (!area)
            return;
        // The scroll bar limits values to its range, so a range from before a change in row count
        // could cut the target short.
        updateScrollRange();
        const int top = rowTop(flat);
        const int bottom = rowTop(flat + 1);
        const int height = viewportHeight();
        int target = offset();
        switch (position) {
        case UITableViewScrollPosition::Top:
            target = top;
            break;
        case UITableViewScrollPosition::Middle:
            // Puts the row's middle at the viewport's middle. A row from 440 to 484 in a viewport
            // of 300 gives (924 - 300) / 2 = 312, so its middle at 462 shows at 150.
            target = (top + bottom - height) / 2;
            break;
        case UITableViewScrollPosition::Bottom:
            target = bottom - height;
            break;
        case UITableViewScrollPosition::None:
            // Just enough to bring the row into view.
            if (top < target)
                target = top;
            else if (bottom > target + height)
                target = bottom - height;
            break;
        }
        // The bar clamps the target, which may be negative or past the end. An unchanged value
        // causes no scroll callback, so layout() is called as well; afterwards the rows in view
        // have been asked for.
        area->verticalScrollBar()->setValue(target);
        layout();
    }

    void setSelected(std::optional<long> flat)
    {
        const bool changed = selected != flat;
        selected = flat;
        // Cells are updated even when the selection stays the same, but it is announced just when
        // it changes.
        for (const auto& [row, cell] : visible)
            cell->setSelected(selected == row);
        if (changed)
            announceSelectedRow();
    }

    // A screen reader follows the selected row of the list that has the keyboard.
    void announceSelectedRow() const
    {
        if (!area || !area->hasFocus() || !selected)
            return;
        // A row out of view has no widget to announce, so callers that want it read out have to
        // scroll to it first.
        const auto shown = visible.find(*selected);
        if (shown == visible.end() || !shown->second->widget())
            return;
        QAccessibleEvent focus(shown->second->widget(), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
        // In a state change event this names the states that changed, not all that the cell has.
        QAccessible::State state;
        state.selected = true;
        QAccessibleStateChangeEvent selection(shown->second->widget(), state);
        QAccessible::updateAccessibility(&selection);
    }

    bool isHighlighted(long flat) const { return pressedInside && pressed == flat; }

    void setPressed(std::optional<long> flat, bool inside)
    {
        pressed = flat;
        // A press on no row never counts as inside, so an empty position highlights nothing.
        pressedInside = flat && inside;
        for (const auto& [row, cell] : visible)
            cell->setHighlighted(isHighlighted(row));
    }

    // Selects a row and tells the delegate, then onUserSelection. Selection from code goes to
    // setSelected() alone and so reaches neither of them.
    void selectByUser(long flat)
    {
        // The handlers may replace the table's content or release the table.
        auto keepAlive = q->sharedAs<UITableView>();
        setSelected(flat);
        // Taken before the handlers run: if the delegate reloads the table, the same flat position
        // may mean another row by the time the second handler is called.
        const NSIndexPath path = pathOf(flat);
        if (delegate)
            delegate->didSelectRowAtIndexPath(q, path);
        if (q->onUserSelection)
            q->onUserSelection(path);
    }

    QPointF inTable(const QPoint& inViewport) const
    {
        return area ? QPointF(area->viewport()->mapToParent(inViewport)) : QPointF();
    }

    // True once the press turned into a drag: the table then leaves the pointer alone.
    bool dragMoved(const QPoint& point)
    {
        if (drag.isDragging())
            return true;
        // A drag needs a pressed row, somebody to take it, and a pointer that has moved past the
        // threshold.
        if (!pressed || (!q->onDragStart && dragDelegate.expired()) || !drag.crossedBy(point))
            return false;
        const long row = *pressed;
        // Dropping the press removes the highlight and keeps the coming release from selecting the
        // row; the row number was copied just before.
        setPressed(std::nullopt, false);
        // Taken before any handler runs, since one may release the table while its mouse event is
        // still being handled.
        const NSObjectPtr keepAlive = q->weak_from_this().lock();
        // The drag runs to its end here; the button is up by then.
        if (beginDrag(row))
            drag.release();
        else if (q->onDragStart)
            q->onDragStart(pathOf(row), inTable(drag.origin()));
        releaseAfterEvent(keepAlive);
        return true;
    }

    // Drags the row with what the drag delegate gives for it; false when it gives nothing.
    bool beginDrag(long row)
    {
        const auto delegate = dragDelegate.lock();
        if (!delegate || !area)
            return false;
        const NSIndexPath path = pathOf(row);
        auto session = std::make_shared<UIDragSession>(q);
        for (const UIDragItemPtr& item :
            delegate->itemsForBeginningDragSession(q, session.get(), path))
            session->addItem(item, path);
        // No items means that the delegate declines this row; dragMoved() then falls back to
        // onDragStart.
        if (session->items().empty())
            return false;
        // The preview is a picture of the cell, held at the point where the press began. A row
        // without a cell is dragged without one.
        if (const auto cell = visible.find(row); cell != visible.end() && cell->second->widget()) {
            QWidget* widget = cell->second->widget();
            session->setPreview(widget->grab(),
                widget->mapFromGlobal(area->viewport()->mapToGlobal(drag.origin())));
        }
        UIDragSession::run(session, area->viewport());
        return true;
    }

    // The keyboard's context menu for a row goes to its cell's menu interactions, as the
    // pointer's does.
    bool presentCellMenu(long row, const QPoint& inViewport)
    {
        const auto found = visible.find(row);
        if (found == visible.end() || !found->second->widget() || !area)
            return false;
        // Copies of the cell pointer and, below, of the interaction list are held, because
        // presenting a menu can run code that changes either.
        const CellPtr cell = found->second;
        const QPoint global = area->viewport()->mapToGlobal(inViewport);
        const QPointF inCell(cell->widget()->mapFromGlobal(global));
        const auto interactions = cell->interactions();
        for (const auto& interaction : interactions) {
            auto* menu = dynamic_cast<UIContextMenuInteraction*>(interaction.get());
            // The first interaction that presents a menu ends the search.
            if (menu && menu->presentMenuAtLocation(inCell, global))
                return true;
        }
        return false;
    }

    bool contextMenu(const QContextMenuEvent* event)
    {
        if (isStatic)
            return false;
        // From the keyboard the menu is for the selected row; the pointer names its own.
        std::optional<long> row;
        QPoint point = event->pos();
        if (event->reason() == QContextMenuEvent::Keyboard) {
            row = selected;
            if (!row)
                return false;
            // Besides showing the row, this gives it a cell if it had scrolled out, which
            // presentCellMenu() needs.
            scrollTo(*row, UITableViewScrollPosition::None);
            // The menu opens at the middle of the row: row 2 at a height of 44 and an offset of 50
            // gives (88 + 132) / 2 - 50 = 60.
            point = QPoint(viewportWidth() / 2, (rowTop(*row) + rowTop(*row + 1)) / 2 - offset());
        } else {
            row = rowAtViewportPoint(point);
            if (!row)
                return false;
        }
        const NSObjectPtr keepAlive = q->weak_from_this().lock();
        if (event->reason() == QContextMenuEvent::Keyboard && presentCellMenu(*row, point)) {
            releaseAfterEvent(keepAlive);
            return true;
        }
        if (!q->onContextMenu)
            return false;
        q->onContextMenu(pathOf(*row), inTable(point));
        releaseAfterEvent(keepAlive);
        return true;
    }

    // Swipes: a sideways turn towards the leading edge slides the row aside to reveal its
    // trailing actions, one back slides it home. A turn without a scroll phase (a mouse's tilt
    // wheel) and the end of a touchpad's scroll settle it open or closed.
    void closeSwipe()
    {
        if (swipe.actions) {
            // The callbacks are cleared first so that hiding the widget cannot lead back here.
            // Deletion is deferred because this can be called from the widget's own callback.
            swipe.actions->onChoose = nullptr;
            swipe.actions->onDismiss = nullptr;
            swipe.actions->hide();
            swipe.actions->deleteLater();
        }
        const bool wasOpen = swipe.row >= 0;
        // Reset before the layout, which then places the row without a shift.
        swipe = {};
        if (wasOpen)
            layout();
    }

    // Prepares a swipe on a row that has trailing actions; without any it returns false and leaves
    // the swipe state alone. The offset starts at 0, and the caller sets the real one and lays
    // out. No other swipe may be open at this point.
    bool openSwipe(long row)
    {
        if (!delegate || !area)
            return false;
        auto configuration
            = delegate->trailingSwipeActionsConfigurationForRowAtIndexPath(q, pathOf(row));
        if (!configuration || configuration->actions().empty())
            return false;
        swipe.row = row;
        swipe.offset = 0;
        swipe.actions = new SwipeActionsWidget(std::move(configuration), area->viewport());
        swipe.actions->onChoose = [this](size_t index) { chooseSwipeAction(index); };
        swipe.actions->onDismiss = [this](QWidget* pressed) {
            // Worked out beforehand: closeSwipe() clears the callback that is running, so its
            // captures must not be used after that call.
            const bool inTable = pressed && area && area->isAncestorOf(pressed);
            closeSwipe();
            // A press on the table's rows only closes the actions; Escape goes no further.
            return inTable || !pressed;
        };
        swipe.actions->show();
        return true;
    }

    // Opens fully from half the width on and closes below it: with actions 140 wide, an offset of
    // 70 opens and 69 closes.
    void settleSwipe()
    {
        if (!swipe.actions)
            return;
        const int full = swipe.actions->fullWidth();
        if (swipe.offset * 2 >= full) {
            swipe.offset = full;
            layout();
        } else {
            closeSwipe();
        }
    }

    bool swipeWheel(const QWheelEvent* event, std::optional<long> row)
    {
        const bool settles = event->phase() == Qt::NoScrollPhase;
        const int deltaX = event->angleDelta().x();
        // Turning over any other place closes the open row and uses up the event, so a second row
        // does not open in the same turn.
        if (swipe.actions && row != swipe.row) {
            closeSwipe();
            return true;
        }
        // Without an open swipe a turn must go the revealing way and be over a row. The delegate
        // is asked last, once the cheaper tests have passed.
        if (!swipe.actions && (deltaX >= 0 || !row || !openSwipe(*row)))
            return false;
        // Half a pixel per eighth of a degree: one notch of a wheel (15 degrees) reveals 60.
        swipe.offset = std::clamp(swipe.offset - deltaX / 2, 0, swipe.actions->fullWidth());
        layout();
        // With one wheel notch the offset is 60, so a closed row settles open for actions up to
        // 120 wide and closes again for wider ones.
        if (settles)
            settleSwipe();
        return true;
    }

    void chooseSwipeAction(size_t index)
    {
        if (!swipe.actions || index >= swipe.actions->configuration()->actions().size())
            return;
        // The action is copied out because its handler may close the swipe, and the configuration
        // with it.
        const auto action = swipe.actions->configuration()->actions()[index];
        const QPointer<SwipeActionsWidget> shown = swipe.actions;
        const NSObjectPtr keepAlive = q->weak_from_this().lock();
        const auto cell = visible.count(swipe.row) ? visible[swipe.row] : nullptr;
        const std::weak_ptr<NSObject> table = keepAlive;
        // The handler may keep this and call it later. The table is tested before anything else,
        // as the swipe state lives in it; comparing the widgets keeps a late call from closing
        // another row's actions.
        const auto completion = [this, table, shown](bool) {
            // Only while the same actions still show.
            if (table.lock() && shown && shown == swipe.actions)
                closeSwipe();
        };
        // If the swiped row has no cell any more, the table itself is passed as the view.
        if (action->handler())
            action->handler()(*action, cell ? static_cast<UIView*>(cell.get()) : q, completion);
        releaseAfterEvent(keepAlive);
    }

    // One finger on the rows: sideways it swipes the row under it, up or down it scrolls, and a
    // tap selects (or, while a row shows its actions, closes them).
    struct Touch {
        // A touch starts Undecided and takes its mode once the finger has moved far enough; that
        // mode holds until it ends. Ignored touches are still consumed but do nothing.
        enum class Mode { Undecided, Swiping, Scrolling, Ignored };
        QPointF start;
        std::optional<long> row;
        // The swipe offset and scroll position at the start. Movement is measured from these, so
        // rounding does not add up over many updates.
        int startOffset = 0;
        int startScroll = 0;
        Mode mode = Mode::Ignored;
    } touch;

    bool touchEvent(QTouchEvent* event)
    {
        if (isStatic || !area || event->points().size() != 1)
            return false;
        using Mode = Touch::Mode;
        const QPointF position = event->points().front().position();
        switch (event->type()) {
        case QEvent::TouchBegin: {
            // The actions' buttons take the tap as a click.
            if (swipe.actions && swipe.actions->geometry().contains(position.toPoint()))
                return false;
            const auto row = rowAtViewportPoint(position.toPoint());
            touch = { position, row, 0, offset(), Mode::Undecided };
            // A touch on the swiped row goes on from where the row stands; one anywhere else
            // closes the actions and does nothing more.
            if (swipe.actions && row == swipe.row)
                touch.startOffset = swipe.offset;
            else if (swipe.actions) {
                closeSwipe();
                touch.mode = Mode::Ignored;
            }
            // Qt sends the later updates of a touch to a widget that accepted its beginning, so a
            // touch on no row is taken too, as it may still scroll.
            return true;
        }
        case QEvent::TouchUpdate:
            touchMoved(position - touch.start);
            return true;
        case QEvent::TouchEnd: {
            const auto keepAlive = q->weak_from_this().lock();
            if (touch.mode == Mode::Swiping)
                settleSwipe();
            else if (touch.mode == Mode::Undecided && swipe.actions)
                closeSwipe();
            else if (touch.mode == Mode::Undecided && touch.row)
                selectByUser(*touch.row);
            touch.mode = Mode::Ignored;
            releaseAfterEvent(keepAlive);
            return true;
        }
        case QEvent::TouchCancel:
            // A cancelled swipe is settled like a finished one, so that the row does not stay half
            // open; a cancelled tap selects nothing.
            if (touch.mode == Mode::Swiping)
                settleSwipe();
            touch.mode = Mode::Ignored;
            return true;
        default:
            return false;
        }
    }

    void touchMoved(const QPointF& moved)
    {
        using Mode = Touch::Mode;
        if (touch.mode == Mode::Undecided
            && moved.manhattanLength() >= QApplication::startDragDistance()) {
            // A tie between the directions counts as scrolling.
            const bool sideways = std::abs(moved.x()) > std::abs(moved.y());
            // A closed row needs a move to the left to open, while an open one follows the finger
            // both ways. A sideways move that cannot swipe is ignored rather than turned into a
            // scroll.
            const bool swipes = sideways && touch.row
                && (swipe.actions || (moved.x() < 0 && openSwipe(*touch.row)));
            touch.mode = swipes ? Mode::Swiping : (sideways ? Mode::Ignored : Mode::Scrolling);
        }
        if (touch.mode == Mode::Scrolling) {
            // The content follows the finger: a move up by 30 from a scroll position of 100 gives
            // 130.
            area->verticalScrollBar()->setValue(touch.startScroll - int(std::lround(moved.y())));
        } else if (touch.mode == Mode::Swiping && swipe.actions) {
            swipe.offset = std::clamp(
                touch.startOffset - int(std::lround(moved.x())), 0, swipe.actions->fullWidth());
            layout();
        }
    }

    bool horizontalWheel(const QWheelEvent* event)
    {
        if (isStatic)
            return false;
        // Tested before the direction, since an event that ends a scroll can have no movement and
        // would be turned away below with the swipe left half open.
        if (swipe.actions && event->phase() == Qt::ScrollEnd) {
            settleSwipe();
            return true;
        }
        const QPoint angle = event->angleDelta();
        // Mostly vertical turns, and ties, go back to wheelEvent() for ordinary scrolling.
        if (std::abs(angle.x()) <= std::abs(angle.y()))
            return false;
        const auto row = rowAtViewportPoint(event->position().toPoint());
        // Swiping comes first; onHorizontalWheel gets the turns that no swipe used.
        if (swipeWheel(event, row))
            return true;
        if (!q->onHorizontalWheel || !row)
            return false;
        const NSObjectPtr keepAlive = q->weak_from_this().lock();
        q->onHorizontalWheel(pathOf(*row), angle.x());
        releaseAfterEvent(keepAlive);
        return true;
    }

    void keyPress(QKeyEvent* event)
    {
        if (isStatic || rowCount == 0) {
            event->ignore();
            return;
        }
        if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
            // The position can stay empty, as contextMenu() works out its own point for the
            // keyboard.
            const QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            event->setAccepted(contextMenu(&menu));
            return;
        }
        // Counts whole rows, 300 / 44 giving 6, and at least one, so that the page keys still move
        // in a very low viewport.
        const long rowsPerPage
            = rowHeight > 0 ? std::max(1L, long(viewportHeight() / rowHeight)) : 1;
        long target = 0;
        switch (event->key()) {
        case Qt::Key_Down:
            target = selected ? *selected + 1 : 0;
            break;
        case Qt::Key_Up:
            target = selected ? *selected - 1 : rowCount - 1;
            break;
        case Qt::Key_PageDown:
            target = selected ? *selected + rowsPerPage : 0;
            break;
        case Qt::Key_PageUp:
            target = selected ? *selected - rowsPerPage : 0;
            break;
        case Qt::Key_Home:
            target = 0;
            break;
        case Qt::Key_End:
            target = rowCount - 1;
            break;
        default:
            event->ignore();
            return;
        }
        event->accept();
        // The steps above may overshoot. Up on row 0 gives -1 and comes back to 0, which is the
        // selected row already, so the key is used up without calling a handler.
        target = std::clamp(target, 0L, rowCount - 1);
        if (selected == target)
            return;
        // Scrolling first gives the row a cell, which setSelected() then marks and announces to a
        // screen reader.
        scrollTo(target, UITableViewScrollPosition::None);
        selectByUser(target);
    }
};

void UITableView::ScrollArea::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), fill());
}

void UITableView::ScrollArea::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // A selection made while the table had no focus was not announced, so it is announced when
    // focus arrives.
    if (m_table)
        m_table->announceSelectedRow();
}

void UITableView::ScrollArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_table)
        m_table->layout();
}

void UITableView::ScrollArea::scrollContentsBy(int, int)
{
    // Cells are placed from the scroll offset, not scrolled as pixels.
    if (m_table)
        m_table->layout();
}

void UITableView::ScrollArea::keyPressEvent(QKeyEvent* event)
{
    if (m_table)
        m_table->keyPress(event);
    // keyPress() ignores the keys it has no use for; those go on to the scroll area's own
    // handling.
    if (!event->isAccepted())
        QAbstractScrollArea::keyPressEvent(event);
}

void UITableView::ScrollArea::mousePressEvent(QMouseEvent* event)
{
    if (!m_table || event->button() != Qt::LeftButton || m_table->isStatic) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint point = event->position().toPoint();
    // A press beside the rows clears the pressed row, and the drag threshold is then not started.
    m_table->setPressed(m_table->rowAtViewportPoint(point), true);
    if (m_table->pressed)
        m_table->drag.press(point);
}

void UITableView::ScrollArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_table || !(m_table->pressed || m_table->drag.isDragging())) {
        event->ignore();
        return;
    }
    event->accept();
    // Comes before the highlight is updated, because a drag clears the press that the lines below
    // compare with.
    if (m_table->dragMoved(event->position().toPoint()))
        return;
    const bool inside
        = m_table->rowAtViewportPoint(event->position().toPoint()) == m_table->pressed;
    if (inside != m_table->pressedInside)
        m_table->setPressed(m_table->pressed, inside);
}

void UITableView::ScrollArea::mouseReleaseEvent(QMouseEvent* event)
{
    // The end of a drag selects nothing, even over the row it began on.
    if (m_table && event->button() == Qt::LeftButton && m_table->drag.isDragging()) {
        m_table->drag.release();
        event->accept();
        return;
    }
    if (m_table)
        m_table->drag.release();
    if (!m_table || event->button() != Qt::LeftButton || !m_table->pressed) {
        event->ignore();
        return;
    }
    event->accept();
    const long pressed = *m_table->pressed;
    // The press is cleared before the selection handlers run, since they may reload or release the
    // table; nothing here touches it after selectByUser().
    m_table->setPressed(std::nullopt, false);
    if (m_table->rowAtViewportPoint(event->position().toPoint()) == pressed)
        m_table->selectByUser(pressed);
}

void UITableView::ScrollArea::contextMenuEvent(QContextMenuEvent* event)
{
    // Without a menu the event stays unaccepted, so Qt offers it to the parent widget.
    event->setAccepted(m_table && m_table->contextMenu(event));
}

void UITableView::ScrollArea::wheelEvent(QWheelEvent* event)
{
    if (m_table && m_table->horizontalWheel(event)) {
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

bool UITableView::ScrollArea::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (m_table && m_table->touchEvent(static_cast<QTouchEvent*>(event))) {
            event->accept();
            return true;
        }
        // An ignored touch lets Qt make mouse events from it, which is how a tap reaches the
        // buttons of the swipe actions as a click.
        event->ignore();
        return false;
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

UITableView::UITableView()
    : UIView(new ScrollArea)
    , d(std::make_unique<Impl>())
{
    d->q = this;
    d->area = widgetAs<ScrollArea>();
    // The widget exists before Impl does, as the base class takes it; until this call its handlers
    // find no table.
    d->area->setTable(d.get());
    FocusRing::attach(d->area);
}

UITableView::~UITableView()
{
    // The widget goes with the view; it must not call back into the state while it does.
    if (d->area)
        d->area->setTable(nullptr);
    // These callbacks point into Impl, which is destroyed before the base class and the widgets
    // that go with it.
    if (d->swipe.actions) {
        d->swipe.actions->onChoose = nullptr;
        d->swipe.actions->onDismiss = nullptr;
    }
}

QWidget* UITableView::viewport() const
{
    return d->area ? d->area->viewport() : nullptr;
}

UITableViewDataSource* UITableView::dataSource() const
{
    return d->dataSource;
}

void UITableView::setDataSource(UITableViewDataSource* dataSource)
{
    // Setting the same source again does not reload; callers with new data use reloadData().
    if (d->dataSource == dataSource)
        return;
    d->dataSource = dataSource;
    reloadData();
}

UITableViewDelegate* UITableView::delegate() const
{
    return d->delegate;
}

void UITableView::setDelegate(UITableViewDelegate* delegate)
{
    d->delegate = delegate;
}

std::shared_ptr<UITableViewDragDelegate> UITableView::dragDelegate() const
{
    return d->dragDelegate.lock();
}

void UITableView::setDragDelegate(const std::shared_ptr<UITableViewDragDelegate>& delegate)
{
    d->dragDelegate = delegate;
}

void UITableView::registerCellFactory(const NSString& reuseIdentifier, CellFactory factory)
{
    // Registering an identifier again replaces its factory, while cells already in the pool stay
    // in use.
    d->factories.insert(reuseIdentifier, std::move(factory));
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(
    const NSString& reuseIdentifier, const NSIndexPath&)
{
    // The pool comes first; a factory is called when the pool has no cell for the identifier. An
    // identifier with neither gives null.
    auto found = d->reusable.find(reuseIdentifier);
    if (found != d->reusable.end() && !found->empty()) {
        auto cell = std::move(found->back());
        found->pop_back();
        cell->prepareForReuse();
        return cell;
    }
    const CellFactory factory = d->factories.value(reuseIdentifier);
    if (!factory)
        return nullptr;
    auto cell = factory();
    if (cell) {
        d->adopt(cell);
        // A new cell stays hidden, like one from the pool, until layoutRows() has placed it.
        cell->setHidden(true);
    }
    return cell;
}

void UITableView::setStaticRows(std::vector<UITableViewStaticRow> rows)
{
    // Done while the table still counts as a data source table: closing a swipe lays out the rows
    // and may fetch cells, which recycleAll() then puts away. Nothing in this class turns static
    // mode off again.
    d->closeSwipe();
    d->recycleAll();
    d->isStatic = true;
    // A form's fields take the keyboard, not the form: Tab goes from one field to the next.
    if (d->area)
        d->area->setFocusPolicy(Qt::NoFocus);
    d->staticRows.setRows(std::move(rows));
    d->selected.reset();
    d->setPressed(std::nullopt, false);
    d->reloadCounts();
    d->layout();
}

double UITableView::rowHeight() const
{
    return d->rowHeight;
}

void UITableView::setRowHeight(double height)
{
    // At least one pixel, so that the divisions by the row height stay meaningful.
    d->rowHeight = std::max(1.0, height);
    d->layout();
}

long UITableView::numberOfSections() const
{
    return long(d->sectionStarts.size());
}

long UITableView::numberOfRowsInSection(long section) const
{
    if (section < 0 || size_t(section) >= d->sectionStarts.size())
        return 0;
    return d->sectionEnd(size_t(section)) - d->sectionStarts[size_t(section)];
}

void UITableView::reloadData()
{
    if (d->isStatic)
        return;
    // Comes before recycling because closing an open swipe runs a layout. In the other order that
    // layout would fetch a fresh set of cells for the old counts.
    d->closeSwipe();
    d->recycleAll();
    d->setPressed(std::nullopt, false);
    d->reloadCounts();
    // The selection is kept by position, not by content: position 4 stays selected whatever row is
    // there now, and is dropped just when the table has become too short.
    if (d->selected && *d->selected >= d->rowCount)
        d->selected.reset();
    d->layout();
}

// Replaces the cells of the given rows without reading the counts again, so rows must not have
// been added or removed.
void UITableView::reloadRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths)
{
    if (d->isStatic)
        return;
    for (const NSIndexPath& path : indexPaths) {
        const auto flat = d->flatOf(path);
        auto found = flat ? d->visible.find(*flat) : d->visible.end();
        // Rows out of view are skipped, as they get a cell when they scroll in. So is a row listed
        // twice, whose cell is gone by the second time.
        if (found == d->visible.end())
            continue;
        d->enqueue(found->second);
        d->visible.erase(found);
    }
    d->layout();
}

// Reloads the data while keeping the cells of rows that live on. newPosition maps an old flat
// position to the new one, or to a negative number for a row whose cell must go. Kept cells are
// not asked for again, so a row with changed content needs a negative number too.
void UITableView::reloadDataMovingRows(const std::function<long(long)>& newPosition)
{
    if (d->isStatic)
        return;
    // The swiped row's content changed or moved: its actions were made for the old one.
    d->closeSwipe();
    const auto moved = [&newPosition](long flat) { return flat >= 0 ? newPosition(flat) : -1; };
    std::map<long, Impl::CellPtr> kept;
    std::vector<Impl::CellPtr> dropped;
    for (auto& [flat, cell] : d->visible) {
        const long target = moved(flat);
        // If two old rows map to one new position, the first keeps it and the other cell is
        // dropped. With row 0 removed, the cell of old row 3 is kept under 2.
        if (target >= 0 && kept.emplace(target, cell).second)
            continue;
        dropped.push_back(cell);
    }
    d->visible = std::move(kept);
    if (d->selected) {
        const long target = moved(*d->selected);
        d->selected = target >= 0 ? std::optional<long>(target) : std::nullopt;
    }
    d->setPressed(std::nullopt, false);
    // Read before the scroll range changes, so that scrollKeptCells() can tell whether the offset
    // moved.
    const int top = d->offset();
    d->reloadCounts();
    if (d->selected && *d->selected >= d->rowCount)
        d->selected.reset();
    // Dropped cells go once the kept ones have moved, so the rows they leave are not painted
    // where the kept ones moved in.
    d->scrollKeptCells(top);
    for (const auto& cell : dropped)
        d->enqueue(cell);
    d->layout();
}

std::optional<NSIndexPath> UITableView::indexPathForSelectedRow() const
{
    if (!d->selected)
        return std::nullopt;
    return d->pathOf(*d->selected);
}

void UITableView::selectRowAtIndexPath(
    const std::optional<NSIndexPath>& indexPath, bool, UITableViewScrollPosition scrollPosition)
{
    if (!indexPath) {
        d->setSelected(std::nullopt);
        return;
    }
    // A row that is not there (a stale position) selects nothing and keeps the selection.
    const auto flat = d->isStatic ? std::nullopt : d->flatOf(*indexPath);
    // A static table has no selection, so it ends here too.
    if (!flat)
        return;
    d->setSelected(flat);
    // None leaves the scroll position alone here, whereas in scrollToRowAtIndexPath() it scrolls
    // just enough to show the row.
    if (scrollPosition != UITableViewScrollPosition::None)
        d->scrollTo(*flat, scrollPosition);
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath& indexPath, bool)
{
    // A path to another row, or to one that does not exist, leaves the selection as it is.
    if (d->selected && d->flatOf(indexPath) == d->selected)
        d->setSelected(std::nullopt);
}

void UITableView::scrollToRowAtIndexPath(
    const NSIndexPath& indexPath, UITableViewScrollPosition position, bool)
{
    if (const auto flat = d->flatOf(indexPath))
        d->scrollTo(*flat, position);
}

std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(
    const NSIndexPath& indexPath) const
{
    const auto flat = d->flatOf(indexPath);
    if (!flat)
        return nullptr;
    if (d->isStatic)
        return d->staticRows.cell(*flat);
    // Gives the cell of a row in view and makes none for the others.
    auto found = d->visible.find(*flat);
    return found == d->visible.end() ? nullptr : found->second;
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell* cell) const
{
    if (!cell)
        return std::nullopt;
    if (d->isStatic) {
        if (const auto row = d->staticRows.rowOf(cell))
            return NSIndexPath { 0, *row };
        return std::nullopt;
    }
    // Searches the visible cells by identity, so a cell waiting in the pool has no path.
    for (const auto& [flat, visibleCell] : d->visible) {
        if (visibleCell.get() == cell)
            return d->pathOf(flat);
    }
    return std::nullopt;
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(const QPointF& point) const
{
    if (!d->area)
        return std::nullopt;
    // The point comes in the table's coordinates, the reverse of what inTable() hands out.
    const QPoint inViewport = d->area->viewport()->mapFrom(d->area, point.toPoint());
    const auto flat = d->rowAtViewportPoint(inViewport);
    if (!flat)
        return std::nullopt;
    return d->pathOf(*flat);
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() const
{
    if (d->isStatic)
        return d->staticRows.cells();
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    // The map is ordered by flat position, so the cells come from top to bottom.
    for (const auto& [flat, cell] : d->visible)
        cells.push_back(cell);
    return cells;
}

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows() const
{
    std::vector<NSIndexPath> paths;
    if (d->isStatic) {
        for (long row = 0; row < d->staticRows.count(); ++row)
            paths.push_back({ 0, row });
        return paths;
    }
    for (const auto& [flat, cell] : d->visible)
        paths.push_back(d->pathOf(flat));
    return paths;
}

double UITableView::contentOffset() const
{
    return d->offset();
}

void UITableView::setContentOffset(double offset)
{
    if (!d->area)
        return;
    // As in scrollTo(), the range is brought up to date first; an offset outside it is then
    // clamped by the scroll bar.
    d->updateScrollRange();
    d->area->verticalScrollBar()->setValue(int(std::lround(offset)));
    d->layout();
}

const UIViewPtr& UITableView::tableFooterView() const
{
    return d->footer;
}

void UITableView::setTableFooterView(UIViewPtr view)
{
    // The old footer leaves before the new one is stored. A null view just removes it, and the
    // layout takes its height out of the scroll range.
    if (d->footer)
        d->footer->removeFromSuperview();
    d->footer = std::move(view);
    d->layout();
}

std::optional<NSIndexPath> UITableView::indexPathForSwipedRow() const
{
    // A row counts as swiped as soon as its actions are made, even while it is only partly aside.
    if (d->swipe.row < 0)
        return std::nullopt;
    return d->pathOf(d->swipe.row);
}

QWidget* UITableView::swipeActionsWidget() const
{
    return d->swipe.actions;
}

void UITableView::closeSwipeActions()
{
    d->closeSwipe();
}
