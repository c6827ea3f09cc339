/*
 * Times how long a table's diffable data source takes to apply a snapshot that differs from the
 * shown list by one entry. makeEntries builds the entries, snapshotOf copies them into a snapshot
 * with one section, and ShownList puts a real table on screen, so an apply also pays for the
 * visible rows. Each benchmark applies the full list once before its loop, so the timed applies
 * are differences against a filled table and not the first fill.
 */
#include "OffscreenBenchmark.h"

#include "model/Entry.h"

#include "ui/UILabel.h"
#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"
#include "ui/UITableViewDiffableDataSource.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using DataSource = UITableViewDiffableDataSource<int, Entry>;
using Snapshot = DataSource::Snapshot;

// Entries a minute apart, each with text of its own.
std::vector<Entry> makeEntries(int64_t count)
{
    std::vector<Entry> entries;
    entries.reserve(size_t(count));
    for (int64_t i = 0; i < count; ++i) {
        Entry entry = Entry::newEntry();
        entry.dateCreated = NSDate { 700000000.0 + double(i) * 60 };
        entry.log = QStringLiteral("Entry %1: a day like another").arg(i);
        entries.push_back(std::move(entry));
    }
    return entries;
}

Snapshot snapshotOf(const std::vector<Entry>& entries)
{
    // The items go in as a copy, so the caller can change its own list for the next snapshot while
    // this one keeps the old values.
    Snapshot snapshot;
    snapshot.appendSections({ 0 });
    snapshot.appendItems(std::vector<Entry>(entries));
    return snapshot;
}

// A shown list as tall as a window, whose rows show each entry's text.
class ShownList {
public:
    ShownList()
        : table(std::make_shared<UITableView>())
    {
        table->registerCellFactory(QStringLiteral("Row"), [] {
            auto cell = std::make_shared<UITableViewCell>(QStringLiteral("Row"));
            // The cell provider below casts the content view's first subview to UILabel, so
            // nothing may be added ahead of this one.
            cell->contentView()->addSubview(std::make_shared<UILabel>());
            cell->awakeFromNib();
            return cell;
        });
        // The provider captures this, so a ShownList has to stay where it was built.
        dataSource = std::make_shared<DataSource>(table,
            [this](UITableView* tableView, const NSIndexPath& indexPath, const Entry& entry) {
                ++configured;
                auto cell = tableView->dequeueReusableCellWithIdentifier(
                    QStringLiteral("Row"), indexPath);
                static_cast<UILabel*>(cell->contentView()->subviews().front().get())
                    ->setText(entry.log.value_or(NSString()));
                return cell;
            });
        table->widget()->resize(280, 800);
        table->widget()->show();
        QApplication::processEvents();
    }

    std::shared_ptr<UITableView> table;
    std::shared_ptr<DataSource> dataSource;
    int64_t configured = 0;
};

// The list's refresh after an edit: the same entries but one, whose row is on screen.
void BM_ApplyOneChangedEntry(benchmark::State& state)
{
    ShownList list;
    std::vector<Entry> entries = makeEntries(state.range(0));
    list.dataSource->applySnapshot(snapshotOf(entries), false);
    list.table->selectRowAtIndexPath(NSIndexPath { 0, 5 }, false, UITableViewScrollPosition::None);
    // The first fill configured the visible rows; the count starts over to cover only the loop's
    // applies.
    list.configured = 0;

    for (auto _ : state) {
        state.PauseTiming();
        entries[3].isFavorite = !entries[3].isFavorite;
        Snapshot snapshot = snapshotOf(entries);
        state.ResumeTiming();
        list.dataSource->applySnapshot(std::move(snapshot), false);
    }

    // One flipped entry should cost one configured cell: 500 iterations must leave the count at
    // 500. More would mean that untouched rows were redone, fewer that the change never reached
    // its row.
    if (list.configured != state.iterations())
        state.SkipWithError("the changed row was not configured exactly once per apply");
    state.counters["rows"] = double(entries.size());
    state.counters["configured/apply"] = double(list.configured) / double(state.iterations());
}

// The whole of a store update as the list sees it: snapshot rebuilt from the store's entries,
// then applied, with one entry changed in the middle (off screen).
void BM_RebuildAndApplySnapshot(benchmark::State& state)
{
    ShownList list;
    std::vector<Entry> entries = makeEntries(state.range(0));
    list.dataSource->applySnapshot(snapshotOf(entries), false);
    const size_t middle = entries.size() / 2;

    for (auto _ : state) {
        // Nothing is paused here, so the time includes copying the entries into the snapshot,
        // unlike in the other two benchmarks.
        entries[middle].isFavorite = !entries[middle].isFavorite;
        list.dataSource->applySnapshot(snapshotOf(entries), false);
    }
    state.counters["rows"] = double(entries.size());
}

// The first entry deleted: every row moves up by one, so no row matches by position.
void BM_ApplyFirstEntryRemoved(benchmark::State& state)
{
    ShownList list;
    const std::vector<Entry> entries = makeEntries(state.range(0));
    const std::vector<Entry> rest(entries.begin() + 1, entries.end());

    bool full = true;
    list.dataSource->applySnapshot(snapshotOf(entries), false);
    for (auto _ : state) {
        state.PauseTiming();
        // The applies alternate: the first drops the first entry, the next puts it back, so 10,000
        // entries go to 9,999, then 10,000, then 9,999 again.
        full = !full;
        Snapshot snapshot = snapshotOf(full ? entries : rest);
        state.ResumeTiming();
        list.dataSource->applySnapshot(std::move(snapshot), false);
    }
    state.counters["rows"] = double(entries.size());
}

} // namespace

BENCHMARK(BM_ApplyOneChangedEntry)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildAndApplySnapshot)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyFirstEntryRemoved)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
