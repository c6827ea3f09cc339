#pragma once

#include "NSDiffableDataSourceSnapshot.h"
#include "UITableView.h"
#include "foundation/NSObject.h"

#include <functional>
#include <optional>

// Feeds a table from snapshots. Applying a snapshot compares it with the current one and
// tells the table which rows moved, so only rows whose item changed or that newly come into
// view are configured again by the cell provider.
template <class Section, class Item>
class UITableViewDiffableDataSource : public NSObject, public UITableViewDataSource {
public:
    using Snapshot = NSDiffableDataSourceSnapshot<Section, Item>;
    using CellProvider = std::function<std::shared_ptr<UITableViewCell>(
        UITableView* tableView, const NSIndexPath& indexPath, const Item& item)>;

    // Becomes the table's data source.
    UITableViewDiffableDataSource(
        const std::shared_ptr<UITableView>& tableView, CellProvider cellProvider)
        : m_tableView(tableView)
        , m_cellProvider(std::move(cellProvider))
    {
        if (tableView)
            tableView->setDataSource(this);
    }

    ~UITableViewDiffableDataSource() override
    {
        if (auto table = m_tableView.lock(); table && table->dataSource() == this)
            table->setDataSource(nullptr);
    }

    // The animation flag is accepted for the platform's sake; rows change at once.
    void applySnapshot(Snapshot snapshot, bool animatingDifferences = true)
    {
        static_cast<void>(animatingDifferences);
        const auto difference
            = DiffableDifference::between(m_snapshot.itemIdentifiers(), snapshot.itemIdentifiers());
        m_snapshot = std::move(snapshot);
        if (auto table = m_tableView.lock())
            table->reloadDataMovingRows(
                [&difference](long row) { return difference.newPosition(size_t(row)); });
    }

    const Snapshot& snapshot() const { return m_snapshot; }

    // None for a path outside the current snapshot.
    std::optional<Item> itemIdentifierForIndexPath(const NSIndexPath& indexPath) const
    {
        if (indexPath.section < 0 || indexPath.row < 0)
            return std::nullopt;
        const Item* item = m_snapshot.itemAt(size_t(indexPath.section), size_t(indexPath.row));
        return item ? std::optional<Item>(*item) : std::nullopt;
    }

    // The first row that shows an equal item.
    std::optional<NSIndexPath> indexPathForItemIdentifier(const Item& item) const
    {
        const auto& items = m_snapshot.itemIdentifiers();
        for (size_t index = 0; index < items.size(); ++index) {
            if (items[index] == item) {
                const size_t section = m_snapshot.sectionOfFlatIndex(index);
                return NSIndexPath { long(section),
                    long(index - m_snapshot.sectionStart(section)) };
            }
        }
        return std::nullopt;
    }

    long numberOfSectionsInTableView(UITableView*) override
    {
        return long(m_snapshot.numberOfSections());
    }
    long numberOfRowsInSection(UITableView*, long section) override
    {
        return section < 0 ? 0 : long(m_snapshot.numberOfItemsInSection(size_t(section)));
    }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override
    {
        // A copy: the provider may apply another snapshot while it runs.
        const std::optional<Item> item = itemIdentifierForIndexPath(indexPath);
        if (!item || !m_cellProvider)
            return nullptr;
        return m_cellProvider(tableView, indexPath, *item);
    }

private:
    std::weak_ptr<UITableView> m_tableView;
    CellProvider m_cellProvider;
    Snapshot m_snapshot;
};
