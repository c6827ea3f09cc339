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
    const QWidget* viewport = widget ? widget->parentWidget() : nullptr;
    return viewport ? UIView::fromWidget(viewport->parentWidget()) : nullptr;
}

QString shownLabelTexts(const QWidget* widget)
{
    QStringList texts;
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
    auto* area = qobject_cast<QAbstractScrollArea*>(widget());
    return area ? inReadingOrder(shownChildWidgets(area->viewport())) : QWidgetList();
}

AccessibleTableRow::AccessibleTableRow(QWidget* widget)
    : AccessibleContainer(widget, QAccessible::ListItem)
{
}

QString AccessibleTableRow::text(QAccessible::Text t) const
{
    const QString text = AccessibleContainer::text(t);
    if (t != QAccessible::Name || !text.isEmpty())
        return text;
    return shownLabelTexts(widget());
}

QAccessible::State AccessibleTableRow::state() const
{
    QAccessible::State state = AccessibleContainer::state();
    state.selectable = true;
    const auto* cell = dynamic_cast<const UITableViewCell*>(UIView::fromWidget(widget()));
    state.selected = cell && cell->isSelected();
    const UITableView* table = tableShowing(widget());
    state.focused = state.selected && table && table->widget() && table->widget()->hasFocus();
    return state;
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

AccessibleCollectionItem::AccessibleCollectionItem(QWidget* widget)
    : AccessibleContainer(widget, QAccessible::ListItem)
{
}

QString AccessibleCollectionItem::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        UICollectionView* collection = collectionShowing(widget());
        const auto* cell = dynamic_cast<const UICollectionViewCell*>(UIView::fromWidget(widget()));
        const auto indexPath = collection && cell ? collection->indexPathForCell(cell) : std::nullopt;
        if (indexPath && collection->accessibilityLabelForItem)
            return collection->accessibilityLabelForItem(*indexPath);
    }
    return AccessibleContainer::text(t);
}
