#pragma once

#include "AppTestSupport.h"

#include "mac/NSToolbar.h"
#include "mac/NSToolbarItem.h"
#include "mac/ToolbarCustomizationPalette.h"
#include "ui/UIBarButtonItem.h"
#include "ui/UITitlebar.h"
#include "ui/WindowCommands.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

// The toolbar of a real window, as a person sees and clicks it.
struct ShownToolbar {
    NSToolbar* toolbar = nullptr;
    QMainWindow* window = nullptr;

    static ShownToolbar of(const UIWindowScene& scene)
    {
        return { scene.titlebar() ? scene.titlebar()->toolbar().get() : nullptr,
            scene.keyWindow()->mainWindow() };
    }

    QToolBar* bar() const { return toolbar ? toolbar->toolBar() : nullptr; }

    // What the bar shows, left to right: the buttons' and spaces' identifiers.
    QStringList shown() const
    {
        QStringList identifiers;
        if (!bar())
            return identifiers;
        for (QAction* action : bar()->actions()) {
            if (QWidget* widget = bar()->widgetForAction(action); widget && action->isVisible())
                identifiers.append(widget->objectName());
        }
        return identifiers;
    }

    // The button of the item with the identifier, found through the window's action for it;
    // the bar shows a new button at its next layout.
    QToolButton* button(const NSString& identifier) const
    {
        if (!toolbar)
            return nullptr;
        for (const auto& item : toolbar->items()) {
            if (item && item->itemIdentifier() == identifier) {
                QAction* action = WindowCommands::of(window)->actionForItem(item->barButtonItem());
                auto* button = qobject_cast<QToolButton*>(bar()->widgetForAction(action));
                (void)QTest::qWaitFor([&] { return !button || button->isVisible(); });
                return button;
            }
        }
        return nullptr;
    }

    // Opens the customisation palette from the toolbar's context menu, with a right click.
    ToolbarCustomizationPalette* openPaletteFromContextMenu() const
    {
        // A right click in the middle of the bar, between the buttons: Qt's test events bring
        // the press and release, the window system the context menu event.
        const QPoint point = bar()->rect().center();
        QTest::mouseClick(bar(), Qt::RightButton, {}, point);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, bar()->mapToGlobal(point));
        QApplication::sendEvent(bar(), &event);
        QMenu* menu = nullptr;
        if (!QTest::qWaitFor([&] {
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu != nullptr;
            }))
            return nullptr;
        auto* customize = menu->findChild<QAction*>(QStringLiteral("customizeToolbar"));
        if (!customize)
            return nullptr;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(customize).center());
        return palette();
    }

    ToolbarCustomizationPalette* palette() const
    {
        return dynamic_cast<ToolbarCustomizationPalette*>(toolbar->customizationPalette());
    }
};

// The identifiers a palette's list shows, in order.
inline QStringList listedIdentifiers(const QListWidget& list)
{
    QStringList identifiers;
    for (int row = 0; row < list.count(); ++row)
        identifiers.append(list.item(row)->data(Qt::UserRole).toString());
    return identifiers;
}

inline QPushButton* paletteButton(const ToolbarCustomizationPalette& palette, const char* name)
{
    return palette.findChild<QPushButton*>(QString::fromLatin1(name));
}
