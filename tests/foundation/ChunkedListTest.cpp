#include "foundation/ChunkedList.h"
#include "ui/NSDiffableDataSourceSnapshot.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

constexpr size_t chunk = ChunkedList<int>::chunkSize;

ChunkedList<int> counting(size_t count)
{
    std::vector<int> values(count);
    std::iota(values.begin(), values.end(), 0);
    return ChunkedList<int>(values);
}

} // namespace

TEST(ChunkedList, ACopySharesChunksUntilOneSideChangesAnElement)
{
    const ChunkedList<int> original = counting(3 * chunk + 5);
    ChunkedList<int> copy = original;
    for (size_t c = 0; c < 4; ++c)
        EXPECT_TRUE(copy.sharesChunk(original, c)) << c;

    copy[chunk + 1] = -1;

    EXPECT_EQ(original[chunk + 1], int(chunk + 1));
    EXPECT_EQ(copy[chunk + 1], -1);
    EXPECT_FALSE(copy.sharesChunk(original, 1));
    EXPECT_TRUE(copy.sharesChunk(original, 0));
    EXPECT_TRUE(copy.sharesChunk(original, 2));
}

TEST(ChunkedList, EditsAcrossChunksKeepTheOrderOfAVector)
{
    std::mt19937 random(7);
    std::vector<int> expected;
    ChunkedList<int> list;
    ChunkedList<int> earlier;
    for (int step = 0; step < 3000; ++step) {
        const size_t size = expected.size();
        const int op = int(random() % 5);
        if (op <= 1 || size == 0) {
            list.push_back(step);
            expected.push_back(step);
        } else if (op == 2) {
            const size_t at = random() % (size + 1);
            list.insert(list.begin() + long(at), step);
            expected.insert(expected.begin() + long(at), step);
        } else if (op == 3) {
            const size_t at = random() % size;
            list.erase(list.begin() + long(at));
            expected.erase(expected.begin() + long(at));
        } else {
            const size_t at = random() % size;
            list[at] = -step;
            expected[at] = -step;
        }
        if (step % 500 == 0)
            earlier = list; // copies that share chunks must not see later edits
    }
    EXPECT_EQ(list.toVector(), expected);
    EXPECT_TRUE(list == expected);
    list.resize(10);
    expected.resize(10);
    EXPECT_EQ(list.toVector(), expected);
    EXPECT_NE(earlier.size(), 0u);
}

// The difference of two lists that share chunks matches the one found item by item.
TEST(ChunkedList, DifferenceOfSharedListsMatchesItemByItem)
{
    const ChunkedList<int> base = counting(5 * chunk + 17);
    struct Case {
        const char* name;
        std::function<void(ChunkedList<int>&)> change;
    };
    const std::vector<Case> cases {
        { "unchanged", [](ChunkedList<int>&) { } },
        { "one changed", [](ChunkedList<int>& list) { list[2 * chunk + 3] = -1; } },
        { "last changed", [](ChunkedList<int>& list) { list[list.size() - 1] = -1; } },
        { "first removed", [](ChunkedList<int>& list) { list.erase(list.begin()); } },
        { "appended", [](ChunkedList<int>& list) { list.push_back(-1); } },
        { "inserted in the middle", [](ChunkedList<int>& list) { list.insert(list.begin() + 300, -1); } },
    };
    for (const Case& c : cases) {
        ChunkedList<int> changed = base;
        c.change(changed);
        const auto found = diffableDifference(base, changed);
        const auto expected = diffableDifference(base.toVector(), changed.toVector());
        EXPECT_EQ(found, expected) << c.name;
        for (size_t row = 0; row < changed.size(); ++row) {
            if (found[row] >= 0)
                EXPECT_EQ(base[size_t(found[row])], changed[row]) << c.name << " row " << row;
        }
    }
}
