#include "foundation/ChunkedList.h"
#include "ui/NSDiffableDataSourceSnapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <ostream>
#include <random>

namespace {

constexpr size_t chunk = ChunkedList<int>::chunkSize;

ChunkedList<int> counting(size_t count)
{
    std::vector<int> values(count);
    std::iota(values.begin(), values.end(), 0);
    return ChunkedList<int>(values);
}

// How many chunks of the copy the original holds too.
size_t sharedChunks(const ChunkedList<int>& copy, const ChunkedList<int>& original)
{
    size_t shared = 0;
    for (size_t c = 0; c < copy.chunkCount(); ++c)
        for (size_t o = 0; o < original.chunkCount(); ++o)
            shared += copy.sameChunk(c, original, o);
    return shared;
}

struct LocalEdit {
    const char* name;
    std::function<void(ChunkedList<int>&)> edit;
    size_t position; // where the edit happens, for the diff's expectations
    int sizeChange;
};

void PrintTo(const LocalEdit& edit, std::ostream* out)
{
    *out << edit.name;
}

const size_t baseSize = 8 * chunk + 17;

const LocalEdit localEdits[] = {
    { "eraseFirst", [](ChunkedList<int>& list) { list.erase(list.begin()); }, 0, -1 },
    { "eraseMiddle", [](ChunkedList<int>& list) { list.erase(list.begin() + long(baseSize / 2)); },
        baseSize / 2, -1 },
    { "eraseLast", [](ChunkedList<int>& list) { list.pop_back(); }, baseSize - 1, -1 },
    { "insertFirst", [](ChunkedList<int>& list) { list.insert(list.begin(), -1); }, 0, 1 },
    { "insertMiddle",
        [](ChunkedList<int>& list) { list.insert(list.begin() + long(baseSize / 2), -1); },
        baseSize / 2, 1 },
    { "insertAtAChunkStart",
        [](ChunkedList<int>& list) { list.insert(list.begin() + long(3 * chunk), -1); }, 3 * chunk,
        1 },
};

class ChunkedListLocalEdit : public ::testing::TestWithParam<LocalEdit> { };

} // namespace

// Inserting or erasing one element copies at most the chunk that held it and splits it in two:
// every other chunk stays shared with a copy made before, and neither list sees the other's edit.
TEST_P(ChunkedListLocalEdit, KeepsEveryOtherChunkShared)
{
    const ChunkedList<int> original = counting(baseSize);
    ChunkedList<int> edited = original;

    GetParam().edit(edited);

    EXPECT_GE(sharedChunks(edited, original), original.chunkCount() - 1);
    std::vector<int> expected = counting(baseSize).toVector();
    EXPECT_EQ(original.toVector(), expected);
    const auto at = expected.begin() + long(GetParam().position);
    if (GetParam().sizeChange > 0)
        expected.insert(at, -1);
    else
        expected.erase(at);
    EXPECT_EQ(edited.toVector(), expected);
}

// Inserting and erasing here and there keeps the chunks few: a small chunk joins a neighbour.
TEST(ChunkedList, InsertingAndErasingKeepsTheChunksFew)
{
    std::mt19937 random(11);
    ChunkedList<int> list = counting(4 * chunk);
    std::vector<int> expected = list.toVector();
    for (int step = 0; step < 20000; ++step) {
        const size_t at = random() % expected.size();
        if (random() % 2) {
            list.insert(list.begin() + long(at), step);
            expected.insert(expected.begin() + long(at), step);
        } else {
            list.erase(list.begin() + long(at));
            expected.erase(expected.begin() + long(at));
        }
        if (expected.size() < chunk) {
            list.push_back(-step);
            expected.push_back(-step);
        }
        ASSERT_LE(list.chunkCount(), list.size() / (chunk / 4) + 1) << "step " << step;
    }
    EXPECT_EQ(list.toVector(), expected);
}

