#pragma once

#include "AccessibleContainer.h"

class UICollectionView;
class UITableView;

// A table as a screen reader sees it: a list of its visible rows when a data source fills it,
// a pane of its form rows when its rows are static. Rows are in the order they show.
class AccessibleTable : public AccessibleContainer {
public:
    explicit AccessibleTable(QWidget* widget);

    QAccessible::Role role() const override;

protected:
    QWidgetList shownChildren() const override;
};

// A collection view: a list of its visible items and headers, in the order they show.
class AccessibleCollection : public AccessibleContainer {
public:
    explicit AccessibleCollection(QWidget* widget);

protected:
    QWidgetList shownChildren() const override;
};

// The widget of a table's or a collection's cell. A row of a list and an item of a collection
// are items: named by the collection's accessibilityLabelForItem for the item's index path as it
// stands now, else by the cell's accessibility label, else by the text of the labels that show
// in it; a row is selectable, selected with its row and focused while its list has the keyboard.
// Anything else (a form's row, a cell not yet shown) is a container. What the cell is follows
// where it stands when read, since a cell may be read before its table shows it.
class AccessibleCell : public AccessibleContainer {
public:
    explicit AccessibleCell(QWidget* widget);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

protected:
    QWidgetList shownChildren() const override;

private:
    bool isListRow() const;
    bool isCollectionItem() const;
};

// The table or collection view whose scrolled viewport holds the widget, if any.
UITableView* tableShowing(const QWidget* cellWidget);
UICollectionView* collectionShowing(const QWidget* cellWidget);
