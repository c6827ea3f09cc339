/*
 * Builds the nodes of a menu tree and searches that tree by identifier. Both factories end in the
 * one constructor, the short one with no image, identifier or options.
 */
#include "UIMenu.h"

UIMenu::UIMenu(NSString title, std::shared_ptr<UIImage> image, NSString identifier,
    UIMenuOptions options, Children children)
    : UIMenuElement(std::move(title))
    , m_image(std::move(image))
    , m_identifier(std::move(identifier))
    , m_options(options)
    , m_children(std::move(children))
{ }

std::shared_ptr<UIMenu> UIMenu::menuWithTitle(const NSString& title,
    const std::shared_ptr<UIImage>& image, const NSString& identifier, UIMenuOptions options,
    Children children)
{
    return std::make_shared<UIMenu>(title, image, identifier, options, std::move(children));
}

std::shared_ptr<UIMenu> UIMenu::menuWithTitle(const NSString& title, Children children)
{
    return menuWithTitle(title, nullptr, NSString(), UIMenuOptions::None, std::move(children));
}

bool UIMenu::displaysInline() const
{
    return (unsigned(m_options) & unsigned(UIMenuOptions::DisplayInline)) != 0;
}

std::shared_ptr<UIMenu> UIMenu::menuWithIdentifier(const NSString& identifier)
{
    // Menus built without an identifier compare equal to an empty one, so a search for an empty
    // identifier finds the first of those.
    if (m_identifier == identifier)
        return sharedAs<UIMenu>();
    for (const auto& child : m_children) {
        // Commands fail the cast and are skipped. A hit inside one submenu ends the search before
        // its later siblings are looked at.
        if (auto* menu = dynamic_cast<UIMenu*>(child.get())) {
            if (auto found = menu->menuWithIdentifier(identifier))
                return found;
        }
    }
    return nullptr;
}
