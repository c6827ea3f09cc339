#include "MenuBar.h"

#include "AppActions.h"

#include "foundation/NSLocalizedString.h"
#include "ui/UIKeyCommand.h"
#include "ui/UIMenu.h"
#include "ui/UIMenuSystem.h"
#include "ui/UIStandardActions.h"

namespace {

using Flags = UIKeyModifierFlags;

std::shared_ptr<UIMenu> group(const char* identifier, UIMenu::Children children)
{
    return UIMenu::menuWithTitle(NSString(), nullptr, QString::fromLatin1(identifier),
        UIMenuOptions::DisplayInline, std::move(children));
}

std::shared_ptr<UIMenu> fileMenu()
{
    return UIMenu::menuWithTitle(Localizable::tr("File"), nullptr, QStringLiteral("file"),
        UIMenuOptions::None,
        {
            group("newScene",
                { UIKeyCommand::commandWithTitle(Localizable::tr("New Window"), nullptr,
                    UIStandardAction::newWindow, "n", Flags::Command | Flags::Shift) }),
            group("close",
                { UIKeyCommand::commandWithTitle(Localizable::tr("Close Window"), nullptr,
                    UIStandardAction::performClose, "w", Flags::Command) }),
            group("quit",
                { UIKeyCommand::commandWithTitle(Localizable::tr("Quit"), nullptr,
                    UIStandardAction::terminate, "q", Flags::Command) }),
        });
}

std::shared_ptr<UIMenu> editMenu()
{
    return UIMenu::menuWithTitle(Localizable::tr("Edit"), nullptr, QStringLiteral("edit"),
        UIMenuOptions::None,
        {
            group("preferences",
                { UIKeyCommand::commandWithTitle(Localizable::tr("Preferences…"), nullptr,
                    AppAction::showPreferences, ",", Flags::Command) }),
        });
}

} // namespace

void registerMenuBar()
{
    UIMenuSystem::mainSystem().setMenu(
        UIMenu::menuWithTitle(NSString(), { fileMenu(), editMenu() }));
}
