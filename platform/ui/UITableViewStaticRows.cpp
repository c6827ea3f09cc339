/*
 * Stacks the rows of a static table from top to bottom and answers where each one lies. Painting
 * positions, hit tests and the content height all come from frame(), so they agree as long as
 * callers pass the same viewport and minimum fill. Frames are in content coordinates; layout and
 * rowAt subtract the scroll offset.
 */
#include "UITableViewStaticRows.h"

#include "UITableViewCell.h"

#include <algorithm>
#include <cmath>

void UITableViewStaticRows::setRows(std::vector<UITableViewStaticRow> rows)
{
    for (const auto& row : m_rows) {
        if (row.cell)
            row.cell->removeFromSuperview();
    }
    m_rows = std::move(rows);
}

int UITableViewStaticRows::contentHeight(const QSize& viewport, int minimumFill) const
{
    // QRect's bottom() is top + height - 1, hence the added 1.
    return m_rows.empty() ? 0 : frame(count() - 1, viewport, minimumFill).bottom() + 1;
}

std::optional<long> UITableViewStaticRows::rowAt(
    const QPoint& point, int offset, const QSize& viewport, int minimumFill) const
{
    for (long row = 0; row < count(); ++row) {
        if (frame(row, viewport, minimumFill).translated(0, -offset).contains(point))
            return row;
    }
    return std::nullopt;
}

std::optional<long> UITableViewStaticRows::rowOf(const UITableViewCell* cell) const
{
    for (size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].cell.get() == cell)
            return long(row);
    }
    return std::nullopt;
}

std::vector<UITableViewStaticRows::CellPtr> UITableViewStaticRows::cells() const
{
    std::vector<CellPtr> cells;
    for (const auto& row : m_rows) {
        if (row.cell)
            cells.push_back(row.cell);
    }
    return cells;
}

void UITableViewStaticRows::layout(const std::function<void(const CellPtr&)>& adopt, int offset,
    const QSize& viewport, int minimumFill) const
{
    for (long row = 0; row < count(); ++row) {
        const CellPtr& cell = m_rows[size_t(row)].cell;
        // A row without a cell shows nothing but still takes up its height in frame().
        if (!cell)
            continue;
        adopt(cell);
        cell->widget()->setGeometry(frame(row, viewport, minimumFill).translated(0, -offset));
        cell->setHidden(false);
    }
}

QRect UITableViewStaticRows::frame(long row, const QSize& viewport, int minimumFill) const
{
    int fixed = 0;
    int filling = 0;
    for (const auto& staticRow : m_rows) {
        if (staticRow.height > 0)
            fixed += int(std::lround(staticRow.height));
        else
            ++filling;
    }
    // With a viewport 300 high, rows of 44, 0 and 0 and a minimum of 44, each filling row gets
    // (300 - 44) / 2 = 128. At a height of 100 the share would be 28, so the minimum of 44 applies
    // and the content, 132 high, scrolls. The test on filling avoids dividing by zero.
    const int fill = filling ? std::max(minimumFill, (viewport.height() - fixed) / filling) : 0;
    int top = 0;
    for (long index = 0; index < row; ++index) {
        const double height = m_rows[size_t(index)].height;
        top += height > 0 ? int(std::lround(height)) : fill;
    }
    // The row must be within 0 and count() - 1; nothing checks it here.
    const double height = m_rows[size_t(row)].height;
    return QRect(0, top, viewport.width(), height > 0 ? int(std::lround(height)) : fill);
}
