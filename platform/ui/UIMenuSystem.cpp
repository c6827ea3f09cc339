/*
 * Turns the stored menu tree into a window's Qt menu bar and validates single commands against a
 * responder chain. buildMenuBar() descends through addChildren() and asks the window's
 * WindowCommands for the action of each command. setMenu() has to come first, as nothing is built
 * without a menu.
 */
#include "UIMenuSystem.h"

#include "CommandAction.h"
#include "UICommand.h"
#include "UIMenu.h"
#include "UIStandardActions.h"
#include "UIWindow.h"
#include "WindowCommands.h"
#include "mac/NSTouchBar.h"

#include <QCoreApplication>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

void addChildren(QMenu* menu, const UIMenu& source, WindowCommands* window)
{
    for (const auto& element : source.children()) {
        if (auto submenu = std::dynamic_pointer_cast<UIMenu>(element)) {
            if (submenu->displaysInline()) {
                // Separators are added without looking at the neighbours: by default QMenu merges
                // adjacent ones and hides those at either end.
                menu->addSeparator();
                addChildren(menu, *submenu, window);
                menu->addSeparator();
            } else {
                QMenu* child = menu->addMenu(submenu->title());
                child->setAccessibleName(submenu->title());
                addChildren(child, *submenu, window);
            }
        } else if (auto command = std::dynamic_pointer_cast<UICommand>(element)) {
            menu->addAction(window->actionForCommand(command));
        }
    }
}

// The platform's own command for customising the Touch Bar, at the end of the View menu.
void addCustomizeTouchBar(QMenuBar* bar, WindowCommands* commands)
{
    // The lookup works by object name, which buildMenuBar() sets from the menu's identifier; a bar
    // without a "view" menu gets no extra command.
    auto* view = bar->findChild<QMenu*>(QStringLiteral("view"), Qt::FindDirectChildrenOnly);
    if (!view)
        return;
    view->addAction(commands->actionForCommand(UICommand::commandWithTitle(
        QCoreApplication::translate("NSTouchBar", "Customize Touch Bar…"), nullptr,
        UIStandardAction::toggleTouchBarCustomizationPalette)));
}

} // namespace

UIMenuSystem& UIMenuSystem::mainSystem()
{
    static UIMenuSystem system;
    return system;
}

void UIMenuSystem::buildMenuBar(UIWindow* window) const
{
    if (!window || !m_menu)
        return;
    QMenuBar* bar = window->mainWindow()->menuBar();
    // Without this a second build would append the menus after the earlier ones.
    bar->clear();
    WindowCommands* commands = window->commands();
    // Only submenus become entries of the bar; a command placed directly under the main menu is
    // passed over.
    for (const auto& element : m_menu->children()) {
        if (auto submenu = std::dynamic_pointer_cast<UIMenu>(element)) {
            QMenu* menu = bar->addMenu(submenu->title());
            menu->setObjectName(submenu->identifier());
            menu->setAccessibleName(submenu->title());
            addChildren(menu, *submenu, commands);
            // What the menu shows is what the chain says as it opens.
            QObject::connect(menu, &QMenu::aboutToShow, commands, &WindowCommands::validate);
        }
    }
    // This has to follow the loop, which creates and names the View menu it looks for.
    if (NSTouchBar::isAutomaticCustomizeTouchBarMenuItemEnabled())
        addCustomizeTouchBar(bar, commands);
}

UIResponder* UIMenuSystem::validateCommand(
    UIResponder* start, const UICommand& original, const std::shared_ptr<UICommand>& command)
{
    // The reset comes before the target is asked, so changes left by an earlier validation do not
    // stay on the command.
    command->setTitle(original.title());
    command->setAttributes(original.attributes());
    UIResponder* target = start ? start->targetForAction(command->action(), command) : nullptr;
    if (target)
        target->validateCommand(command.get());
    return target;
}
