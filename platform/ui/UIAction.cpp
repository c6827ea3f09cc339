/*
 * Builds menu actions and runs their handlers; perform() takes a shared reference to its own
 * action, so an action must be owned by a shared_ptr.
 */
#include "UIAction.h"

UIAction::UIAction(
    NSString title, std::shared_ptr<UIImage> image, NSString identifier, Handler handler)
    : UIMenuElement(std::move(title))
    , m_image(std::move(image))
    , m_identifier(std::move(identifier))
    , m_handler(std::move(handler))
{ }

std::shared_ptr<UIAction> UIAction::actionWithTitle(const NSString& title,
    const std::shared_ptr<UIImage>& image, const NSString& identifier, Handler handler)
{
    return std::make_shared<UIAction>(title, image, identifier, std::move(handler));
}

void UIAction::perform()
{
    // Calling an empty std::function throws, so an action without a handler is passed over like a
    // disabled one.
    if (m_attributes & UIMenuElementAttributes::Disabled || !m_handler)
        return;
    // The handler may drop the last other reference to the action.
    const auto keepAlive = sharedAs<UIAction>();
    m_handler(*this);
}
