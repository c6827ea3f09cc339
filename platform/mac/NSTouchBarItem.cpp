/*
 * Creates Touch Bar items that start with an identifier and no customisation label.
 */
#include "NSTouchBarItem.h"

NSTouchBarItem::NSTouchBarItem(NSString identifier)
    : m_identifier(std::move(identifier))
{ }

std::shared_ptr<NSTouchBarItem> NSTouchBarItem::initWithIdentifier(const NSString& identifier)
{
    return std::make_shared<NSTouchBarItem>(identifier);
}
