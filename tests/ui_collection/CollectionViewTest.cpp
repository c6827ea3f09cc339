/*
 * Drives a real UICollectionView, shown at 560 by 140 points and fed by a diffable data source,
 * through snapshots, scrolling, headers, drags and context menus. The base fixture's factories
 * count what is built and its providers record which paths are asked for, and the tests compare
 * those records with what a scroll or change should need. The derived fixtures add letter-coded
 * snapshots, or a scrolled row of items whose widgets receive Qt events and whose hooks note what
 * they were told. Widgets are created in SetUp, so a QApplication must already exist.
 */
#include "ui/UICollectionView.h"
#include "ui/UICollectionViewCell.h"
#include "ui/UICollectionViewDiffableDataSource.h"
#include "ui/UIImage.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <map>
#include <ostream>

// GoogleTest finds PrintTo through the argument's own namespace, so this stays outside the
// anonymous one. It is inline because FlowLayoutTest.cpp defines the same function, and two
// ordinary definitions would clash if both files were linked into one program.
inline void PrintTo(const NSIndexPath& path, std::ostream* out)
{
    *out << "[" << path.section << ", " << path.row << "]";
}

namespace {

// Keeps the image it was last given and counts its preparations for reuse, so a test can tell a
// recycled cell from a fresh one, whose count is 0.
class TestCell : public UICollectionViewCell {
public:
    UIImagePtr item;
    int reuses = 0;
    void prepareForReuse() override { ++reuses; }
};

using DataSource = UICollectionViewDiffableDataSource<int, UIImagePtr>;
using Snapshot = DataSource::Snapshot;

// Each call makes a new object. The tests compare pointers, not pixels, so the bitmap can stay
// unfilled.
UIImagePtr makeImage()
{
    return std::make_shared<UIImage>(QImage(2, 2, QImage::Format_RGB32));
}

class CollectionViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Item n starts at 10 + 110n points. Two rows would need 10 + 100 + 10 + 100 + 10 = 230
        // points, so a view 140 high holds a single row.
        UICollectionViewFlowLayout layout;
        layout.itemSize = { 100, 100 };
        layout.minimumLineSpacing = 10;
        layout.minimumInteritemSpacing = 10;
        layout.sectionInset = { 10, 10, 10, 10 };
        collectionView = std::make_shared<UICollectionView>(layout);
        collectionView->registerCellFactory(QStringLiteral("Cell"), [this] {
            ++cellsBuilt;
            return std::make_shared<TestCell>();
        });
        collectionView->registerSupplementaryViewFactory(
            UICollectionElementKindSectionHeader, QStringLiteral("Header"), [this] {
                ++headersBuilt;
                return std::make_shared<UICollectionReusableView>();
            });
        dataSource = std::make_shared<DataSource>(collectionView,
            [this](UICollectionView* view, const NSIndexPath& path, const UIImagePtr& image) {
                asked.push_back(path);
                // The cast finds a TestCell because the factory registered for "Cell" builds
                // nothing else.
                auto cell = std::dynamic_pointer_cast<TestCell>(
                    view->dequeueReusableCellWithReuseIdentifier(QStringLiteral("Cell"), path));
                cell->item = image;
                return cell;
            });
        dataSource->supplementaryViewProvider
            = [this](UICollectionView* view, const NSString& kind, const NSIndexPath& path) {
                  headersAsked.push_back(path.section);
                  return view->dequeueReusableSupplementaryViewOfKind(
                      kind, QStringLiteral("Header"), path);
              };
        collectionView->setDataSource(dataSource);
        collectionView->widget()->resize(560, 140);
        collectionView->widget()->show();
        // Visibility and geometry are checked on a window that is really on screen. If it never
        // appears, the fatal failure here keeps GoogleTest from running the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(collectionView->widget()));
    }

    void TearDown() override
    {
        dataSource.reset();
        collectionView.reset();
        // A view kept alive by a stray reference, or a cell widget left without a parent, would
        // still be listed by Qt as a top-level widget.
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    void apply(const std::vector<UIImagePtr>& items, const std::vector<int>& sections = { 0 })
    {
        Snapshot snapshot;
        snapshot.appendSections(sections);
        snapshot.appendItems(items);
        // Emptied just before the snapshot goes in, so afterwards the list holds only what this
        // snapshot made the view ask for.
        asked.clear();
        dataSource->applySnapshot(snapshot, true);
    }

    std::vector<UIImagePtr> images(int count)
    {
        std::vector<UIImagePtr> result;
        for (int i = 0; i < count; ++i)
            result.push_back(makeImage());
        return result;
    }

    // Null when the item has no cell at the moment, which the tests use to show that it is out of
    // view. The raw pointer does not keep the cell alive.
    TestCell* cellAt(long item, long section = 0)
    {
        return static_cast<TestCell*>(
            collectionView->cellForItemAtIndexPath({ section, item }).get());
    }

    QScrollBar* scrollBar() const
    {
        // static_cast checks nothing at run time, so this relies on the view's widget being a
        // QAbstractScrollArea.
        return static_cast<QAbstractScrollArea*>(collectionView->widget())->horizontalScrollBar();
    }

    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<DataSource> dataSource;
    std::vector<NSIndexPath> asked;
    // Unlike asked, this list and the two counters run on from SetUp, so a test that wants a
    // difference has to save the earlier value.
    std::vector<long> headersAsked;
    int cellsBuilt = 0;
    int headersBuilt = 0;
};

