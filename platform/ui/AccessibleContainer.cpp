/*
 * Exposes a widget's shown children as its accessible children. Counting, fetching and finding a
 * child each ask the virtual shownChildren() afresh, so a subclass changes the tree by overriding
 * that one method, and the indexes agree as long as the widgets stay as they are between calls.
 */
#include "AccessibleContainer.h"

#include "FocusRing.h"

#include <QMenu>

#include <algorithm>

AccessibleContainer::AccessibleContainer(
    QWidget* widget, QAccessible::Role role, const QString& name)
    : QAccessibleWidget(widget, role, name)
{
}

QString AccessibleContainer::text(QAccessible::Text t) const
{
    const QString text = QAccessibleWidget::text(t);
    return t == QAccessible::Name && text.isEmpty() ? widget()->windowTitle() : text;
}

int AccessibleContainer::childCount() const
{
    return int(shownChildren().size());
}

QAccessibleInterface* AccessibleContainer::child(int index) const
{
    const QWidgetList children = shownChildren();
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int AccessibleContainer::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    // An object that is no widget casts to null, which is not in the list, so the result is -1.
    return int(shownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
}

QWidgetList AccessibleContainer::shownChildren() const
{
    // A splitter's columns and dividers are read in the order they stand.
    if (role() == QAccessible::Splitter)
        return inReadingOrder(shownChildWidgets(widget()));
    return shownChildWidgets(widget());
}

QWidgetList AccessibleContainer::inReadingOrder(QWidgetList widgets)
{
    // Siblings share a parent, so their positions compare directly. Corners (200, 0), (0, 40) and
    // (0, 0) come out as (0, 0), (200, 0), (0, 40); equal corners keep their child order.
    std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint first = a->geometry().topLeft();
        const QPoint second = b->geometry().topLeft();
        return first.y() != second.y() ? first.y() < second.y() : first.x() < second.x();
    });
    return widgets;
}

QWidgetList AccessibleContainer::shownChildWidgets(const QWidget* widget)
{
    QWidgetList shown;
    if (!widget)
        return shown;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // isHidden() asks about the child itself, so children still count while only an ancestor
        // is hidden.
        if (child && !child->isWindow() && !child->isHidden() && !qobject_cast<QMenu*>(child)
            && !FocusRing::isRingWidget(child))
            shown.append(child);
    }
    return shown;
}
