/*
 * Holds the title that commands and submenus share, and the attribute bits with the operators a
 * scoped enum lacks by itself.
 */
#pragma once

#include "Forward.h"
#include "foundation/NSObject.h"

enum class UIMenuElementAttributes : unsigned {
    None = 0,
    Disabled = 1 << 0,
    Destructive = 1 << 1,
    Hidden = 1 << 2
};

constexpr UIMenuElementAttributes operator|(
    UIMenuElementAttributes lhs, UIMenuElementAttributes rhs)
{
    return UIMenuElementAttributes(unsigned(lhs) | unsigned(rhs));
}

constexpr bool operator&(UIMenuElementAttributes lhs, UIMenuElementAttributes rhs)
{
    // True when at least one bit is shared, so a mask of several flags asks for any of them and
    // None never matches.
    return (unsigned(lhs) & unsigned(rhs)) != 0;
}

// One element of a menu: a command or a submenu.
class UIMenuElement : public NSObject {
public:
    explicit UIMenuElement(NSString title)
        : m_title(std::move(title))
    { }

    const NSString& title() const { return m_title; }
    void setTitle(const NSString& title) { m_title = title; }

private:
    NSString m_title;
};
