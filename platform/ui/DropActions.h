#pragma once

#include "UIDropProposal.h"

#include <QDropEvent>

namespace DropActions {

// Accepts the drag event with the proposal's operation as Qt's action, or refuses it for a
// cancel or forbidden proposal. An operation the source does not allow takes the source's
// proposed action. True when accepted.
inline bool propose(QDropEvent& event, const UIDropProposal& proposal)
{
    Qt::DropAction action = Qt::IgnoreAction;
    switch (proposal.operation()) {
    case UIDropOperation::Copy:
        action = Qt::CopyAction;
        break;
    case UIDropOperation::Move:
        action = Qt::MoveAction;
        break;
    default:
        event.ignore();
        return false;
    }
    if (!(event.possibleActions() & action))
        action = event.proposedAction();
    event.setDropAction(action);
    event.accept();
    return true;
}

} // namespace DropActions
