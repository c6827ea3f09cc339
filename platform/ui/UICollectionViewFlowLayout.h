#pragma once

#include "NSIndexPath.h"

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

// A flow of equal items that scrolls horizontally: items fill columns from top to bottom and
// the columns run from the leading edge. A section begins with its header, which spans the
// height of the view, followed by the section's insets around its items. Sizes are in points.
struct UICollectionViewFlowLayout {
    QSizeF itemSize { 50, 50 };
    // Between columns.
    double minimumLineSpacing = 10;
    // Between the items of one column.
    double minimumInteritemSpacing = 10;
    QMarginsF sectionInset;
    // Only the width counts; zero leaves sections without a header.
    QSizeF headerReferenceSize { 0, 0 };

    // The arithmetic of the flow. `counts` holds the number of items of each section and
    // `rows` the items in a column (rowsPerColumn of the view's height); points and frames are
    // in content coordinates.

    // At least one, however low the view.
    long rowsPerColumn(double viewHeight) const;
    double columnStride() const;
    double rowStride() const;
    // The leading edge of each section.
    std::vector<double> sectionOrigins(const std::vector<long>& counts, long rows) const;
    double contentWidth(const std::vector<long>& counts, long rows) const;
    // Where the first column of the section at the origin begins.
    double itemsStart(double sectionOrigin) const;
    QRectF itemFrame(double sectionOrigin, long item, long rows) const;
    QRectF headerFrame(double sectionOrigin, double viewHeight) const;
    // None between items, over a header or an inset, and past the last item.
    std::optional<NSIndexPath> indexPathForItemAtPoint(
        const QPointF& point, const std::vector<long>& counts, long rows) const;
    // The place an item dropped at the point would take in the section under it: the gap
    // between items nearest the point, from before the first item (row 0) to after the last
    // (row equal to the count); in a flow of one row, the gap nearest across. None without
    // sections.
    std::optional<NSIndexPath> indexPathForDropAtPoint(
        const QPointF& point, const std::vector<long>& counts, long rows) const;
};
