#pragma once

#include "UIMenuElement.h"

#include <vector>

enum class UIMenuOptions : unsigned { None = 0, DisplayInline = 1 << 0, Destructive = 1 << 1 };

// A menu of commands and submenus. An inline menu shows its children in its parent, set off by
// separators.
class UIMenu : public UIMenuElement {
public:
    using Children = std::vector<std::shared_ptr<UIMenuElement>>;

    UIMenu(NSString title, std::shared_ptr<UIImage> image, NSString identifier,
        UIMenuOptions options, Children children);

    static std::shared_ptr<UIMenu> menuWithTitle(const NSString& title,
        const std::shared_ptr<UIImage>& image, const NSString& identifier, UIMenuOptions options,
        Children children);
    static std::shared_ptr<UIMenu> menuWithTitle(const NSString& title, Children children);

    const std::shared_ptr<UIImage>& image() const { return m_image; }
    const NSString& identifier() const { return m_identifier; }
    UIMenuOptions options() const { return m_options; }
    bool displaysInline() const;
    const Children& children() const { return m_children; }

    // This menu or the first submenu with the identifier, searched depth first.
    std::shared_ptr<UIMenu> menuWithIdentifier(const NSString& identifier);

private:
    std::shared_ptr<UIImage> m_image;
    NSString m_identifier;
    UIMenuOptions m_options;
    Children m_children;
};
