/*
 * Builds menu commands and copies them with their current state.
 */
#include "UICommand.h"

UICommand::UICommand(NSString title, std::shared_ptr<UIImage> image, SEL action)
    : UIMenuElement(std::move(title))
    , m_image(std::move(image))
    , m_action(std::move(action))
{ }

std::shared_ptr<UICommand> UICommand::commandWithTitle(
    const NSString& title, const std::shared_ptr<UIImage>& image, const SEL& action)
{
    return std::make_shared<UICommand>(title, image, action);
}

std::shared_ptr<UICommand> UICommand::copy() const
{
    // The constructor takes only some of the fields, so the others are carried over by hand; a
    // field added later must be too. The image stays shared.
    auto command = std::make_shared<UICommand>(title(), m_image, m_action);
    command->m_attributes = m_attributes;
    command->m_discoverabilityTitle = m_discoverabilityTitle;
    return command;
}
