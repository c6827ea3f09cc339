/*
 * Finds the tool button that stands for a bar button item by searching all tool buttons below a
 * window in two passes: first for one that carries the item's address, then for a navigation bar's
 * left or right button whose top controller currently has the item on that side. The caller gets a
 * borrowed pointer, or null.
 */
#include "BarButtonItemWidget.h"

#include "UIBarButtonItem.h"
#include "UINavigationController.h"
#include "UIView.h"

#include <QAction>
#include <QToolButton>

namespace {

bool isMarkedWith(const QObject* object, const UIBarButtonItem& item)
{
    // The address is only compared, not followed. An object without the property yields a null
    // pointer, which never equals the address of a reference.
    return object
        && object->property("barButtonItem").value<const void*>()
        == static_cast<const void*>(&item);
}

bool navigationBarShows(const QToolButton& button, const UIBarButtonItem& item)
{
    const bool left = button.objectName() == QLatin1String("leftBarButtonItem");
    if (!left && button.objectName() != QLatin1String("rightBarButtonItem"))
        return false;
    const QWidget* bar = button.parentWidget();
    // The controller is reached through the widget that holds the bar, so the button must be a
    // direct child of the bar, and the bar a direct child of the navigation controller's view.
    const UIView* view = bar ? UIView::fromWidget(bar->parentWidget()) : nullptr;
    auto* navigation
        = view ? dynamic_cast<UINavigationController*>(view->viewController()) : nullptr;
    UIViewControllerPtr top = navigation ? navigation->topViewController() : nullptr;
    if (!top)
        return false;
    const UINavigationItem& shown = top->navigationItem();
    return (left ? shown.leftBarButtonItem() : shown.rightBarButtonItem()).get() == &item;
}

} // namespace

QToolButton* barButtonItemWidget(const UIBarButtonItem& item, QWidget* window)
{
    if (!window)
        return nullptr;
    const QList<QToolButton*> buttons = window->findChildren<QToolButton*>();
    for (QToolButton* button : buttons) {
        if (isMarkedWith(button, item) || isMarkedWith(button->defaultAction(), item))
            return button;
    }
    // A second pass of its own, so that a marked button wins over a navigation bar's button found
    // earlier in the list.
    for (QToolButton* button : buttons) {
        if (navigationBarShows(*button, item))
            return button;
    }
    return nullptr;
}
