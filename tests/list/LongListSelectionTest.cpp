/*
 * Fills the shared store with 3000 entries, opens the window of storyboard "Main" on it and drives
 * the list through sequences of store changes. The test body applies a case's changes one after
 * another, each to the result of the one before. After each change the list's answers are compared
 * with firstEqual and lastEqual, plain walks over the store that serve as the reference. The store
 * outlives the test, so SetUp fills it afresh and TearDown empties it.
 */
#include "ListTestSupport.h"

#include "editor/EntryTableViewController.h"
#include "list/MainTableViewController.h"
#include "model/DataService.h"
#include "resources/Scenes.h"
#include "split/RootSplitViewController.h"
#include "ui/UIStoryboard.h"
#include "ui/UITableView.h"
#include "ui/UIWindow.h"

#include <QMainWindow>

#include <functional>

// A list long enough to span many chunks of the store, whose editor's entry has twins (other
// ids, equal values) far apart: after every kind of store change the list selects the last row
// equal to the editor's entry, and the current entry is the first, as a walk over every row
// finds them.
namespace {

constexpr int storeSize = 3000;
// The rows that start as twins of row 0, the entry the editor shows.
constexpr long firstTwin = 700;
constexpr long lastTwin = 2900;

Entry entryAt(int i)
{
    // One minute between dates keeps rows with different numbers unequal, so only twins made on
    // purpose compare equal. Entry 0 is dated 5 March 2024, 09:00 UTC.
    return Entry { QStringLiteral("entry-%1").arg(i),
        NSDate::dateWithTimeIntervalSince1970(1709629200 + 60.0 * i), std::nullopt, {}, false };
}

Entry twinOf(const Entry& entry, const QString& id)
{
    Entry twin = entry;
    twin.id = id;
    return twin;
}

std::optional<long> firstEqual(const ChunkedList<Entry>& entries, const Entry& entry)
{
    for (size_t row = 0; row < entries.size(); ++row)
        if (entries[row] == entry)
            return long(row);
    return std::nullopt;
}

std::optional<long> lastEqual(const ChunkedList<Entry>& entries, const Entry& entry)
{
    // Tests row before lowering it, so row 0 is still visited and an empty list ends at once
    // without the unsigned index being used.
    for (size_t row = entries.size(); row-- > 0;)
        if (entries[row] == entry)
            return long(row);
    return std::nullopt;
}

DataService& store()
{
    return DataService::shared();
}

// The caller below passes the result straight to removeEntryAt, so the id must be present.
qsizetype rowWithID(const QString& id)
{
    const auto& entries = store().entries;
    for (size_t row = 0; row < entries.size(); ++row)
        if (entries[row].id == id)
            return qsizetype(row);
    return -1;
}

// Changes the store as the application's callers do: each change posts what it posts.
struct StoreChange {
    const char* name;
    std::function<void()> change;
};

struct SelectionCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<StoreChange> changes;
};

void PrintTo(const SelectionCase& selectionCase, std::ostream* out)
{
    *out << selectionCase.name;
}

void postAfter(const std::function<void(ChunkedList<Entry>&)>& edit)
{
    // The edit goes straight into the shared list, so one post follows however many rows it
    // touched: 600 insertions, one post.
    edit(store().entries);
    DataService::postEntriesUpdated();
}

const Entry& shownEntry()
{
    static const Entry shown = entryAt(0);
    return shown;
}

