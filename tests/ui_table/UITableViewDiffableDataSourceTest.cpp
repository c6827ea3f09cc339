/*
 * Hands item lists to a table through a diffable data source and checks which rows are configured
 * again, which cells stay with their items and where the selection goes. Each call of apply()
 * empties the record of provided rows before it applies a one-section snapshot, so the record
 * afterwards tells what that one change cost. The parameterised test applies a "before" and an
 * "after" list and compares cell pointers across the two. The fixture owns the data source and
 * releases it ahead of the table fixture's own tear-down.
 */
#include "TableFixture.h"

#include "ui/UITableViewDiffableDataSource.h"

#include <map>
#include <set>

namespace {

using DataSource = UITableViewDiffableDataSource<int, QString>;
using Snapshot = DataSource::Snapshot;

// The section is appended first because the items are added without naming one; expectRowsShow()
// then looks for them in section 0.
Snapshot snapshotOf(const std::vector<QString>& items)
{
    Snapshot snapshot;
    snapshot.appendSections({ 0 });
    snapshot.appendItems(items);
    return snapshot;
}

// Equal arguments give equal strings on every call, so lists built separately still hold the same
// items. numbered(3) is thus the start of numbered(4), and going from one to the other is a plain
// append.
std::vector<QString> numbered(int count, const QString& prefix = QStringLiteral("item"))
{
    std::vector<QString> items;
    for (int i = 0; i < count; ++i)
        items.push_back(QStringLiteral("%1 %2").arg(prefix).arg(i));
    return items;
}

class DiffableFixture : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        // The provider captures the fixture and writes to its members, so it may run only while
        // the fixture exists.
        dataSource = std::make_shared<DataSource>(table,
            [this](UITableView* tableView, const NSIndexPath& indexPath, const QString& item) {
                // Noted on every call, before a cell is fetched, so a row that is asked for twice
                // appears twice.
                provided.push_back(indexPath.row);
                auto cell = std::dynamic_pointer_cast<WordCell>(
                    tableView->dequeueReusableCellWithIdentifier(
                        QStringLiteral("Word"), indexPath));
                cell->label->setText(item);
                return cell;
            });
    }

    void TearDown() override
    {
        dataSource.reset();
        TableFixture::TearDown();
    }

    void apply(const std::vector<QString>& items)
    {
        provided.clear();
        dataSource->applySnapshot(snapshotOf(items), false);
    }

    // The raw pointers serve to compare identity and keep no cell alive. Keys are row numbers
    // without their section, which is enough for the one-section snapshots of apply().
    std::map<long, UITableViewCell*> cellsByRow() const
    {
        std::map<long, UITableViewCell*> cells;
        for (const NSIndexPath& path : table->indexPathsForVisibleRows())
            cells[path.row] = table->cellForRowAtIndexPath(path).get();
        return cells;
    }

    // Every row on screen shows its own item, and every item in view has a row.
    void expectRowsShow(const std::vector<QString>& items)
    {
        // Ten rows fit in the view: 1000 items show 10 rows, 3 items show 3. The loop counts from
        // row 0, so the table must be scrolled to the top.
        const long shown = std::min<long>(long(items.size()), 10);
        ASSERT_EQ(table->numberOfRowsInSection(0), long(items.size()));
        ASSERT_EQ(visibleRows().size(), size_t(shown));
        for (long row = 0; row < shown; ++row)
            EXPECT_EQ(textOf(table->cellForRowAtIndexPath({ 0, row })), items[size_t(row)]) << row;
    }

    std::shared_ptr<DataSource> dataSource;
    std::vector<long> provided;
};

