/*
 * Turns a tree of menu elements into a QMenu by walking it recursively, with one helper for each
 * kind of element. Actions run their own handler, while commands go to the sender, which is handed
 * down through every level as a weak pointer. Attributes and states are read once, while the menu
 * is built, so later changes to the elements do not show in it.
 */
#include "ContextMenuWidget.h"

#include "UIAction.h"
#include "UIColor.h"
#include "UICommand.h"
#include "UIImage.h"
#include "UIResponder.h"
#include "UIView.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPainter>

namespace {

// A destructive element's image in the desktop's red, at the menu's icon sizes.
QIcon destructiveIcon(const QIcon& icon)
{
    QIcon red;
    const QColor colour = UIColor::systemRedColor()->resolvedColor(QGuiApplication::palette());
    for (const int size : { 16, 24, 32, 48 }) {
        QPixmap pixmap = icon.pixmap(QSize(size, size), 1.0);
        // A size for which the icon has no pixmap is left out; if none has one, the result is a
        // null icon.
        if (pixmap.isNull())
            continue;
        QPainter painter(&pixmap);
        // SourceIn keeps the pixmap's transparency and replaces only its colour, so the shape of
        // the drawing survives the fill.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), colour);
        // Painting must end before the pixmap is copied into the icon.
        painter.end();
        red.addPixmap(pixmap);
    }
    return red;
}

QIcon iconOf(const std::shared_ptr<UIImage>& image, bool destructive)
{
    if (!image)
        return {};
    return destructive ? destructiveIcon(image->icon()) : image->icon();
}

// Declared ahead because addSubmenu and addElements call each other.
void addElements(QMenu* menu, const UIMenu& source, const std::weak_ptr<NSObject>& sender);

void addAction(QMenu* menu, const std::shared_ptr<UIAction>& action)
{
    // A hidden element gets no entry at all, whereas a disabled one is added greyed out.
    if (action->attributes() & UIMenuElementAttributes::Hidden)
        return;
    const bool destructive = action->attributes() & UIMenuElementAttributes::Destructive;
    QAction* item = menu->addAction(iconOf(action->image(), destructive), action->title());
    item->setEnabled(!(action->attributes() & UIMenuElementAttributes::Disabled));
    // Off gives a plain entry without a check mark, On a checked one, and any other state a
    // checkable entry left unchecked.
    item->setCheckable(action->state() != UIMenuElementState::Off);
    item->setChecked(action->state() == UIMenuElementState::On);
    item->setProperty("destructive", destructive);
    // The handler holds the action by shared pointer, so the action lives at least as long as its
    // menu entry.
    QObject::connect(item, &QAction::triggered, item, [action] { action->perform(); });
}

void addCommand(
    QMenu* menu, const std::shared_ptr<UICommand>& command, const std::weak_ptr<NSObject>& sender)
{
    if (command->attributes() & UIMenuElementAttributes::Hidden)
        return;
    const bool destructive = command->attributes() & UIMenuElementAttributes::Destructive;
    QAction* item = menu->addAction(iconOf(command->image(), destructive), command->title());
    item->setEnabled(!(command->attributes() & UIMenuElementAttributes::Disabled));
    // The sender is held weakly, so an open menu does not keep its view alive. If the view has
    // gone, or is no responder, choosing the entry does nothing.
    QObject::connect(item, &QAction::triggered, item, [command, sender] {
        if (auto responder = std::dynamic_pointer_cast<UIResponder>(sender.lock()))
            responder->sendAction(command->action(), command);
    });
}

void addSubmenu(QMenu* menu, const UIMenu& submenu, const std::weak_ptr<NSObject>& sender)
{
    if (submenu.displaysInline()) {
        // Two inline menus in a row put two separators next to each other; the collapsing set in
        // makeContextMenuWidget shows them as one.
        menu->addSeparator();
        addElements(menu, submenu, sender);
        menu->addSeparator();
        return;
    }
    // The parent menu owns the child, so the child goes with it and needs no deletion on close.
    QMenu* child = menu->addMenu(iconOf(submenu.image(), false), submenu.title());
    child->setAccessibleName(submenu.title());
    addElements(child, submenu, sender);
}

void addElements(QMenu* menu, const UIMenu& source, const std::weak_ptr<NSObject>& sender)
{
    // The order of the children is the order of the entries. An element of none of the three kinds
    // is passed over.
    for (const auto& element : source.children()) {
        if (auto action = std::dynamic_pointer_cast<UIAction>(element))
            addAction(menu, action);
        else if (auto command = std::dynamic_pointer_cast<UICommand>(element))
            addCommand(menu, command, sender);
        else if (auto submenu = std::dynamic_pointer_cast<UIMenu>(element))
            addSubmenu(menu, *submenu, sender);
    }
}

} // namespace

QMenu* makeContextMenuWidget(const UIMenu& source, const std::weak_ptr<NSObject>& sender)
{
    // The menu has no parent. It deletes itself only on closing, so a caller that never shows it
    // must delete it.
    auto* menu = new QMenu;
    menu->setObjectName(QStringLiteral("contextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setSeparatorsCollapsible(true);
    // A screen reader names the menu by its title, else by the view it opened over (a row).
    const auto* view = dynamic_cast<const UIView*>(sender.lock().get());
    menu->setAccessibleName(
        source.title().isEmpty() && view ? view->accessibilityLabel() : source.title());
    addElements(menu, source, sender);
    return menu;
}
