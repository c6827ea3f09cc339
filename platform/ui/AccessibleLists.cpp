/*
 * Gives tables, collections and their cells the shape of lists and items. The two list classes
 * take their children from the scroll area's viewport, sorted by position. A cell finds its list
 * by walking up from its widget on each query, and its role, name, state and children all follow
 * from that answer, so nothing about its place is stored.
 */
#include "AccessibleLists.h"

#include "UICollectionView.h"
#include "UICollectionViewCell.h"
#include "UITableView.h"
#include "UITableViewCell.h"

#include <QAbstractScrollArea>
#include <QLabel>

namespace {

// The view of the scroll area whose viewport holds the widget.
UIView* scrollingViewShowing(const QWidget* widget)
{
    // Exactly two steps up: the cell's parent has to be the viewport, and the viewport's parent
    // the scroll area. A widget nested deeper in a cell finds no list.
    const QWidget* viewport = widget ? widget->parentWidget() : nullptr;
    return viewport ? UIView::fromWidget(viewport->parentWidget()) : nullptr;
}

QString shownLabelTexts(const QWidget* widget)
{
    QStringList texts;
    // Searches nested labels too. Visibility is judged relative to the cell, so the text is
    // complete even when the cell itself is not on screen. Labels "Inbox", "" and "12" give
    // "Inbox, 12".
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        if (label->isVisibleTo(widget) && !label->text().isEmpty())
            texts << label->text();
    }
    return texts.join(QStringLiteral(", "));
}

} // namespace

UITableView* tableShowing(const QWidget* cellWidget)
{
    return dynamic_cast<UITableView*>(scrollingViewShowing(cellWidget));
}

UICollectionView* collectionShowing(const QWidget* cellWidget)
{
    return dynamic_cast<UICollectionView*>(scrollingViewShowing(cellWidget));
}

AccessibleTable::AccessibleTable(QWidget* widget)
    : AccessibleContainer(widget, QAccessible::List)
{
}

QAccessible::Role AccessibleTable::role() const
{
    const auto* table = dynamic_cast<const UITableView*>(UIView::fromWidget(widget()));
    return table && !table->dataSource() ? QAccessible::Pane : QAccessible::List;
}

QWidgetList AccessibleTable::shownChildren() const
{
    // The rows are children of the viewport, not of the scroll area, whose own children include
    // the scroll bars.
    auto* area = qobject_cast<QAbstractScrollArea*>(widget());
    return area ? inReadingOrder(shownChildWidgets(area->viewport())) : QWidgetList();
}

AccessibleCollection::AccessibleCollection(QWidget* widget)
    : AccessibleContainer(widget, QAccessible::List)
{
}

QWidgetList AccessibleCollection::shownChildren() const
{
    auto* area = qobject_cast<QAbstractScrollArea*>(widget());
    return area ? inReadingOrder(shownChildWidgets(area->viewport())) : QWidgetList();
}

AccessibleCell::AccessibleCell(QWidget* widget)
    : AccessibleContainer(widget, QAccessible::Client)
{
}

bool AccessibleCell::isListRow() const
{
    // Without a data source the table reads as a pane, so its rows must not claim to be list
    // items.
    const UITableView* table = tableShowing(widget());
    return table && table->dataSource()
        && dynamic_cast<const UITableViewCell*>(UIView::fromWidget(widget()));
}

bool AccessibleCell::isCollectionItem() const
{
    return collectionShowing(widget())
        && dynamic_cast<const UICollectionViewCell*>(UIView::fromWidget(widget()));
}

QAccessible::Role AccessibleCell::role() const
{
    return isListRow() || isCollectionItem() ? QAccessible::ListItem : QAccessible::Client;
}

QString AccessibleCell::text(QAccessible::Text t) const
{
    const QString text = AccessibleContainer::text(t);
    if (t != QAccessible::Name)
        return text;
    if (isCollectionItem()) {
        UICollectionView* collection = collectionShowing(widget());
        const auto* cell = dynamic_cast<const UICollectionViewCell*>(UIView::fromWidget(widget()));
        // No index path means the collection does not place this cell at present; the name then
        // comes from the fallbacks below.
        const auto indexPath = collection->indexPathForCell(cell);
        // The callback's answer is final: it replaces a name set on the cell, and an empty label
        // is returned as it is.
        if (indexPath && collection->accessibilityLabelForItem)
            return collection->accessibilityLabelForItem(*indexPath);
    }
    if (text.isEmpty() && role() == QAccessible::ListItem)
        return shownLabelTexts(widget());
    return text;
}

QAccessible::State AccessibleCell::state() const
{
    QAccessible::State state = AccessibleContainer::state();
    // Collection items leave here as well, with the state Qt reports for the widget.
    if (!isListRow())
        return state;
    state.selectable = true;
    // isListRow() has just made the same cast and found the table, so neither pointer is null
    // here.
    const auto* cell = dynamic_cast<const UITableViewCell*>(UIView::fromWidget(widget()));
    state.selected = cell->isSelected();
    const UITableView* table = tableShowing(widget());
    // The keyboard focus sits on the table's widget, not on the row, so the selected row reports
    // it. With two rows and the second selected, only the second is focused.
    state.focused = state.selected && table->widget() && table->widget()->hasFocus();
    return state;
}

QWidgetList AccessibleCell::shownChildren() const
{
    // An item is read as one: its name says what its labels and marks show.
    return role() == QAccessible::ListItem ? QWidgetList() : AccessibleContainer::shownChildren();
}
