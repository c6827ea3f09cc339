/*
 * A section and row pair that orders by section first and row second, because the defaulted
 * comparisons follow member order.
 */
#pragma once

#include <compare>
#include <cstddef>
#include <functional>

// A row (or item) in a section.
struct NSIndexPath {
    long section = 0;
    long row = 0;

    // The row comes first here but second in the struct: indexPathForRow(3, 1) gives { 1, 3 }.
    static NSIndexPath indexPathForRow(long row, long section) { return { section, row }; }
    long item() const { return row; }

    friend bool operator==(const NSIndexPath&, const NSIndexPath&) = default;
    friend auto operator<=>(const NSIndexPath&, const NSIndexPath&) = default;
};