TEST_F(CollectionViewTest, OnlyVisibleItemsHaveCellsAndScrolledOutCellsAreReused)
{
    const auto items = images(1000);
    apply(items);
    // 560 points show the columns starting at 10, 120, 230, 340 and 450.
    EXPECT_EQ(collectionView->indexPathsForVisibleItems(),
        (std::vector<NSIndexPath> { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 3 }, { 0, 4 } }));
    EXPECT_EQ(collectionView->cellForItemAtIndexPath({ 0, 500 }), nullptr);
    const int built = cellsBuilt;

    // Each step of 2750 points is far wider than the 560 on show, so no item stays visible from
    // one step to the next and the cells have to be recycled.
    for (int step = 1; step <= 40; ++step)
        collectionView->setContentOffset({ step * 2750.0, 0 });
    // Item 500 starts at 10 + 500 * 110 = 55010, so the offset becomes 55000 and the item should
    // appear at x 10. The frame's top of 10 is left in the offset, and the y of 10 expected below
    // means that it must not shift the cell.
    collectionView->setContentOffset(
        collectionView->frameForItemAtIndexPath({ 0, 500 }).topLeft() - QPointF(10, 0));
    ASSERT_NE(cellAt(500), nullptr);
    EXPECT_EQ(cellAt(500)->item, items[500]);
    EXPECT_EQ(cellAt(0), nullptr);
    // One extra cell is allowed because a view 560 wide can cut six items: at offset 50 it would
    // show item 0, ending at 110, through item 5, starting at 560.
    EXPECT_LE(cellsBuilt, built + 1);
    EXPECT_GT(cellAt(500)->reuses, 0);
    EXPECT_EQ(cellAt(500)->widget()->geometry(), QRect(10, 10, 100, 100));
}

TEST_F(CollectionViewTest, WheelScrollsTheHorizontalFlow)
{
    apply(images(50));
    QWidget* viewport = static_cast<QAbstractScrollArea*>(collectionView->widget())->viewport();
    // The turn is purely vertical, two standard notches of 120, yet it has to move the content
    // sideways. Item 0 ends at 110, so the scroll must go at least that far for its cell to
    // disappear.
    QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -240),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_GT(collectionView->contentOffset().x(), 0);
    EXPECT_EQ(cellAt(0), nullptr);
}

TEST_F(CollectionViewTest, IndexPathForItemAtPointFollowsTheLayoutAndScrolling)
{
    apply(images(30));
    EXPECT_EQ(collectionView->indexPathForItemAtPoint({ 130, 50 }), (NSIndexPath { 0, 1 }));
    EXPECT_EQ(collectionView->indexPathForItemAtPoint({ 115, 50 }), std::nullopt); // between items
    EXPECT_EQ(collectionView->indexPathForItemAtPoint({ 130, 5 }), std::nullopt); // inset
    collectionView->setContentOffset({ 1100, 0 });
    // Points are given relative to the visible area: 20 + 1100 = 1120 in the content, and item 10
    // starts at 10 + 10 * 110 = 1110.
    EXPECT_EQ(collectionView->indexPathForItemAtPoint({ 20, 50 }), (NSIndexPath { 0, 10 }));
    const QPoint centre = cellAt(10)->widget()->geometry().center();
    EXPECT_EQ(collectionView->indexPathForItemAtPoint(centre), (NSIndexPath { 0, 10 }));
}

