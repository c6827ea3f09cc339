#pragma once

#include "UITableView.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The rows of a static table, each at its own height; rows without one share what is left of
// the viewport's height, each at least the table's row height.
class UITableViewStaticRows {
public:
    using CellPtr = std::shared_ptr<UITableViewCell>;

    long count() const { return long(m_rows.size()); }
    const CellPtr& cell(long row) const { return m_rows[size_t(row)].cell; }
    // The old rows' cells leave the table.
    void setRows(std::vector<UITableViewStaticRow> rows);

    int contentHeight(const QSize& viewport, int minimumFill) const;
    // The point is in the viewport, scrolled down by offset.
    std::optional<long> rowAt(
        const QPoint& point, int offset, const QSize& viewport, int minimumFill) const;
    std::optional<long> rowOf(const UITableViewCell* cell) const;
    std::vector<CellPtr> cells() const;
    void layout(const std::function<void(const CellPtr&)>& adopt, int offset, const QSize& viewport,
        int minimumFill) const;

private:
    QRect frame(long row, const QSize& viewport, int minimumFill) const;

    std::vector<UITableViewStaticRow> m_rows;
};