// In the first case the twins at 700 and 2900 move to 699 and 2899 when row 0 goes, then to 699
// and 2898 when row 1500 goes. That makes lastTwin - 1, or 2899, the row just after the last twin.
const std::vector<SelectionCase> selectionCases {
    { "removalsBeforeAndBetweenTheTwins",
        { { "first row", [] { store().removeEntryAt(0); } },
            { "a row between the twins", [] { store().removeEntryAt(1500); } },
            { "the row after the last twin", [] { store().removeEntryAt(lastTwin - 1); } } } },
    { "insertionsSplitTheChunks",
        { { "many rows at the front",
              [] {
                  // Each insertion lands at row 1, so the shown entry stays first and the twins
                  // move from 700 and 2900 to 1300 and 3500. Numbers from storeSize up give dates
                  // no other row has.
                  postAfter([](ChunkedList<Entry>& entries) {
                      for (int i = 0; i < 600; ++i)
                          entries.insert(entries.begin() + 1, entryAt(storeSize + i));
                  });
              } },
            { "a row beside the last twin",
                [] {
                    // Inserting at the last twin's own row pushes it down by one, from 3500 to
                    // 3501.
                    postAfter([](ChunkedList<Entry>& entries) {
                        entries.insert(
                            entries.begin() + long(lastEqual(entries, shownEntry()).value()),
                            entryAt(storeSize + 1000));
                    });
                } } } },
    { "removalsJoinTheChunks",
        { { "a long run before the last twin",
            [] {
                // Erases rows 1000 to 2699, the end being exclusive: 1300 rows remain and the last
                // twin moves from 2900 to 1200.
                postAfter([](ChunkedList<Entry>& entries) {
                    entries.erase(entries.begin() + 1000, entries.begin() + 2700);
                });
            } } } },
    { "aLaterRowBecomesATwin",
        { { "a row after the last twin takes the shown values",
            [] { store().update(twinOf(shownEntry(), QStringLiteral("entry-2950"))); } } } },
    { "theLastTwinChangesThenGoes",
        { { "the last twin becomes a favourite",
              [] {
                  // The flag makes this row unequal to the shown entry, so row 700 becomes the
                  // last match; once twin-first goes too, only row 0 matches.
                  Entry changed = twinOf(shownEntry(), QStringLiteral("twin-last"));
                  changed.isFavorite = true;
                  store().update(changed);
              } },
            { "the other twin goes",
                [] { store().removeEntryAt(rowWithID(QStringLiteral("twin-first"))); } } } },
    { "aTwinWhoseDateIsNegativeZero",
        { { "a row at -0",
              [] {
                  postAfter([](ChunkedList<Entry>& entries) {
                      entries[1200] = twinOf(shownEntry(), QStringLiteral("zero"));
                      // As doubles -0.0 and 0.0 are equal though their bits differ. This row
                      // matches nothing shown until the next step dates the shown entry 0.0; then
                      // rows 0 and 1200 are the first and last match.
                      entries[1200].dateCreated = NSDate { -0.0 };
                  });
              } },
            { "the shown entry moves to 0",
                [] {
                    Entry moved = shownEntry();
                    moved.dateCreated = NSDate { 0.0 };
                    store().update(moved);
                } } } },
    { "theWholeStoreIsReplaced",
        { { "every entry anew",
            [] {
                postAfter([](ChunkedList<Entry>& entries) {
                    // The new list repeats every row and ends with one more twin, so the last
                    // match moves from 2900 to 3000.
                    ChunkedList<Entry> fresh;
                    for (size_t row = 0; row < entries.size(); ++row)
                        fresh.push_back(entries[row]);
                    fresh.push_back(twinOf(shownEntry(), QStringLiteral("appended")));
                    entries = fresh;
                });
            } } } },
};

class LongListSelectionTest : public WindowTest,
                              public ::testing::WithParamInterface<SelectionCase> {
protected:
    void SetUp() override
    {
        registerResources();
        auto& entries = store().entries;
        entries.clear();
        for (int i = 0; i < storeSize; ++i)
            entries.push_back(entryAt(i));
        entries[firstTwin] = twinOf(entries[0], QStringLiteral("twin-first"));
        entries[lastTwin] = twinOf(entries[0], QStringLiteral("twin-last"));
        root = std::dynamic_pointer_cast<RootSplitViewController>(
            UIStoryboard::storyboardWithName(QStringLiteral("Main"))
                ->instantiateInitialViewController());
        ASSERT_TRUE(root);
        window = std::make_shared<UIWindow>();
        window->setRootViewController(root);
        window->mainWindow()->resize(900, 600);
        window->makeKeyAndVisible();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->mainWindow()));
    }

    void TearDown() override
    {
        // SetUp can stop at a failed assertion before the window exists.
        if (window)
            window->close();
        window.reset();
        root.reset();
        store().entries.clear();
        WindowTest::TearDown();
    }

    std::optional<long> selectedRow() const
    {
        const auto path = root->primaryListController()->tableView()->indexPathForSelectedRow();
        return path ? std::optional<long>(path->row) : std::nullopt;
    }

    std::shared_ptr<RootSplitViewController> root;
    std::shared_ptr<UIWindow> window;
};

TEST_P(LongListSelectionTest, selectsTheLastEqualRowAndStepsFromTheFirst)
{
    const auto list = root->primaryListController();
    const auto editor = root->secondaryEditorController();
    ASSERT_EQ(editor->entry(), shownEntry());
    ASSERT_EQ(selectedRow(), lastTwin);
    ASSERT_EQ(list->currentEntryIndex(), 0);

    for (const StoreChange& step : GetParam().changes) {
        step.change();
        // Read afresh after each change, because an update can change the entry the editor shows.
        const Entry& shown = *editor->entry();
        const auto& entries = store().entries;
        ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), long(entries.size())) << step.name;
        if (const auto last = lastEqual(entries, shown)) {
            EXPECT_EQ(selectedRow(), last) << step.name;
        }
        EXPECT_EQ(list->currentEntryIndex(), firstEqual(entries, shown)) << step.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, LongListSelectionTest, ::testing::ValuesIn(selectionCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