TEST_F(CollectionViewTest, HeadersLeadTheirSectionsAndAreRecycled)
{
    UICollectionViewFlowLayout layout = collectionView->collectionViewLayout();
    layout.headerReferenceSize = { 44, 0 };
    collectionView->setCollectionViewLayout(layout);
    Snapshot snapshot;
    snapshot.appendSections({ 0, 1, 2 });
    for (int section = 0; section < 3; ++section)
        snapshot.appendItems(images(8), section);
    dataSource->applySnapshot(snapshot, false);

    auto first = collectionView->supplementaryViewForElementKind(
        UICollectionElementKindSectionHeader, { 0, 0 });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->reuseIdentifier(), QStringLiteral("Header"));
    const int height
        = static_cast<QAbstractScrollArea*>(collectionView->widget())->viewport()->height();
    EXPECT_EQ(first->widget()->geometry(), QRect(0, 0, 44, height));
    // The first item follows the header's 44 points and the left inset of 10.
    EXPECT_EQ(cellAt(0)->widget()->x(), 44 + 10);

    // Each section: header 44, insets 20, eight columns of 100 with seven gaps of 10.
    const double sectionWidth = 44 + 20 + 8 * 100 + 7 * 10;
    // The width comes to 934, so section 1 starts exactly at the left edge. Before this scroll the
    // view ended at 560, short of the second header, which is why one header view is enough for
    // both.
    collectionView->setContentOffset({ sectionWidth, 0 });
    EXPECT_EQ(collectionView->supplementaryViewForElementKind(
                  UICollectionElementKindSectionHeader, { 0, 0 }),
        nullptr);
    auto second = collectionView->supplementaryViewForElementKind(
        UICollectionElementKindSectionHeader, { 1, 0 });
    // first still holds the old header, so its address cannot have gone to a new object, and
    // equality proves that the view was recycled.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->widget()->x(), 0);
    EXPECT_EQ(headersBuilt, 1);
    EXPECT_EQ(headersAsked, (std::vector<long> { 0, 1 }));
}

TEST_F(CollectionViewTest, ReloadDataAsksAgainAndReusesTheCells)
{
    apply(images(10));
    const int built = cellsBuilt;
    asked.clear();
    collectionView->reloadData();
    // Five of the ten items fit in the view, and only those may be asked for. With no new cells
    // built, the old ones must be available for reuse before the asking begins.
    EXPECT_EQ(asked.size(), 5u);
    EXPECT_EQ(cellsBuilt, built);
}

TEST_F(CollectionViewTest, ScrollIndicatorShowsOnlyWhenAskedAndNeeded)
{
    // The scroll area shows and hides its bar from the event loop.
    apply(images(2));
    QTest::qWait(0);
    EXPECT_FALSE(scrollBar()->isVisible());
    // Two items take 10 + 100 + 10 + 100 + 10 = 230 points and fit in 560. Twenty take 2210 and
    // need the bar.
    apply(images(20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return scrollBar()->isVisible(); }));
    collectionView->setShowsHorizontalScrollIndicator(false);
    EXPECT_FALSE(collectionView->showsHorizontalScrollIndicator());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !scrollBar()->isVisible(); }));
}

TEST_F(CollectionViewTest, CellsAreSubviewsOnTheResponderChain)
{
    apply(images(3));
    EXPECT_EQ(cellAt(1)->superview(), collectionView.get());
    EXPECT_EQ(cellAt(1)->nextResponder(), collectionView.get());
    EXPECT_EQ(collectionView->indexPathForCell(cellAt(1)), (NSIndexPath { 0, 1 }));
}

TEST_F(CollectionViewTest, AGoneDataSourceLeavesTheCollectionEmpty)
{
    apply(images(3));
    // This drops the fixture's reference. The view is expected to end up empty, so it must not
    // keep the data source alive by itself.
    dataSource.reset();
    collectionView->reloadData();
    EXPECT_TRUE(collectionView->visibleCells().empty());
    EXPECT_EQ(collectionView->numberOfSections(), 0);
}

// Items are letters; each letter stands for one image object, so a repeated letter is the same
// object more than once.
struct Change {
    const char* before;
    const char* after;
    // Rows in the new snapshot, in the order in which the view should ask for them.
    std::vector<long> asked;
};

void PrintTo(const Change& change, std::ostream* out)
{
    *out << '"' << change.before << "\" to \"" << change.after << '"';
}

class DiffableChangeTest : public CollectionViewTest, public ::testing::WithParamInterface<Change> {
protected:
    std::vector<UIImagePtr> itemsOf(const char* letters)
    {
        std::vector<UIImagePtr> result;
        for (const char* letter = letters; *letter; ++letter) {
            // The map outlives a single call, so a letter used both before and after a change
            // gives the same object, while a letter not seen yet gets a new one.
            auto& image = byLetter[*letter];
            if (!image)
                image = makeImage();
            result.push_back(image);
        }
        return result;
    }

    std::map<char, UIImagePtr> byLetter;
};

