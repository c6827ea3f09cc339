/*
 * Lays out equal items in columns that run sideways, section after section, and maps points back
 * to items or drop places. The row count is worked out first, from the view's height, and passed
 * in with the item counts. Section edges are summed afresh on each call, so nothing is cached, and
 * the hit tests run the arithmetic of the frames backwards.
 */
#include "UICollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds up: 7 items with 3 rows take (7 + 2) / 3 = 3 columns, and 0 items take none. The row
// count must be at least 1.
long columnsFor(long count, long rows)
{
    return (count + rows - 1) / rows;
}

// The section whose leading edge is the last at or before x; the first for a point before it.
long sectionAt(const std::vector<double>& origins, double x)
{
    const auto after = std::upper_bound(origins.begin(), origins.end(), x);
    return std::max(0L, long(after - origins.begin()) - 1);
}

// The leading edge of each section, followed by the trailing edge of the last.
std::vector<double> sectionEdges(
    const UICollectionViewFlowLayout& layout, const std::vector<long>& counts, long rows)
{
    std::vector<double> edges { 0 };
    for (const long count : counts) {
        const long columns = columnsFor(count, rows);
        double width = layout.headerReferenceSize.width() + layout.sectionInset.left()
            + layout.sectionInset.right();
        // There is one spacing fewer than columns: 3 columns of 50 with spacing 10 add 170. For an
        // empty section the sum would be one negative spacing, so it is skipped.
        if (columns > 0)
            width += columns * layout.itemSize.width() + (columns - 1) * layout.minimumLineSpacing;
        edges.push_back(edges.back() + width);
    }
    return edges;
}

} // namespace

long UICollectionViewFlowLayout::rowsPerColumn(double viewHeight) const
{
    const double available = viewHeight - sectionInset.top() - sectionInset.bottom();
    // The last row needs no spacing below it, so one is added before dividing: 170 points with
    // items of 50 and spacing 10 give 180 / 60 = 3.
    return std::max(1L, long(std::floor((available + minimumInteritemSpacing) / rowStride())));
}

double UICollectionViewFlowLayout::columnStride() const
{
    return itemSize.width() + minimumLineSpacing;
}

double UICollectionViewFlowLayout::rowStride() const
{
    return itemSize.height() + minimumInteritemSpacing;
}

std::vector<double> UICollectionViewFlowLayout::sectionOrigins(
    const std::vector<long>& counts, long rows) const
{
    std::vector<double> origins = sectionEdges(*this, counts, rows);
    origins.pop_back();
    return origins;
}

double UICollectionViewFlowLayout::contentWidth(const std::vector<long>& counts, long rows) const
{
    return sectionEdges(*this, counts, rows).back();
}

double UICollectionViewFlowLayout::itemsStart(double sectionOrigin) const
{
    return sectionOrigin + headerReferenceSize.width() + sectionInset.left();
}

QRectF UICollectionViewFlowLayout::itemFrame(double sectionOrigin, long item, long rows) const
{
    const long column = item / rows;
    const long row = item % rows;
    return { itemsStart(sectionOrigin) + column * columnStride(),
        sectionInset.top() + row * rowStride(), itemSize.width(), itemSize.height() };
}

QRectF UICollectionViewFlowLayout::headerFrame(double sectionOrigin, double viewHeight) const
{
    return { sectionOrigin, 0, headerReferenceSize.width(), viewHeight };
}

std::optional<NSIndexPath> UICollectionViewFlowLayout::indexPathForItemAtPoint(
    const QPointF& point, const std::vector<long>& counts, long rows) const
{
    const std::vector<double> origins = sectionOrigins(counts, rows);
    if (origins.empty() || point.x() < origins.front())
        return std::nullopt;
    const long section = sectionAt(origins, point.x());
    const double x = point.x() - itemsStart(origins[size_t(section)]);
    const double y = point.y() - sectionInset.top();
    // Must come before the casts below, which truncate toward zero and would put a point just
    // outside the items in column or row 0.
    if (x < 0 || y < 0)
        return std::nullopt;
    const long column = long(x / columnStride());
    const long row = long(y / rowStride());
    // A point below the last row must stop here: with 3 rows, column 0 and row 3 would count as
    // item 3, which stands at the top of column 1.
    if (x - column * columnStride() > itemSize.width() || y - row * rowStride() > itemSize.height()
        || row >= rows)
        return std::nullopt;
    const long item = column * rows + row;
    if (item >= counts[size_t(section)])
        return std::nullopt;
    return NSIndexPath { section, item };
}

std::optional<NSIndexPath> UICollectionViewFlowLayout::indexPathForDropAtPoint(
    const QPointF& point, const std::vector<long>& counts, long rows) const
{
    if (counts.empty())
        return std::nullopt;
    const std::vector<double> origins = sectionOrigins(counts, rows);
    const long section = sectionAt(origins, point.x());
    const long count = counts[size_t(section)];
    const double x = point.x() - itemsStart(origins[size_t(section)]);
    const long columns = columnsFor(count, rows);
    // An empty section has 0 columns, which would give the clamp below an upper bound of -1, so it
    // leaves here.
    if (count == 0 || x < 0)
        return NSIndexPath { section, 0 };
    // Past the last column's trailing edge the drop follows the last item.
    if (x > (columns - 1) * columnStride() + itemSize.width())
        return NSIndexPath { section, count };
    // Half of each spacing belongs to the item on either side of it.
    const long column = std::clamp(
        long(std::floor((x + minimumLineSpacing / 2) / columnStride())), 0L, columns - 1);
    // In a flow of one row the gap nearest the point across is the one.
    if (rows == 1) {
        const double across = x - double(column) * columnStride();
        return NSIndexPath { section, std::min(count, column + (across > itemSize.width() / 2)) };
    }
    // The gap before row k lies half a spacing above that row's top edge.
    const double y = point.y() - sectionInset.top() + minimumInteritemSpacing / 2;
    // With items of 50 and spacing 10, a point 30 below the inset gives 35 / 60, rounded to gap 1;
    // 20 below gives 25 / 60, gap 0.
    const long gap = std::clamp(long(std::lround(y / rowStride())), 0L, rows);
    // The gap under a full column is the one before the next column's first item. In a part-filled
    // last column the count caps it: 7 items, 3 rows, column 2, gap 3 gives 9, cut to 7.
    return NSIndexPath { section, std::min(count, column * rows + gap) };
}
