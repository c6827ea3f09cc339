#pragma once

#include "NSDiffableDataSourceSnapshot.h"
#include "UICollectionView.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Feeds a collection view from snapshots. Applying a snapshot compares it with the shown one
// in linear time; cells of items present in both keep their content, and the providers are
// asked only for the views of items that are new or come into view. Items are compared with
// == and hashed with std::hash, so a shared pointer stands for its object's identity. A
// snapshot may hold an item more than once; each occurrence is an item of its own.
template <class Section, class Item>
class UICollectionViewDiffableDataSource : public UICollectionViewDataSource {
public:
    using Snapshot = NSDiffableDataSourceSnapshot<Section, Item>;
    using CellProvider = std::function<std::shared_ptr<UICollectionViewCell>(
        UICollectionView*, const NSIndexPath&, const Item&)>;
    using SupplementaryViewProvider = std::function<std::shared_ptr<UICollectionReusableView>(
        UICollectionView*, const NSString& kind, const NSIndexPath&)>;

    // The caller makes it the collection view's data source, which holds it weakly.
    UICollectionViewDiffableDataSource(
        const std::shared_ptr<UICollectionView>& collectionView, CellProvider cellProvider)
        : m_collectionView(collectionView)
        , m_cellProvider(std::move(cellProvider))
    { }

    SupplementaryViewProvider supplementaryViewProvider;

    // Without animation here: the collection shows the new content at once either way.
    void applySnapshot(Snapshot snapshot, bool animatingDifferences)
    {
        (void)animatingDifferences;
        Snapshot previous = std::exchange(m_snapshot, std::move(snapshot));
        auto collectionView = m_collectionView.lock();
        if (!collectionView || collectionView->dataSource().get() != this)
            return;
        const std::vector<long> newSections = inverse(
            diffableDifference(previous.sectionIdentifiers(), m_snapshot.sectionIdentifiers()),
            previous.numberOfSections());
        const std::vector<long> newItems
            = inverse(diffableDifference(previous.itemIdentifiers(), m_snapshot.itemIdentifiers()),
                previous.numberOfItems());
        UICollectionViewUpdate update;
        update.newSection = [&](long section) -> std::optional<long> {
            if (section < 0 || size_t(section) >= newSections.size()
                || newSections[size_t(section)] < 0)
                return std::nullopt;
            return newSections[size_t(section)];
        };
        update.newIndexPath = [&](const NSIndexPath& path) -> std::optional<NSIndexPath> {
            const auto flat = previous.flatIndex(size_t(path.section), size_t(path.row));
            if (!flat || newItems[*flat] < 0)
                return std::nullopt;
            const size_t index = size_t(newItems[*flat]);
            const size_t section = m_snapshot.sectionOfFlatIndex(index);
            return NSIndexPath { long(section), long(index - m_snapshot.sectionStart(section)) };
        };
        collectionView->performUpdates(update);
    }

    Snapshot snapshot() const { return m_snapshot; }

    std::optional<Item> itemIdentifierForIndexPath(const NSIndexPath& indexPath) const
    {
        if (indexPath.section < 0 || indexPath.row < 0)
            return std::nullopt;
        const Item* item = m_snapshot.itemAt(size_t(indexPath.section), size_t(indexPath.row));
        return item ? std::optional<Item>(*item) : std::nullopt;
    }

    long numberOfSectionsInCollectionView(UICollectionView*) override
    {
        return long(m_snapshot.numberOfSections());
    }

    long numberOfItemsInSection(UICollectionView*, long section) override
    {
        return section < 0 ? 0 : long(m_snapshot.numberOfItemsInSection(size_t(section)));
    }

    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(
        UICollectionView* collectionView, const NSIndexPath& indexPath) override
    {
        const auto item = itemIdentifierForIndexPath(indexPath);
        return item && m_cellProvider ? m_cellProvider(collectionView, indexPath, *item) : nullptr;
    }

    std::shared_ptr<UICollectionReusableView> viewForSupplementaryElementOfKind(
        UICollectionView* collectionView, const NSString& kind,
        const NSIndexPath& indexPath) override
    {
        return supplementaryViewProvider
            ? supplementaryViewProvider(collectionView, kind, indexPath)
            : nullptr;
    }

private:
    // From "old position of each new one" to "new position of each old one".
    static std::vector<long> inverse(const std::vector<long>& newToOld, size_t oldCount)
    {
        std::vector<long> oldToNew(oldCount, -1);
        for (size_t index = 0; index < newToOld.size(); ++index) {
            if (newToOld[index] >= 0)
                oldToNew[size_t(newToOld[index])] = long(index);
        }
        return oldToNew;
    }

    std::weak_ptr<UICollectionView> m_collectionView;
    CellProvider m_cellProvider;
    Snapshot m_snapshot;
};
