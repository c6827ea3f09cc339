/*
 * Creates the actions behind alert buttons and passes changes of their enabled state to the one
 * callback set on them.
 */
#include "UIAlertAction.h"

UIAlertAction::UIAlertAction(NSString title, UIAlertActionStyle style, Handler handler)
    : m_title(std::move(title))
    , m_style(style)
    , m_handler(std::move(handler))
{ }

UIAlertActionPtr UIAlertAction::actionWithTitle(
    const NSString& title, UIAlertActionStyle style, Handler handler)
{
    return std::make_shared<UIAlertAction>(title, style, std::move(handler));
}

void UIAlertAction::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    // Stored before the callback runs, so that isEnabled() already gives the new value there.
    m_enabled = enabled;
    if (onEnabledChange)
        onEnabledChange(enabled);
}
