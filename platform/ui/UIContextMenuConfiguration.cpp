/*
 * Bundles an identifier with the two providers and stores them without calling either, so no menu
 * or preview is built here; the factory copies the identifier and moves the providers through.
 */
#include "UIContextMenuConfiguration.h"

UIContextMenuConfiguration::UIContextMenuConfiguration(
    NSString identifier, PreviewProvider previewProvider, ActionProvider actionProvider)
    : m_identifier(std::move(identifier))
    , m_previewProvider(std::move(previewProvider))
    , m_actionProvider(std::move(actionProvider))
{ }

std::shared_ptr<UIContextMenuConfiguration> UIContextMenuConfiguration::configurationWithIdentifier(
    const NSString& identifier, PreviewProvider previewProvider, ActionProvider actionProvider)
{
    return std::make_shared<UIContextMenuConfiguration>(
        identifier, std::move(previewProvider), std::move(actionProvider));
}
