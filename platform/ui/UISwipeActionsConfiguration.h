/*
 * Holds the ordered actions for a swiped row together with a flag for the full swipe; the list is
 * fixed at construction, while the flag can change later.
 */
#pragma once

#include "UIContextualAction.h"

#include <vector>

// The actions a swiped row reveals, the first nearest the row's edge.
class UISwipeActionsConfiguration : public NSObject {
public:
    using Actions = std::vector<std::shared_ptr<UIContextualAction>>;

    explicit UISwipeActionsConfiguration(Actions actions);
    static std::shared_ptr<UISwipeActionsConfiguration> configurationWithActions(Actions actions);

    // The reference is valid only while the configuration lives.
    const Actions& actions() const { return m_actions; }
    bool performsFirstActionWithFullSwipe() const { return m_performsFirstActionWithFullSwipe; }
    void setPerformsFirstActionWithFullSwipe(bool performs)
    {
        m_performsFirstActionWithFullSwipe = performs;
    }

private:
    Actions m_actions;
    bool m_performsFirstActionWithFullSwipe = true;
};
