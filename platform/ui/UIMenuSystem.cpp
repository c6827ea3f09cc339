#include "UIMenuSystem.h"

#include "UICommand.h"
#include "UIKeyCommand.h"
#include "UIMenu.h"
#include "UIWindow.h"

#include <QAction>
#include <QDebug>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

UIResponder* chainStart(const std::weak_ptr<NSObject>& window)
{
    auto alive = std::dynamic_pointer_cast<UIWindow>(window.lock());
    return alive ? alive->responderChainStart() : nullptr;
}

void addCommand(
    QMenu* menu, const std::shared_ptr<UICommand>& original, const std::weak_ptr<NSObject>& window)
{
    QAction* action = menu->addAction(original->title());
    if (auto* keyCommand = dynamic_cast<UIKeyCommand*>(original.get()))
        action->setShortcut(keyCommand->keySequence());
    const std::shared_ptr<UICommand> command = original->copy();
    QObject::connect(menu, &QMenu::aboutToShow, action, [=] {
        UIResponder* target = UIMenuSystem::validateCommand(chainStart(window), *original, command);
        action->setText(command->title());
        action->setEnabled(target && !(command->attributes() & UIMenuElementAttributes::Disabled));
        action->setVisible(!(command->attributes() & UIMenuElementAttributes::Hidden));
    });
    // Outside an open menu the shortcut stays live; choosing the command validates it afresh.
    QObject::connect(menu, &QMenu::aboutToHide, action, [action] {
        action->setEnabled(true);
        action->setVisible(true);
    });
    QObject::connect(action, &QAction::triggered, action, [=] {
        UIResponder* target = UIMenuSystem::validateCommand(chainStart(window), *original, command);
        if (!target)
            qWarning().noquote().nospace()
                << "UIMenuSystem: no responder performs " << command->action().c_str()
                << " for the command " << command->title();
        else if (!(command->attributes() & UIMenuElementAttributes::Disabled))
            target->performSelector(command->action(), command);
    });
}

void addChildren(QMenu* menu, const UIMenu& source, const std::weak_ptr<NSObject>& window)
{
    for (const auto& element : source.children()) {
        if (auto submenu = std::dynamic_pointer_cast<UIMenu>(element)) {
            if (submenu->displaysInline()) {
                menu->addSeparator();
                addChildren(menu, *submenu, window);
                menu->addSeparator();
            } else {
                addChildren(menu->addMenu(submenu->title()), *submenu, window);
            }
        } else if (auto command = std::dynamic_pointer_cast<UICommand>(element)) {
            addCommand(menu, command, window);
        }
    }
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
    bar->clear();
    const std::weak_ptr<NSObject> weakWindow = window->weak_from_this();
    for (const auto& element : m_menu->children()) {
        if (auto submenu = std::dynamic_pointer_cast<UIMenu>(element)) {
            QMenu* menu = bar->addMenu(submenu->title());
            menu->setObjectName(submenu->identifier());
            addChildren(menu, *submenu, weakWindow);
        }
    }
}

UIResponder* UIMenuSystem::validateCommand(
    UIResponder* start, const UICommand& original, const std::shared_ptr<UICommand>& command)
{
    command->setTitle(original.title());
    command->setAttributes(original.attributes());
    UIResponder* target = start ? start->targetForAction(command->action(), command) : nullptr;
    if (target)
        target->validateCommand(command.get());
    return target;
}
