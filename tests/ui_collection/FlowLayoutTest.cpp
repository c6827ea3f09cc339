/*
 * Checks the flow layout's arithmetic on its own, without a view or widgets: section origins,
 * content width, frames, hit testing and drop positions. The tests share one layout and one list
 * of section counts, and pass the number of rows in directly, so the same points can be tried with
 * two rows and with one. A hit needs an item under the point, while a drop finds a gap wherever
 * there is at least one section.
 */
#include "ui/UICollectionViewFlowLayout.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const NSIndexPath& path, std::ostream* out)
{
    *out << "[" << path.section << ", " << path.row << "]";
}

namespace {

// Two rows of 100-point items 10 apart in a view 230 high, each section led by a 40-point
// header and inset by 10. Sections of 3, 0 and 5 items begin at 0, 270 and 330; their first
// columns at 50, 320 and 380.
UICollectionViewFlowLayout layout()
{
    UICollectionViewFlowLayout result;
    result.itemSize = { 100, 100 };
    result.minimumLineSpacing = 10;
    result.minimumInteritemSpacing = 10;
    result.sectionInset = { 10, 10, 10, 10 };
    result.headerReferenceSize = { 40, 0 };
    return result;
}

const std::vector<long> counts { 3, 0, 5 };
constexpr double viewHeight = 230;

TEST(FlowLayoutTest, SectionsAndContentFollowTheCountsAndTheHeight)
{
    const UICollectionViewFlowLayout flow = layout();
    // 230 is an exact fit for two rows: 10 + 100 + 10 + 100 + 10. A height of 50 cannot hold even
    // one item, yet the answer stays at 1.
    EXPECT_EQ(flow.rowsPerColumn(viewHeight), 2);
    EXPECT_EQ(flow.rowsPerColumn(50), 1);
    // Three items need two columns: 40 + 10 + 100 + 10 + 100 + 10 = 270. The empty section still
    // takes its header and insets, 60, and the last one has three columns, 380, which ends the
    // content at 710.
    EXPECT_EQ(flow.sectionOrigins(counts, 2), (std::vector<double> { 0, 270, 330 }));
    EXPECT_EQ(flow.contentWidth(counts, 2), 710);
    EXPECT_EQ(flow.contentWidth({}, 2), 0);
    // The header's reference height is 0, and the frame takes the height of the view instead.
    EXPECT_EQ(flow.headerFrame(330, viewHeight), QRectF(330, 0, 40, 230));
}

struct FrameCase {
    const char* name;
    double sectionOrigin;
    long item;
    QRectF frame;
};

void PrintTo(const FrameCase& row, std::ostream* out)
{
    *out << row.name;
}

class FlowLayoutFrameTest : public ::testing::TestWithParam<FrameCase> { };

TEST_P(FlowLayoutFrameTest, ItemsFillColumnsFromTheTop)
{
    EXPECT_EQ(layout().itemFrame(GetParam().sectionOrigin, GetParam().item, 2), GetParam().frame);
}

// Item 4 is in column 4 / 2 = 2, row 0, so its x is 330 + 50 + 2 * 110 = 600.
INSTANTIATE_TEST_SUITE_P(Frames, FlowLayoutFrameTest,
    ::testing::Values(FrameCase { "First", 0, 0, QRectF(50, 10, 100, 100) },
        FrameCase { "BelowTheFirst", 0, 1, QRectF(50, 120, 100, 100) },
        FrameCase { "NextColumn", 0, 2, QRectF(160, 10, 100, 100) },
        FrameCase { "LaterSection", 330, 4, QRectF(600, 10, 100, 100) }),
    [](const auto& info) { return std::string(info.param.name); });

struct PointCase {
    const char* name;
    QPointF point;
    std::optional<NSIndexPath> item;
    // The row a dropped item would be inserted at, so it can equal the section's count, meaning
    // after the last item.
    std::optional<NSIndexPath> drop;
};

void PrintTo(const PointCase& row, std::ostream* out)
{
    *out << row.name;
}

class FlowLayoutPointTest : public ::testing::TestWithParam<PointCase> { };

TEST_P(FlowLayoutPointTest, APointFindsTheItemUnderItAndTheGapNearestIt)
{
    const UICollectionViewFlowLayout flow = layout();
    EXPECT_EQ(flow.indexPathForItemAtPoint(GetParam().point, counts, 2), GetParam().item);
    EXPECT_EQ(flow.indexPathForDropAtPoint(GetParam().point, counts, 2), GetParam().drop);
}

// In two rows the item's vertical middle decides: item 0 spans 10 to 110, so a drop at y 20 goes
// before it and one at y 100 after it. At x 155, equally far from both columns, the later column
// wins.
INSTANTIATE_TEST_SUITE_P(Points, FlowLayoutPointTest,
    ::testing::Values(
        PointCase { "BeforeTheContent", { -20, 50 }, std::nullopt, NSIndexPath { 0, 0 } },
        PointCase { "OverTheHeader", { 20, 20 }, std::nullopt, NSIndexPath { 0, 0 } },
        PointCase { "TopOfTheFirstItem", { 60, 20 }, NSIndexPath { 0, 0 }, NSIndexPath { 0, 0 } },
        PointCase { "LowInTheFirstItem", { 60, 100 }, NSIndexPath { 0, 0 }, NSIndexPath { 0, 1 } },
        PointCase { "BelowTheColumn", { 60, 225 }, std::nullopt, NSIndexPath { 0, 2 } },
        PointCase {
            "BetweenColumnsNearTheSecond", { 155, 20 }, std::nullopt, NSIndexPath { 0, 2 } },
        PointCase { "BelowTheLastItem", { 165, 200 }, std::nullopt, NSIndexPath { 0, 3 } },
        PointCase { "TrailingInset", { 265, 20 }, std::nullopt, NSIndexPath { 0, 3 } },
        PointCase { "EmptySection", { 300, 50 }, std::nullopt, NSIndexPath { 1, 0 } },
        PointCase { "LaterSection", { 390, 130 }, NSIndexPath { 2, 1 }, NSIndexPath { 2, 1 } },
        PointCase { "AfterTheContent", { 900, 50 }, std::nullopt, NSIndexPath { 2, 5 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlowLayoutTest, WithoutSectionsNothingIsHitAndNothingDrops)
{
    const UICollectionViewFlowLayout flow = layout();
    EXPECT_EQ(flow.indexPathForItemAtPoint({ 60, 20 }, {}, 2), std::nullopt);
    EXPECT_EQ(flow.indexPathForDropAtPoint({ 60, 20 }, {}, 2), std::nullopt);
}

} // namespace

namespace {

// In one row the gap is the nearer side of the item under the point, at any height.
TEST(FlowLayoutTest, InOneRowADropGoesToTheNearerSideOfTheItem)
{
    const UICollectionViewFlowLayout flow = layout();
    // The same point gives row 1 with two rows. Here only x counts, and 60 is left of item 0's
    // middle at 100.
    EXPECT_EQ(flow.indexPathForDropAtPoint({ 60, 100 }, counts, 1), (NSIndexPath { 0, 0 }));
    EXPECT_EQ(flow.indexPathForDropAtPoint({ 140, 20 }, counts, 1), (NSIndexPath { 0, 1 }));
    // Item 1 spans 160 to 260 with its middle at 210, so 200 goes before it and 250 after it.
    EXPECT_EQ(flow.indexPathForDropAtPoint({ 200, 100 }, counts, 1), (NSIndexPath { 0, 1 }));
    EXPECT_EQ(flow.indexPathForDropAtPoint({ 250, 60 }, counts, 1), (NSIndexPath { 0, 2 }));
    EXPECT_EQ(flow.indexPathForDropAtPoint({ 155, 60 }, counts, 1), (NSIndexPath { 0, 1 }));
}

} // namespace