// Applies two snapshots in turn and checks which rows the second one asked for, then that each
// cell shows the right image in the right place. The strings may have at most five letters, since
// a sixth item would start at 560, outside the view.
TEST_P(DiffableChangeTest, OnlyChangedItemsAreAskedForAndEveryCellShowsItsItem)
{
    const Change& change = GetParam();
    apply(itemsOf(change.before));
    // Noted between the two snapshots, to tell cells that were kept from cells brought in by the
    // second.
    std::vector<UICollectionViewCell*> before;
    for (const auto& cell : collectionView->visibleCells())
        before.push_back(cell.get());

    const auto after = itemsOf(change.after);
    apply(after);

    std::vector<long> askedItems;
    for (const NSIndexPath& path : asked)
        askedItems.push_back(path.row);
    EXPECT_EQ(askedItems, change.asked);
    ASSERT_EQ(collectionView->visibleCells().size(), after.size());
    for (size_t index = 0; index < after.size(); ++index) {
        TestCell* cell = cellAt(long(index));
        ASSERT_NE(cell, nullptr) << index;
        EXPECT_EQ(cell->item, after[index]) << index;
        EXPECT_EQ(dataSource->itemIdentifierForIndexPath({ 0, long(index) }), after[index]);
        EXPECT_EQ(cell->widget()->geometry().topLeft(),
            collectionView->frameForItemAtIndexPath({ 0, long(index) }).topLeft().toPoint());
        // A cell that was not asked for again is one that showed the same item before.
        const bool wasAsked = std::find(change.asked.begin(), change.asked.end(), long(index))
            != change.asked.end();
        if (!wasAsked) {
            EXPECT_NE(std::find(before.begin(), before.end(), cell), before.end()) << index;
        }
    }
    EXPECT_EQ(dataSource->snapshot().itemIdentifiers(), after);
}

std::string changeName(const ::testing::TestParamInfo<Change>& info)
{
    // GoogleTest does not accept an empty parameter name, so an empty string is spelled out:
    // "ABCD" to "" becomes ABCD_to_none.
    const auto letters
        = [](const char* text) { return *text ? std::string(text) : std::string("none"); };
    return letters(info.param.before) + "_to_" + letters(info.param.after);
}

// Moves alone ask for nothing, as in "BADC". Repeated letters are matched one for one: "AB" to
// "AAB" has a single old A, so row 1 is asked for, and "ABA" to "BAAA" has two for three places,
// so only row 2 is.
INSTANTIATE_TEST_SUITE_P(Changes, DiffableChangeTest,
    ::testing::Values(Change { "ABCD", "ABCD", {} }, Change { "ABCD", "AXCD", { 1 } },
        Change { "ABCD", "XABCD", { 0 } }, Change { "ABCD", "ACD", {} },
        Change { "ABCD", "BADC", {} }, Change { "ABCD", "", {} }, Change { "", "AB", { 0, 1 } },
        Change { "AAB", "AB", {} }, Change { "AB", "AAB", { 1 } }, Change { "AAAA", "AAAA", {} },
        Change { "ABA", "BAAA", { 2 } }),
    changeName);

struct ItemPressCase {
    const char* name;
    bool hooked;
    // Where the press goes down, in the collection view; how far the pointer then moves, in
    // multiples of the drag distance plus points.
    QPoint pressAt;
    int distances;
    int points;
    // Empty when the press must not start a drag.
    std::optional<NSIndexPath> dragged;
};

void PrintTo(const ItemPressCase& row, std::ostream* out)
{
    *out << row.name;
}

// Items of 100 points in one row, scrolled so that positions on screen and in the content
// differ: item 1 spans 65 to 165, item 2 175 to 275.
class ItemEventsTest : public CollectionViewTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, since it creates the view that is filled and scrolled
        // here.
        CollectionViewTest::SetUp();
        apply(images(30));
        collectionView->setContentOffset({ 55, 0 });
    }

    QWidget* viewport() const
    {
        return static_cast<QAbstractScrollArea*>(collectionView->widget())->viewport();
    }

    // The widget a real event at the point reaches first, and the point in its coordinates.
    std::pair<QWidget*, QPoint> hitTest(const QPoint& inView) const
    {
        const QPoint inViewport = viewport()->mapFrom(collectionView->widget(), inView);
        // childAt gives null where no child widget lies, as between two items, and the viewport
        // itself then takes the event.
        QWidget* target = viewport()->childAt(inViewport);
        if (!target)
            target = viewport();
        return { target, target->mapFrom(viewport(), inViewport) };
    }

    // What a hook was told. The point is expected in the collection view's coordinates, whichever
    // widget received the event.
    struct Hooked {
        NSIndexPath path;
        QPointF point;
    };
    std::vector<Hooked> hooked;
};

