#pragma once

#include <QMarginsF>
#include <QSizeF>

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
};
