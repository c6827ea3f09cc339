/*
 * Swaps the toolbar, then hands the replaced one to onToolbarChange; setting the same toolbar
 * again does nothing.
 */
#include "UITitlebar.h"

#include "mac/NSToolbar.h"

#include <utility>

void UITitlebar::setToolbar(std::shared_ptr<NSToolbar> toolbar)
{
    if (toolbar == m_toolbar)
        return;
    std::shared_ptr<NSToolbar> previous = std::exchange(m_toolbar, std::move(toolbar));
    if (onToolbarChange)
        onToolbarChange(previous);
}
