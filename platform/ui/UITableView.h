#pragma once

#include "NSIndexPath.h"
#include "UIView.h"

#include <QPointF>

#include <functional>
#include <optional>
#include <vector>

class UISwipeActionsConfiguration;
class UITableViewDragDelegate;

enum class UITableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class UITableViewCellEditingStyle { None = 0, Delete = 1, Insert = 2 };

class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual long numberOfSectionsInTableView(UITableView*) { return 1; }
    virtual long numberOfRowsInSection(UITableView* tableView, long section) = 0;
    virtual std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath)
        = 0;
};

// Every method defaults to nothing.
class UITableViewDelegate {
public:
    virtual ~UITableViewDelegate() = default;
    virtual void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&) { }
    virtual UITableViewCellEditingStyle editingStyleForRowAtIndexPath(
        UITableView*, const NSIndexPath&)
    {
        return UITableViewCellEditingStyle::Delete;
    }
    // The actions a row reveals when it is swiped from its trailing edge; none: the row does not
    // swipe.
    virtual std::shared_ptr<UISwipeActionsConfiguration>
    trailingSwipeActionsConfigurationForRowAtIndexPath(UITableView*, const NSIndexPath&)
    {
        return nullptr;
    }
};

// A static table row: a cell from the storyboard and its height; a height of zero or less
// takes what is left of the table's height. A static table is a form: the user does not
// select its rows.
struct UITableViewStaticRow {
    std::shared_ptr<UITableViewCell> cell;
    double height = 44;
};

// A scrolling list of rows in sections. Only visible rows have cells: cells are dequeued by
// reuse identifier and recycled as rows scroll out of view. Rows are numbered across
// sections too ("flat" positions, section after section), which is how data sources that
// diff their content report moves.
class UITableView : public UIView {
public:
    using CellFactory = std::function<std::shared_ptr<UITableViewCell>()>;

    UITableView();
    ~UITableView() override;

    // The scrolled area that holds the visible cells.
    QWidget* viewport() const;

    UITableViewDataSource* dataSource() const;
    void setDataSource(UITableViewDataSource* dataSource);
    UITableViewDelegate* delegate() const;
    void setDelegate(UITableViewDelegate* delegate);
    // Held weakly.
    std::shared_ptr<UITableViewDragDelegate> dragDelegate() const;
    void setDragDelegate(const std::shared_ptr<UITableViewDragDelegate>& delegate);

    // Prototype cells by reuse identifier; the factory builds a cell and wakes it.
    void registerCellFactory(const NSString& reuseIdentifier, CellFactory factory);
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(
        const NSString& reuseIdentifier, const NSIndexPath& indexPath);

    void setStaticRows(std::vector<UITableViewStaticRow> rows);

    double rowHeight() const;
    void setRowHeight(double height);
    long numberOfSections() const;
    long numberOfRowsInSection(long section) const;

    void reloadData();
    // Reconfigures only the given rows, asking the data source for their cells again.
    void reloadRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths);
    // The data source's rows changed: newPosition gives an old flat position its new one, or -1
    // when its item is gone or changed. Visible cells of kept rows move along without being
    // asked for again, and the selection follows its row; the data source is asked only for
    // rows that have no cell yet. Only the positions of visible and selected rows are asked for.
    void reloadDataMovingRows(const std::function<long(long)>& newPosition);

    std::optional<NSIndexPath> indexPathForSelectedRow() const;
    void selectRowAtIndexPath(const std::optional<NSIndexPath>& indexPath, bool animated,
        UITableViewScrollPosition scrollPosition);
    void deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);
    void scrollToRowAtIndexPath(
        const NSIndexPath& indexPath, UITableViewScrollPosition position, bool animated);

    // None for a row that is not on screen.
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const NSIndexPath& indexPath) const;
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell* cell) const;
    std::optional<NSIndexPath> indexPathForRowAtPoint(const QPointF& point) const;
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells() const;
    std::vector<NSIndexPath> indexPathsForVisibleRows() const;

    // The vertical scroll offset, in points.
    double contentOffset() const;
    void setContentOffset(double offset);

    // Below the last row, at its widget's preferred height.
    const UIViewPtr& tableFooterView() const;
    void setTableFooterView(UIViewPtr view);

    bool canBecomeFirstResponder() const override { return true; }

    // Called when the user selects a row (click, keyboard), after the selection changed.
    std::function<void(const NSIndexPath&)> onUserSelection;
    // A press on a row followed by a move beyond the desktop's drag distance: the row loses
    // its press highlight and the release selects nothing. The point is where the button went
    // down. With a drag delegate that gives items for the row, the items are dragged
    // (UIDragSession::run, showing the row's picture) instead. Without either, a press never
    // becomes a drag.
    std::function<void(const NSIndexPath&, const QPointF& pressPoint)> onDragStart;
    // A context menu asked for over a row by the pointer, or from the keyboard (Menu key,
    // Shift+F10) for the selected row, which is scrolled into view and gives its centre.
    std::function<void(const NSIndexPath&, const QPointF& location)> onContextMenu;
    // A wheel turned sideways over a row, with its horizontal angle delta as Qt reports it
    // (eighths of a degree), when the turn does not swipe the row (the delegate gives the row
    // no swipe actions). Without it, and for turns that are more vertical than sideways, the
    // wheel scrolls the table.
    std::function<void(const NSIndexPath&, int deltaX)> onHorizontalWheel;

    // Points given to the hooks are in the table's own coordinates.

    // The row whose trailing swipe actions show (also while they slide), and their buttons.
    std::optional<NSIndexPath> indexPathForSwipedRow() const;
    QWidget* swipeActionsWidget() const;
    // Closes a swiped row's actions.
    void closeSwipeActions();

private:
    class ScrollArea;
    class Impl;
    std::unique_ptr<Impl> d;
};
