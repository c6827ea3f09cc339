/*
 * Describes the menu bar as a tree of UIMenu objects and hands it to the main menu system. Small
 * helpers build the nodes: titled menus, untitled inline groups, and commands with or without a
 * key. A command holds only a title and an action name, so the work is done by whichever object
 * answers that action, such as RootSplitViewController for the entry commands.
 */
#include "MenuBar.h"

#include "AppActions.h"

#include "foundation/NSLocalizedString.h"
#include "ui/UIKeyCommand.h"
#include "ui/UIMenu.h"
#include "ui/UIMenuSystem.h"
#include "ui/UIStandardActions.h"

namespace {

using Flags = UIKeyModifierFlags;

// An inline menu without a title shows its children within the parent menu, set apart from their
// neighbours, instead of opening a submenu.
std::shared_ptr<UIMenu> group(const char* identifier, UIMenu::Children children)
{
    return UIMenu::menuWithTitle(NSString(), nullptr, QString::fromLatin1(identifier),
        UIMenuOptions::DisplayInline, std::move(children));
}

std::shared_ptr<UIMenu> menu(
    const NSString& title, const char* identifier, UIMenu::Children children)
{
    return UIMenu::menuWithTitle(
        title, nullptr, QString::fromLatin1(identifier), UIMenuOptions::None, std::move(children));
}

// Without a key the result is a plain UICommand, which can be chosen only from the menu.
std::shared_ptr<UICommand> command(const NSString& title, const SEL& action)
{
    return UICommand::commandWithTitle(title, nullptr, action);
}

// This overload makes a UIKeyCommand but returns it as a UICommand, so both kinds fit in the same
// list of children.
std::shared_ptr<UICommand> command(
    const NSString& title, const SEL& action, const char* input, Flags flags)
{
    return UIKeyCommand::commandWithTitle(title, nullptr, action, QString::fromUtf8(input), flags);
}

// Letters are given in lower case and Shift is a separate flag: "n" with Command adds an entry,
// while "n" with Command and Shift opens a window. Share is enabled or disabled by
// RootSplitViewController::validateCommand.
std::shared_ptr<UIMenu> fileMenu()
{
    return menu(Localizable::tr("File"), "file",
        {
            group("newEntry",
                { command(
                    Localizable::tr("Add Entry"), AppAction::addEntry, "n", Flags::Command) }),
            group("newScene",
                { command(Localizable::tr("New Window"), UIStandardAction::newWindow, "n",
                    Flags::Command | Flags::Shift) }),
            group("share", { command(Localizable::tr("Share…"), AppAction::share) }),
            group("close",
                { command(Localizable::tr("Close Window"), UIStandardAction::performClose, "w",
                    Flags::Command) }),
            group("quit",
                { command(
                    Localizable::tr("Quit"), UIStandardAction::terminate, "q", Flags::Command) }),
        });
}

// The title given to Delete Entry is a starting value: validateCommand replaces it with one naming
// the selected entry's date and time.
std::shared_ptr<UIMenu> editMenu()
{
    return menu(Localizable::tr("Edit"), "edit",
        {
            group("undoRedo",
                {
                    command(Localizable::tr("Undo"), UIStandardAction::undo, "z", Flags::Command),
                    command(Localizable::tr("Redo"), UIStandardAction::redo, "z",
                        Flags::Command | Flags::Shift),
                }),
            group("standardEdit",
                {
                    command(Localizable::tr("Cut"), UIStandardAction::cut, "x", Flags::Command),
                    command(Localizable::tr("Copy"), UIStandardAction::copy, "c", Flags::Command),
                    command(Localizable::tr("Paste"), UIStandardAction::paste, "v", Flags::Command),
                    command(Localizable::tr("Select All"), UIStandardAction::selectAll, "a",
                        Flags::Command),
                }),
            // Backspace is the key command that removes the shown entry; menu Delete removes the
            // selected one and always leaves an entry, so it has no key of its own.
            group("delete", { command(Localizable::tr("Delete Entry"), AppAction::deleteEntry) }),
            group("preferences",
                { command(Localizable::tr("Preferences…"), AppAction::showPreferences, ",",
                    Flags::Command) }),
        });
}

// These two actions and keys are also in RootSplitViewController::keyCommands, so a change to
// either belongs in both places. The commands are direct children, with no group to separate them.
std::shared_ptr<UIMenu> goMenu()
{
    return menu(Localizable::tr("Go"), "go",
        {
            command(Localizable::tr("Previous Entry"), AppAction::goToPrevious, "[",
                Flags::Command | Flags::Shift),
            command(Localizable::tr("Next Entry"), AppAction::goToNext, "]",
                Flags::Command | Flags::Shift),
        });
}

std::shared_ptr<UIMenu> viewMenu()
{
    return menu(Localizable::tr("View"), "view",
        {
            group("sidebar",
                { command(Localizable::tr("Show Sidebar"), UIStandardAction::toggleSidebar) }),
            group("toolbar",
                { command(Localizable::tr("Customize Toolbar…"),
                    UIStandardAction::runToolbarCustomizationPalette) }),
            // The platform adds "Customize Touch Bar…" after it when the application enables it.
            group("touchBar",
                { command(
                    Localizable::tr("Show Touch Bar"), UIStandardAction::toggleTouchBarShown) }),
        });
}

} // namespace

// The root menu needs no title of its own; its children become File, Edit, Go and View, in that
// order.
void registerMenuBar()
{
    UIMenuSystem::mainSystem().setMenu(
        UIMenu::menuWithTitle(NSString(), { fileMenu(), editMenu(), goMenu(), viewMenu() }));
}