// An item that counts how often it is compared.
struct Counted {
    int value = 0;
    static inline int comparisons = 0;
    friend bool operator==(const Counted& lhs, const Counted& rhs)
    {
        ++comparisons;
        return lhs.value == rhs.value;
    }
};

template <> struct std::hash<Counted> {
    size_t operator()(const Counted& item) const { return std::hash<int>()(item.value); }
};

// After an erase at the front the lists share every chunk but the first, though at other
// positions: the difference compares the items of that one chunk only.
TEST(ChunkedList, DifferenceSkipsChunksSharedAtOtherPositions)
{
    std::vector<Counted> values(100 * chunk);
    for (size_t i = 0; i < values.size(); ++i)
        values[i].value = int(i);
    const ChunkedList<Counted> original(values);
    ChunkedList<Counted> edited = original;
    edited.erase(edited.begin() + 1);

    Counted::comparisons = 0;
    const auto newToOld = diffableDifference(original, edited);

    EXPECT_LE(Counted::comparisons, int(2 * chunk));
    EXPECT_EQ(newToOld[0], 0);
    EXPECT_EQ(newToOld[1], 2);
    EXPECT_EQ(newToOld.back(), long(original.size() - 1));
}

// After a local edit the difference matches every untouched item to its old position, shared
// chunks and all, and leaves only the inserted item unmatched.
TEST_P(ChunkedListLocalEdit, DifferenceMatchesEveryUntouchedItem)
{
    const ChunkedList<int> original = counting(baseSize);
    ChunkedList<int> edited = original;
    GetParam().edit(edited);

    const auto newToOld = diffableDifference(original, edited);

    ASSERT_EQ(newToOld.size(), edited.size());
    const size_t at = GetParam().position;
    for (size_t row = 0; row < edited.size(); ++row) {
        long expected = long(row);
        if (row >= at)
            expected = long(row) - GetParam().sizeChange;
        if (GetParam().sizeChange > 0 && row == at)
            expected = -1;
        EXPECT_EQ(newToOld[row], expected) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, ChunkedListLocalEdit, ::testing::ValuesIn(localEdits),
    [](const auto& info) { return std::string(info.param.name); });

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
        { "unchanged", [](ChunkedList<int>&) {} },
        { "one changed", [](ChunkedList<int>& list) { list[2 * chunk + 3] = -1; } },
        { "last changed", [](ChunkedList<int>& list) { list[list.size() - 1] = -1; } },
        { "first removed", [](ChunkedList<int>& list) { list.erase(list.begin()); } },
        { "appended", [](ChunkedList<int>& list) { list.push_back(-1); } },
        { "inserted in the middle",
            [](ChunkedList<int>& list) { list.insert(list.begin() + 300, -1); } },
        { "removed in the middle", [](ChunkedList<int>& list) { list.erase(list.begin() + 500); } },
        { "a run reversed",
            [](ChunkedList<int>& list) {
                for (size_t i = 0; i < 5; ++i) {
                    const int first = list[400 + i];
                    list[400 + i] = list[409 - i];
                    list[409 - i] = first;
                }
            } },
    };
    for (const Case& c : cases) {
        ChunkedList<int> changed = base;
        c.change(changed);
        const auto found = diffableDifference(base, changed);
        const auto expected = diffableDifference(base.toVector(), changed.toVector());
        EXPECT_EQ(found, expected) << c.name;
        // Each old position leads to the new one that leads back to it, or to none.
        std::vector<long> oldToNew(base.size(), -1);
        for (size_t row = 0; row < changed.size(); ++row) {
            if (found[row] >= 0) {
                EXPECT_EQ(base[size_t(found[row])], changed[row]) << c.name << " row " << row;
                oldToNew[size_t(found[row])] = long(row);
            }
        }
        const auto difference = DiffableDifference::between(base, changed);
        for (size_t old = 0; old <= base.size(); ++old) {
            EXPECT_EQ(difference.newPosition(old), old < base.size() ? oldToNew[old] : -1)
                << c.name << " old row " << old;
        }
    }
}
