#pragma once

#include "UIMenu.h"

#include <functional>

// What a context menu interaction shows: the menu comes from the action provider, asked with
// the elements the platform suggests when the menu is about to open.
class UIContextMenuConfiguration : public NSObject {
public:
    using SuggestedActions = UIMenu::Children;
    using ActionProvider = std::function<std::shared_ptr<UIMenu>(const SuggestedActions&)>;
    // Previews are not shown on the desktop; a provider is kept only as given.
    using PreviewProvider = std::function<UIViewControllerPtr()>;

    UIContextMenuConfiguration(
        NSString identifier, PreviewProvider previewProvider, ActionProvider actionProvider);

    static std::shared_ptr<UIContextMenuConfiguration> configurationWithIdentifier(
        const NSString& identifier, PreviewProvider previewProvider, ActionProvider actionProvider);

    const NSString& identifier() const { return m_identifier; }
    const PreviewProvider& previewProvider() const { return m_previewProvider; }
    const ActionProvider& actionProvider() const { return m_actionProvider; }

private:
    NSString m_identifier;
    PreviewProvider m_previewProvider;
    ActionProvider m_actionProvider;
};