class ItemDragTest : public ItemEventsTest, public ::testing::WithParamInterface<ItemPressCase> { };

TEST_P(ItemDragTest, APressOnAnItemBecomesADragBeyondTheDragDistance)
{
    const ItemPressCase& row = GetParam();
    if (row.hooked)
        collectionView->onDragStart = [this](const NSIndexPath& path, const QPointF& point) {
            hooked.push_back({ path, point });
        };
    auto [target, point] = hitTest(row.pressAt);
    // With a drag distance of 10, one distance less one point is a move of 9, just too short, and
    // three distances are 30.
    const QPoint moved
        = point + QPoint(row.distances * QApplication::startDragDistance() + row.points, 0);

    QTest::mousePress(target, Qt::LeftButton, {}, point);
    // A move reports no button of its own, so the held left button is passed separately as the
    // state.
    QMouseEvent move(QEvent::MouseMove, moved, target->mapToGlobal(moved), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    // The second move checks that a drag already begun is not reported again, as exactly one call
    // is expected below.
    QApplication::sendEvent(target, &move);
    QTest::mouseRelease(target, Qt::LeftButton, {}, moved);

    if (!row.dragged) {
        EXPECT_TRUE(hooked.empty());
        return;
    }
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_EQ(hooked[0].path, *row.dragged);
    // The hook gets the place of the press, not the place the pointer had reached when the drag
    // began.
    EXPECT_EQ(hooked[0].point, QPointF(row.pressAt));
}

INSTANTIATE_TEST_SUITE_P(Presses, ItemDragTest,
    ::testing::Values(
        ItemPressCase { "LongMoveDragsTheItem", true, QPoint(200, 60), 3, 0, NSIndexPath { 0, 2 } },
        ItemPressCase {
            "MoveToTheDistanceDrags", true, QPoint(100, 60), 1, 0, NSIndexPath { 0, 1 } },
        ItemPressCase { "SmallMoveStaysAPress", true, QPoint(200, 60), 1, -1, std::nullopt },
        ItemPressCase {
            "PressBetweenItemsDragsNothing", true, QPoint(170, 60), 3, 0, std::nullopt },
        ItemPressCase { "WithoutAHookNothingDrags", false, QPoint(200, 60), 3, 0, std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

struct ItemMenuCase {
    const char* name;
    QContextMenuEvent::Reason reason;
    QPoint at;
    std::optional<NSIndexPath> item;
};

void PrintTo(const ItemMenuCase& row, std::ostream* out)
{
    *out << row.name;
}

class ItemMenuTest : public ItemEventsTest, public ::testing::WithParamInterface<ItemMenuCase> { };

TEST_P(ItemMenuTest, TheMenuIsForTheItemUnderThePointer)
{
    const ItemMenuCase& row = GetParam();
    collectionView->onContextMenu = [this](const NSIndexPath& path, const QPointF& point) {
        hooked.push_back({ path, point });
    };
    bool accepted = false;
    // A keyboard request goes to the view's own widget, as no pointer position picks a cell.
    if (row.reason == QContextMenuEvent::Keyboard) {
        QContextMenuEvent event(row.reason, row.at, collectionView->widget()->mapToGlobal(row.at));
        QApplication::sendEvent(collectionView->widget(), &event);
        accepted = event.isAccepted();
    } else {
        auto [target, point] = hitTest(row.at);
        QContextMenuEvent event(row.reason, point, target->mapToGlobal(point));
        QApplication::sendEvent(target, &event);
        accepted = event.isAccepted();
    }

    // The event must be accepted only when the hook was called, so that a request that is not for
    // an item is left for others to handle.
    EXPECT_EQ(accepted, row.item.has_value());
    if (!row.item) {
        EXPECT_TRUE(hooked.empty());
        return;
    }
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_EQ(hooked[0].path, *row.item);
    EXPECT_EQ(hooked[0].point, QPointF(row.at));
}

// The keyboard case uses the same point as the first one, which lies over item 2, and still
// expects no item: the reason decides, not the position.
INSTANTIATE_TEST_SUITE_P(Ways, ItemMenuTest,
    ::testing::Values(ItemMenuCase { "PointerOnAnItem", QContextMenuEvent::Mouse, QPoint(250, 90),
                          NSIndexPath { 0, 2 } },
        ItemMenuCase {
            "PointerBetweenItems", QContextMenuEvent::Mouse, QPoint(170, 60), std::nullopt },
        ItemMenuCase { "Keyboard", QContextMenuEvent::Keyboard, QPoint(250, 90), std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
