#pragma once

#include "Forward.h"

#include <memory>

class UICommand;
class UIMenu;

// The application's menu bar, described once (a resource) and built into every window.
// Each command shows the window's one action for it (WindowCommands), which sends its action
// along the window's responder chain; the window's commands are validated just before a menu
// opens, and a command again when it is chosen.
class UIMenuSystem {
public:
    static UIMenuSystem& mainSystem();

    // The main menu; its children are the menus of the menu bar.
    const std::shared_ptr<UIMenu>& menu() const { return m_menu; }
    void setMenu(std::shared_ptr<UIMenu> menu) { m_menu = std::move(menu); }

    void buildMenuBar(UIWindow* window) const;

    // Resets the command to the resource's title and attributes, then lets the target along
    // the chain from start validate it. Returns that target; none disables the command.
    static UIResponder* validateCommand(
        UIResponder* start, const UICommand& original, const std::shared_ptr<UICommand>& command);

private:
    std::shared_ptr<UIMenu> m_menu;
};
