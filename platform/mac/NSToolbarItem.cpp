/*
 * Builds toolbar items around an identifier and an optional bar button item, and delivers an
 * item's own action to its weakly held target.
 */
#include "NSToolbarItem.h"

#include <QDebug>

NSToolbarItem::NSToolbarItem(NSString identifier)
    : m_identifier(std::move(identifier))
{ }

std::shared_ptr<NSToolbarItem> NSToolbarItem::itemWithItemIdentifier(
    const NSString& identifier, const std::shared_ptr<UIBarButtonItem>& barButtonItem)
{
    auto item = std::make_shared<NSToolbarItem>(identifier);
    item->m_barButtonItem = barButtonItem;
    return item;
}

void NSToolbarItem::sendAction()
{
    // Having no action is normal and stays silent; an action nobody took is logged.
    if (m_action.empty())
        return;
    auto target = m_target.lock();
    if (!target || !target->performSelector(m_action, sharedAs<NSObject>()))
        qWarning().noquote().nospace()
            << "NSToolbarItem: no target for " << m_action.c_str() << " of " << m_identifier;
}
