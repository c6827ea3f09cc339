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

// A row of a list: an item named by its cell's accessibility label (else the text of the labels
// that show in it), selected with its row.
class AccessibleTableRow : public AccessibleContainer {
public:
    explicit AccessibleTableRow(QWidget* widget);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

protected:
    QWidgetList shownChildren() const override { return {}; }
};

// A collection view: a list of its visible items and headers, in the order they show.
class AccessibleCollection : public AccessibleContainer {
public:
    explicit AccessibleCollection(QWidget* widget);

protected:
    QWidgetList shownChildren() const override;
};

// An item of a collection view, named by the collection's accessibilityLabelForItem for its
// index path as it stands now (else its cell's accessibility label).
class AccessibleCollectionItem : public AccessibleContainer {
public:
    explicit AccessibleCollectionItem(QWidget* widget);

    QString text(QAccessible::Text t) const override;

protected:
    QWidgetList shownChildren() const override { return {}; }
};

// The table or collection view whose scrolled viewport holds the widget, if any.
UITableView* tableShowing(const QWidget* cellWidget);
UICollectionView* collectionShowing(const QWidget* cellWidget);
