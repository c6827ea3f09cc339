#pragma once

#include "app/AppTestSupport.h"

#include "ui/SwipeActionsWidget.h"
#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWheelEvent>

#include <vector>

// A window of the application whose list rows the test swipes and opens menus on, through the
// events a person's pointer and keys make.
class RowsTest : public AppWindowTest {
protected:
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        list.reset();
        scene.reset();
        window = nullptr;
        AppWindowTest::TearDown();
    }

    static std::vector<Entry> entries(int count)
    {
        std::vector<Entry> made;
        for (int i = 0; i < count; ++i)
            made.push_back(entryWithText(QStringLiteral("Entry %1").arg(i)));
        return made;
    }

    void open(std::vector<Entry> stored)
    {
        DataService::shared().entries = std::move(stored);
        scene = openWindow();
        ASSERT_TRUE(scene);
        window = mainWindowOf(*scene);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        list = listOf(*scene);
        ASSERT_TRUE(list);
    }

    UITableView* table() const { return list->tableView(); }
    static const ChunkedList<Entry>& store() { return DataService::shared().entries; }
    static std::vector<NSString> storedIds()
    {
        std::vector<NSString> ids;
        for (const Entry& entry : std::as_const(DataService::shared().entries))
            ids.push_back(entry.id);
        return ids;
    }

    // A point inside the row, in the table's viewport.
    QPoint rowPoint(long row) const
    {
        return QPoint(
            60, int((double(row) + 0.5) * table()->rowHeight() - table()->contentOffset()));
    }

    // The deepest widget under the row's point, where Qt delivers pointer events, and the point
    // in its coordinates.
    std::pair<QWidget*, QPoint> targetAt(long row) const
    {
        QWidget* viewport = table()->viewport();
        const QPoint point = rowPoint(row);
        QWidget* target = viewport->childAt(point);
        if (!target)
            target = viewport;
        return { target, target->mapFrom(viewport, point) };
    }

    // The menu a right click on the row opens; null when none opens.
    QMenu* rightClickRow(long row) const
    {
        const auto [target, point] = targetAt(row);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
        QApplication::sendEvent(target, &event);
        return openMenu();
    }

    static QMenu* openMenu()
    {
        QMenu* menu = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu && menu->isVisible();
            },
            1000);
        return menu;
    }

    static std::vector<QAction*> items(const QMenu* menu)
    {
        std::vector<QAction*> shown;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->isVisible())
                shown.push_back(action);
        }
        return shown;
    }

    static QStringList titles(const QMenu* menu)
    {
        QStringList texts;
        for (QAction* action : items(menu))
            texts << action->text();
        return texts;
    }

    // The item with the title, in the menu or one of its submenus.
    static QAction* itemTitled(const QMenu* menu, const QString& title)
    {
        for (QAction* action : items(menu)) {
            if (action->text() == title)
                return action;
            if (action->menu()) {
                if (QAction* inside = itemTitled(action->menu(), title))
                    return inside;
            }
        }
        return nullptr;
    }

    // Clicks the item as the pointer would, opening its submenu first when it is in one.
    static void choose(QMenu* menu, const QString& title)
    {
        QAction* item = itemTitled(menu, title);
        ASSERT_TRUE(item) << title.toStdString();
        for (QAction* action : items(menu)) {
            if (action->menu() && itemTitled(action->menu(), title)) {
                QTest::mouseMove(menu, menu->actionGeometry(action).center());
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                ASSERT_TRUE(QTest::qWaitFor([&] { return action->menu()->isVisible(); }));
                choose(action->menu(), title);
                return;
            }
        }
        const QPoint centre = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, centre);
        QTest::mouseClick(menu, Qt::LeftButton, {}, centre);
    }

    // A sideways turn of the wheel over the row. Qt hands a wheel event that the row's widgets
    // leave to the table's viewport; a test's event is not passed on, so it goes there.
    void wheelSideways(long row, int deltaX, Qt::ScrollPhase phase = Qt::NoScrollPhase) const
    {
        QWidget* viewport = table()->viewport();
        const QPoint point = rowPoint(row);
        QWheelEvent event(QPointF(point), QPointF(viewport->mapToGlobal(point)), QPoint(),
            QPoint(deltaX, 0), Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(viewport, &event);
    }

    SwipeActionsWidget* swipeActions() const
    {
        return dynamic_cast<SwipeActionsWidget*>(table()->swipeActionsWidget());
    }

    std::shared_ptr<UIWindowScene> scene;
    QMainWindow* window = nullptr;
    std::shared_ptr<MainTableViewController> list;
};
