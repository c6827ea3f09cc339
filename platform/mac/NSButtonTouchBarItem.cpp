/*
 * Makes Touch Bar buttons and delivers their presses. A press goes to the target when one was set,
 * otherwise up the responder chain from the given start; the result says whether somebody
 * performed the action. An empty action returns false without a warning.
 */
#include "NSButtonTouchBarItem.h"

#include "ui/UIResponder.h"

#include <QDebug>

std::shared_ptr<NSButtonTouchBarItem> NSButtonTouchBarItem::buttonTouchBarItemWithIdentifier(
    const NSString& identifier, const NSString& title, const NSObjectPtr& target, SEL action)
{
    auto item = std::make_shared<NSButtonTouchBarItem>(identifier);
    item->m_title = title;
    item->setTarget(target);
    item->m_action = std::move(action);
    return item;
}

void NSButtonTouchBarItem::setTarget(const NSObjectPtr& target)
{
    m_target = target;
    // Remembers that a target was set, since a weak pointer to a dead target looks like none.
    // Without it, such a press would wander up the responder chain.
    m_hasTarget = target != nullptr;
}

bool NSButtonTouchBarItem::sendAction(UIResponder* chainStart)
{
    if (m_action.empty())
        return false;
    const NSObjectPtr sender = sharedAs<NSObject>();
    if (!m_hasTarget)
        return chainStart && chainStart->sendAction(m_action, sender);
    // A target that went, or does not answer, is a fault to see, not a silent button.
    auto target = m_target.lock();
    if (target && target->performSelector(m_action, sender))
        return true;
    qWarning().noquote().nospace() << "NSButtonTouchBarItem: no target performs "
                                   << m_action.c_str() << " of " << identifier();
    return false;
}
