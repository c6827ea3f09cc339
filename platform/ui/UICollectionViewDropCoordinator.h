#pragma once

#include "NSIndexPath.h"
#include "UIDropProposal.h"
#include "UIDropSession.h"

#include <optional>
#include <vector>

// One dropped item: its drag item and, for an item dragged out of this same collection view,
// where it stood.
struct UICollectionViewDropItem {
    UIDragItemPtr dragItem;
    std::optional<NSIndexPath> sourceIndexPath;
};

// What a drop on a collection view brings: the items, the place they were dropped at (none
// when the collection has no section) and the drop session.
class UICollectionViewDropCoordinator {
public:
    UICollectionViewDropCoordinator(std::vector<UICollectionViewDropItem> items,
        std::optional<NSIndexPath> destinationIndexPath, UICollectionViewDropProposal proposal,
        std::shared_ptr<UIDropSession> session)
        : m_items(std::move(items))
        , m_destinationIndexPath(destinationIndexPath)
        , m_proposal(proposal)
        , m_session(std::move(session))
    { }

    const std::vector<UICollectionViewDropItem>& items() const { return m_items; }
    const std::optional<NSIndexPath>& destinationIndexPath() const
    {
        return m_destinationIndexPath;
    }
    const UICollectionViewDropProposal& proposal() const { return m_proposal; }
    UIDropSession* session() const { return m_session.get(); }

private:
    std::vector<UICollectionViewDropItem> m_items;
    std::optional<NSIndexPath> m_destinationIndexPath;
    UICollectionViewDropProposal m_proposal;
    std::shared_ptr<UIDropSession> m_session;
};
