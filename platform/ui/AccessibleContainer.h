#pragma once

#include <QAccessibleWidget>
#include <QWidgetList>

// A widget as a screen reader sees it, whose children are only the child widgets that show:
// what a view hides (an unused bar button, a label kept for its text) is not in the tree, nor
// is a focus ring.
class AccessibleContainer : public QAccessibleWidget {
public:
    AccessibleContainer(QWidget* widget, QAccessible::Role role, const QString& name = {});

    // Without an accessible name, a container is named by its title (a toolbar's).
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

protected:
    // The widgets whose interfaces are the children, in order.
    virtual QWidgetList shownChildren() const;
    // The direct child widgets of the widget that are not hidden, windows or menus.
    static QWidgetList shownChildWidgets(const QWidget* widget);
    // Top to bottom, then leading to trailing.
    static QWidgetList inReadingOrder(QWidgetList widgets);
};
