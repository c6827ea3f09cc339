/*
 * Keeps what one action button shows and runs, and settles its background: a colour set on the
 * action wins, otherwise the style decides at each call, so a later change of the set colour takes
 * effect.
 */
#include "UIContextualAction.h"

#include "UIColor.h"

UIContextualAction::UIContextualAction(
    UIContextualActionStyle style, NSString title, Handler handler)
    : m_style(style)
    , m_title(std::move(title))
    , m_handler(std::move(handler))
{ }

std::shared_ptr<UIContextualAction> UIContextualAction::contextualActionWithStyle(
    UIContextualActionStyle style, const NSString& title, Handler handler)
{
    return std::make_shared<UIContextualAction>(style, title, std::move(handler));
}

UIColorPtr UIContextualAction::resolvedBackgroundColor() const
{
    if (m_backgroundColor)
        return m_backgroundColor;
    return m_style == UIContextualActionStyle::Destructive ? UIColor::systemRedColor()
                                                           : UIColor::systemGrayColor();
}