TEST_F(DiffableFixture, becomesTheTablesDataSourceAndConfiguresOnlyVisibleRows)
{
    EXPECT_EQ(table->dataSource(), dataSource.get());
    apply(numbered(1000));
    // Comparing the whole vector also pins the order and shows that no row was asked for twice.
    EXPECT_EQ(provided, (std::vector<long> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    expectRowsShow(numbered(1000));
}

struct ApplyCase {
    // Becomes part of the generated test's name, so it must be unique among the cases and hold no
    // spaces or punctuation.
    const char* name;
    std::vector<QString> before;
    std::vector<QString> after;
    // Rows of the new snapshot that the cell provider must be asked for; no others.
    std::set<long> configured;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const ApplyCase& change, std::ostream* out)
{
    *out << change.name;
}

class ApplyTest : public DiffableFixture, public ::testing::WithParamInterface<ApplyCase> { };

// Rows not configured again keep the very cell that showed their item before.
TEST_P(ApplyTest, onlyChangedOrNewlyVisibleRowsAreConfiguredAndKeptRowsKeepTheirCell)
{
    const ApplyCase& change = GetParam();
    apply(change.before);
    // One item can stand in several rows, so each item maps to a list of cells. It has to be
    // filled before the second apply(), which may move the cells to other rows.
    std::map<QString, std::vector<UITableViewCell*>> cellsOfItem;
    for (const auto& [row, cell] : cellsByRow())
        cellsOfItem[change.before[size_t(row)]].push_back(cell);

    apply(change.after);
    EXPECT_EQ(std::set<long>(provided.begin(), provided.end()), change.configured);
    // The set above drops repeats: rows 4, 4 and 5 would pass there as { 4, 5 }, but their count
    // of 3 fails here.
    EXPECT_EQ(provided.size(), change.configured.size()) << "a row configured twice";
    expectRowsShow(change.after);
    for (const auto& [row, cell] : cellsByRow()) {
        if (change.configured.count(row))
            continue;
        // For a repeated item any of its former cells will do, since equal items cannot be told
        // apart.
        const auto& before = cellsOfItem[change.after[size_t(row)]];
        EXPECT_NE(std::find(before.begin(), before.end(), cell), before.end()) << "row " << row;
    }
}

std::vector<QString> with(std::vector<QString> items, size_t at, const QString& item)
{
    items[at] = item;
    return items;
}

// The list is taken by value, so the caller's stays as it was. A position equal to the size
// appends, as in the "appendedBelowView" case.
std::vector<QString> inserted(std::vector<QString> items, size_t at, const QString& item)
{
    items.insert(items.begin() + long(at), item);
    return items;
}

std::vector<QString> reversedOf(std::vector<QString> items)
{
    std::reverse(items.begin(), items.end());
    return items;
}

std::vector<QString> removed(std::vector<QString> items, size_t at)
{
    items.erase(items.begin() + long(at));
    return items;
}

// With ten rows in view, removing item 0 moves items 1 to 9 up with their cells, and only item 10
// is new, at row 9. Inserting at the top configures row 0 alone, while item 9 leaves the view. In
// "repeatedItems" the old rows give three cells for "a" and one for "b"; the new list wants "a" at
// 0, 2, 3 and 4 and "b" at 1 and 5, so the fourth "a" and the second "b" need configuring.
INSTANTIATE_TEST_SUITE_P(Changes, ApplyTest,
    ::testing::Values(ApplyCase { "unchanged", numbered(100), numbered(100), {} },
        ApplyCase {
            "oneVisibleItemChanged", numbered(100), with(numbered(100), 4, "changed"), { 4 } },
        ApplyCase { "changeOutOfView", numbered(100), with(numbered(100), 60, "changed"), {} },
        ApplyCase { "insertedAtTop", numbered(100), inserted(numbered(100), 0, "new"), { 0 } },
        ApplyCase { "removedAtTop", numbered(100), removed(numbered(100), 0), { 9 } },
        ApplyCase { "appendedBelowView", numbered(100), inserted(numbered(100), 100, "new"), {} },
        ApplyCase { "appendedInView", numbered(3), numbered(4), { 3 } },
        ApplyCase { "swapped", { "a", "b", "c" }, { "c", "b", "a" }, {} },
        ApplyCase { "reversed", numbered(10), reversedOf(numbered(10)), {} },
        ApplyCase { "allReplaced", numbered(5), numbered(5, "other"), { 0, 1, 2, 3, 4 } },
        ApplyCase { "emptied", numbered(5), {}, {} },
        ApplyCase { "filledFromEmpty", {}, numbered(2), { 0, 1 } },
        ApplyCase {
            "repeatedItems", { "a", "a", "b", "a" }, { "a", "b", "a", "a", "a", "b" }, { 4, 5 } },
        ApplyCase { "allTheSame", { "x", "x", "x" }, { "x", "x" }, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiffableFixture, selectionFollowsItsItemAndEndsWithIt)
{
    apply(numbered(20));
    table->selectRowAtIndexPath(NSIndexPath { 0, 5 }, false, UITableViewScrollPosition::None);

    // One row inserted above moves the selected item from row 5 to row 6, and the selection has to
    // move with it.
    apply(inserted(numbered(20), 0, "new"));
    ASSERT_EQ(table->indexPathForSelectedRow(), (NSIndexPath { 0, 6 }));
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, 6 })->isSelected());
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 5 })->isSelected());

    apply(numbered(20));
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath { 0, 5 }));

    // The selected item is gone or changed: its row no longer exists, and no other row takes
    // the selection over.
    apply(removed(numbered(20), 5));
    EXPECT_FALSE(table->indexPathForSelectedRow());
    for (const auto& cell : table->visibleCells())
        EXPECT_FALSE(cell->isSelected());
    apply(numbered(20));
    table->selectRowAtIndexPath(NSIndexPath { 0, 5 }, false, UITableViewScrollPosition::None);
    // An item is its own identity, so an edited string counts as the old item leaving and another
    // arriving, though the row number stays 5.
    apply(with(numbered(20), 5, "edited"));
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST_F(DiffableFixture, answersItemsAndPathsAndNothingOutOfRange)
{
    Snapshot snapshot;
    snapshot.appendSections({ 0, 1 });
    snapshot.appendItems({ "a", "b" }, 0);
    snapshot.appendItems({ "c", "b" }, 1);
    dataSource->applySnapshot(snapshot, true);
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(dataSource->itemIdentifierForIndexPath({ 1, 0 }), QStringLiteral("c"));
    // "b" stands in both sections; the lookup answers with the first place in section order, not {
    // 1, 1 }.
    EXPECT_EQ(dataSource->indexPathForItemIdentifier("b"), (NSIndexPath { 0, 1 }));
    EXPECT_EQ(dataSource->indexPathForItemIdentifier("c"), (NSIndexPath { 1, 0 }));
    EXPECT_EQ(dataSource->indexPathForItemIdentifier("z"), std::nullopt);
    // One row past the end of section 0, one section past the last, and a negative value for each
    // part.
    for (const NSIndexPath stale : { NSIndexPath { 0, 2 }, NSIndexPath { 2, 0 },
             NSIndexPath { -1, 0 }, NSIndexPath { 0, -1 } }) {
        EXPECT_EQ(dataSource->itemIdentifierForIndexPath(stale), std::nullopt);
        EXPECT_EQ(dataSource->cellForRowAtIndexPath(table.get(), stale), nullptr);
    }
    EXPECT_EQ(
        dataSource->snapshot().itemIdentifiers(), (std::vector<QString> { "a", "b", "c", "b" }));
    EXPECT_EQ(textOf(table->cellForRowAtIndexPath({ 1, 1 })), QStringLiteral("b"));
}

TEST_F(DiffableFixture, releasedDataSourceLeavesTheTableEmptyNotDangling)
{
    apply(numbered(5));
    // The fixture's pointer is the last owner, so the data source dies here while the table lives
    // on. The second reset in TearDown() then finds it null and does nothing.
    dataSource.reset();
    EXPECT_EQ(table->dataSource(), nullptr);
    EXPECT_EQ(table->numberOfSections(), 0);
    EXPECT_TRUE(table->visibleCells().empty());
}

} // namespace
