#pragma once

#include "NSIndexPath.h"
#include "UICollectionViewFlowLayout.h"
#include "UIDragItem.h"
#include "UIDropProposal.h"
#include "UIView.h"

#include <QPointF>

#include <functional>
#include <optional>
#include <vector>

class UICollectionViewCell;
class UICollectionReusableView;

inline const NSString UICollectionElementKindSectionHeader
    = QStringLiteral("UICollectionElementKindSectionHeader");

class UICollectionViewDataSource {
public:
    virtual ~UICollectionViewDataSource() = default;
    virtual long numberOfSectionsInCollectionView(UICollectionView*) { return 1; }
    virtual long numberOfItemsInSection(UICollectionView* collectionView, long section) = 0;
    virtual std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(
        UICollectionView* collectionView, const NSIndexPath& indexPath)
        = 0;
    virtual std::shared_ptr<UICollectionReusableView> viewForSupplementaryElementOfKind(
        UICollectionView*, const NSString&, const NSIndexPath&)
    {
        return nullptr;
    }
};

class UIDragSession;
class UIDropSession;
class UICollectionViewDropCoordinator;

// Decides about drops over the collection. Without a delegate the collection takes no drops.
class UICollectionViewDropDelegate {
public:
    virtual ~UICollectionViewDropDelegate() = default;
    virtual bool canHandleDropSession(UICollectionView*, UIDropSession*) { return true; }
    // The destination is the gap the drop would go into (none without a section).
    virtual UICollectionViewDropProposal dropSessionDidUpdate(
        UICollectionView*, UIDropSession*, const std::optional<NSIndexPath>&)
    {
        return UICollectionViewDropProposal(UIDropOperation::Cancel);
    }
    virtual void performDropWithCoordinator(
        UICollectionView*, const UICollectionViewDropCoordinator&)
        = 0;
};

// Gives the items a drag of an item takes along; without a delegate (or with no items) the
// item is not dragged and a press on it is left to the hooks below.
class UICollectionViewDragDelegate {
public:
    virtual ~UICollectionViewDragDelegate() = default;
    virtual std::vector<UIDragItemPtr> itemsForBeginningDragSession(
        UICollectionView*, UIDragSession*, const NSIndexPath&)
        = 0;
};

// Where the items and sections shown before a change of the data stand after it; none for
// what was removed. Cells of items that stay keep their content.
struct UICollectionViewUpdate {
    std::function<std::optional<long>(long oldSection)> newSection;
    std::function<std::optional<NSIndexPath>(const NSIndexPath& oldIndexPath)> newIndexPath;
};

// A scrolling collection of items in sections, laid out by a horizontal flow layout. Only
// visible items and headers have views: they are dequeued by reuse identifier and recycled as
// they scroll out of view. The data source and the delegates are held weakly.
class UICollectionView : public UIView {
public:
    using CellFactory = std::function<std::shared_ptr<UICollectionViewCell>()>;
    using SupplementaryViewFactory = std::function<std::shared_ptr<UICollectionReusableView>()>;

    explicit UICollectionView(const UICollectionViewFlowLayout& layout = {});
    ~UICollectionView() override;

    const UICollectionViewFlowLayout& collectionViewLayout() const;
    void setCollectionViewLayout(const UICollectionViewFlowLayout& layout);

    std::shared_ptr<UICollectionViewDataSource> dataSource() const;
    void setDataSource(const std::shared_ptr<UICollectionViewDataSource>& dataSource);
    std::shared_ptr<UICollectionViewDropDelegate> dropDelegate() const;
    void setDropDelegate(const std::shared_ptr<UICollectionViewDropDelegate>& delegate);
    std::shared_ptr<UICollectionViewDragDelegate> dragDelegate() const;
    void setDragDelegate(const std::shared_ptr<UICollectionViewDragDelegate>& delegate);

    // Prototypes by reuse identifier; the factory builds a fresh view when none waits for reuse.
    void registerCellFactory(const NSString& reuseIdentifier, CellFactory factory);
    void registerSupplementaryViewFactory(
        const NSString& kind, const NSString& reuseIdentifier, SupplementaryViewFactory factory);
    // None when nothing is registered under the identifier.
    std::shared_ptr<UICollectionViewCell> dequeueReusableCellWithReuseIdentifier(
        const NSString& reuseIdentifier, const NSIndexPath& indexPath);
    std::shared_ptr<UICollectionReusableView> dequeueReusableSupplementaryViewOfKind(
        const NSString& kind, const NSString& reuseIdentifier, const NSIndexPath& indexPath);

    bool showsHorizontalScrollIndicator() const;
    void setShowsHorizontalScrollIndicator(bool shows);

    long numberOfSections() const;
    long numberOfItemsInSection(long section) const;
    // Forgets every shown view and asks the data source afresh.
    void reloadData();
    // Applies a change of the data source's content, asking it only for the views of new items.
    void performUpdates(const UICollectionViewUpdate& update);

    // Content coordinates: the scrolled distance from the leading edge, in points.
    QPointF contentOffset() const;
    void setContentOffset(const QPointF& offset);
    QSizeF contentSize() const;
    // In content coordinates; empty for an index path out of range.
    QRectF frameForItemAtIndexPath(const NSIndexPath& indexPath) const;

    // None for an item that is not on screen.
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(
        const NSIndexPath& indexPath) const;
    std::shared_ptr<UICollectionReusableView> supplementaryViewForElementKind(
        const NSString& kind, const NSIndexPath& indexPath) const;
    std::optional<NSIndexPath> indexPathForCell(const UICollectionViewCell* cell) const;
    // The point is in the collection view's own coordinates, as it shows now.
    std::optional<NSIndexPath> indexPathForItemAtPoint(const QPointF& point) const;
    std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells() const;
    std::vector<NSIndexPath> indexPathsForVisibleItems() const;

    // The place a drop at the point (in the collection view's coordinates) would take.
    std::optional<NSIndexPath> indexPathForDropAtPoint(const QPointF& point) const;
    // While a drop is proposed with the insert-at-destination intent, a bar marks the gap it
    // would go into; none otherwise. A drag that stays near the leading or trailing edge
    // scrolls the collection by itself; when the content moves under the drag, the proposal
    // and the bar follow the gap now under the pointer.
    std::optional<NSIndexPath> dropIndicatorIndexPath() const;

    // A press on an item followed by a move beyond the desktop's drag distance; the point is
    // where the button went down. With a drag delegate that gives items, the items are dragged
    // (UIDragSession::run) instead. Without either, a press on an item is left to the superview.
    std::function<void(const NSIndexPath&, const QPointF& pressPoint)> onDragStart;
    // A context menu asked for over an item by the pointer. The collection selects nothing, so
    // one asked for from the keyboard names no item and is left to the superview.
    std::function<void(const NSIndexPath&, const QPointF& location)> onContextMenu;
    // What a screen reader says for an item, asked each time it reads it, so it follows moves;
    // without it, the cell's own accessibility label.
    std::function<NSString(const NSIndexPath&)> accessibilityLabelForItem;
    // Points given to the hooks are in the collection view's own coordinates.

private:
    class Impl;
    class Widget;
    std::unique_ptr<Impl> d;
};
