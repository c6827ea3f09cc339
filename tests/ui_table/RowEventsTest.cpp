/*
 * Sends mouse, context-menu, key and wheel events to a scrolled table and checks which row hook
 * they reach, with which row and point, and when they select or scroll instead. The fixture's
 * hookDrags and hookMenus install recorders that fill drags and menus; a case that leaves a hook
 * out checks what the table does without it. Pointer events go to the widget that hitTest finds,
 * wheel turns straight to the viewport. The last suite lets a hook release the table in the middle
 * of an event and checks when table and widget really go.
 */
#include "TableFixture.h"

#include "ui/UIInteraction.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <optional>
#include <ostream>
#include <string>

namespace {

class CountedRows : public UITableViewDataSource {
public:
    long numberOfRowsInSection(UITableView*, long) override { return rows; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override
    {
        auto cell = std::dynamic_pointer_cast<WordCell>(
            tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Word"), indexPath));
        // The cast gives null when the dequeued cell is not a WordCell; that null is then returned
        // as it is.
        if (cell)
            cell->label->setText(QStringLiteral("Row %1").arg(indexPath.row));
        return cell;
    }

    // Can be changed by a test, which then calls reloadData to make the table ask again.
    long rows = 40;
};

// One call of a row hook, with the point in the table widget's coordinates, the same ones inTable
// produces.
struct Hooked {
    NSIndexPath path;
    QPointF point;
};

// A table of 40 rows of 44 points, scrolled a little so that positions on screen and in the
// content differ, recording what reaches its row hooks.
class RowEventsTest : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        table->setDataSource(&rows);
        // At this offset row 3 covers 132 to 176 in the content, and its centre shows at 154 - 30
        // = 124.
        table->setContentOffset(30);
    }

    void TearDown() override
    {
        // A hook in ReleasingHookTest has already emptied this pointer by the time the test ends.
        if (table)
            table->setDataSource(nullptr);
        TableFixture::TearDown();
    }

    void hookDrags()
    {
        table->onDragStart = [this](const NSIndexPath& path, const QPointF& point) {
            drags.push_back({ path, point });
            // Read inside the hook, because after the release the highlight is gone in any case
            // and would prove nothing.
            highlightedAtDragStart = table->cellForRowAtIndexPath(path)->isHighlighted();
        };
    }

    void hookMenus()
    {
        table->onContextMenu = [this](const NSIndexPath& path, const QPointF& point) {
            menus.push_back({ path, point });
        };
    }

    QPointF inTable(const QPoint& inViewport) const
    {
        return QPointF(viewport()->mapTo(table->widget(), inViewport));
    }

    // A move with the left button held, as Qt sends it to the widget that took the press.
    void moveHeld(QWidget* target, const QPoint& inViewport)
    {
        const QPoint point = target->mapFrom(viewport(), inViewport);
        // A move is caused by no button, so the held left button appears only in the second,
        // buttons argument.
        QMouseEvent move(QEvent::MouseMove, point, target->mapToGlobal(point), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }

    CountedRows rows;
    std::vector<Hooked> drags;
    std::vector<Hooked> menus;
    // Starts as true, so the check for false passes only if the hook ran and found the row no
    // longer highlighted.
    bool highlightedAtDragStart = true;
};

struct DragCase {
    const char* name;
    bool hooked;
    // The pointer's way from the press, in multiples of the drag distance plus points.
    int distances;
    int points;
    // True moves the pointer down the table, false to the right along the row.
    bool down;
    bool selects;
    bool drags;
};

void PrintTo(const DragCase& row, std::ostream* out)
{
    *out << row.name;
}

class DragThresholdTest : public RowEventsTest, public ::testing::WithParamInterface<DragCase> { };

TEST_P(DragThresholdTest, aPressBecomesADragOnlyBeyondTheDragDistance)
{
    const DragCase& row = GetParam();
    if (row.hooked)
        hookDrags();
    const int distance = QApplication::startDragDistance();
    // With a drag distance of 10, 1 and -1 give 9, 1 and 0 give 10, and 3 and 0 give 30; 0 and 60
    // give 60 whatever the distance is.
    const int way = row.distances * distance + row.points;
    // Off the centre by 20 points, so that a hook reporting the row's centre instead of the press
    // would be noticed.
    const QPoint pressAt = centerOfRow(3) + QPoint(-20, 0);
    const QPoint moveTo = pressAt + (row.down ? QPoint(0, way) : QPoint(way, 0));
    auto [target, point] = hitTest(pressAt);

    QTest::mousePress(target, Qt::LeftButton, {}, point);
    moveHeld(target, moveTo);
    // Back onto the pressed row before the release: only a drag keeps it from selecting.
    moveHeld(target, pressAt + QPoint(1, 0));
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(viewport(), pressAt));

    const std::vector<NSIndexPath> expected
        = row.selects ? std::vector<NSIndexPath> { { 0, 3 } } : std::vector<NSIndexPath> {};
    EXPECT_EQ(userSelections, expected);
    EXPECT_EQ(delegate.selections, expected);
    EXPECT_EQ(table->indexPathForSelectedRow().has_value(), row.selects);
    // One call per drag, although a second held move follows the one that started it.
    ASSERT_EQ(drags.size(), row.drags ? 1u : 0u);
    if (row.drags) {
        EXPECT_EQ(drags[0].path, (NSIndexPath { 0, 3 }));
        // The hook gets the place of the press, not the place where the pointer passed the
        // distance.
        EXPECT_EQ(drags[0].point, inTable(pressAt));
        EXPECT_FALSE(highlightedAtDragStart);
    }
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 3 })->isHighlighted());

    // The next press is a press again.
    drags.clear();
    userSelections.clear();
    // An ordinary click must select again, which fails if the table still believes that a drag is
    // going on.
    clickRow(5);
    EXPECT_EQ(userSelections, (std::vector<NSIndexPath> { { 0, 5 } }));
    EXPECT_TRUE(drags.empty());
}

// The first two cases lie on either side of the limit: one point short still selects, the exact
// distance already drags. Moving 60 points down from row 3, shown at 124, reaches 184, which is in
// row 4, yet the drag must still name row 3.
INSTANTIATE_TEST_SUITE_P(Moves, DragThresholdTest,
    ::testing::Values(DragCase { "SmallMoveSelects", true, 1, -1, false, true, false },
        DragCase { "MoveToTheDistanceDrags", true, 1, 0, false, false, true },
        DragCase { "LongMoveAlongTheRowDrags", true, 3, 0, false, false, true },
        DragCase { "LongMoveOntoAnotherRowDrags", true, 0, 60, true, false, true },
        DragCase { "LongMoveWithoutADragHookSelects", false, 3, 0, false, true, false }),
    [](const auto& info) { return std::string(info.param.name); });

// The first two send a mouse context-menu event and MenuKey a keyboard one, while ShiftF10 is a
// plain key press with no context-menu event made by the test.
enum class Ask { PointerOnRow, PointerBelowTheRows, MenuKey, ShiftF10 };

struct MenuCase {
    const char* name;
    Ask ask;
    std::optional<long> selectedRow;
    // The row the hook must be given; none means that the hook must not be called.
    std::optional<long> menuRow;
};

void PrintTo(const MenuCase& row, std::ostream* out)
{
    *out << row.name;
}

class ContextMenuTest : public RowEventsTest, public ::testing::WithParamInterface<MenuCase> { };

TEST_P(ContextMenuTest, theMenuIsForTheRowUnderThePointerOrTheSelectedOne)
{
    const MenuCase& row = GetParam();
    hookMenus();
    // Selected from code and not by a click, so userSelections stays empty and can show at the end
    // whether the menu request selected anything.
    if (row.selectedRow)
        table->selectRowAtIndexPath(
            NSIndexPath { 0, *row.selectedRow }, false, UITableViewScrollPosition::None);
    QPointF pointerAt;
    bool accepted = false;
    switch (row.ask) {
    case Ask::PointerOnRow:
    case Ask::PointerBelowTheRows: {
        // Five rows of 44 points end at 220, so a pointer at y = 400 is below them but still
        // inside the 440-point table.
        rows.rows = row.ask == Ask::PointerOnRow ? 40 : 5;
        table->reloadData();
        const QPoint inViewport = row.ask == Ask::PointerOnRow ? centerOfRow(4) : QPoint(100, 400);
        pointerAt = inTable(inViewport);
        auto [target, point] = hitTest(inViewport);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
        QApplication::sendEvent(target, &event);
        accepted = event.isAccepted();
        break;
    }
    case Ask::MenuKey: {
        table->widget()->setFocus();
        // The event's own position is the middle of the table, near 220 on screen and 250 in the
        // content, which is row 5. The cases expect row 7 or 30, so the row has to come from the
        // selection.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, table->widget()->rect().center(),
            table->widget()->mapToGlobal(table->widget()->rect().center()));
        QApplication::sendEvent(table->widget(), &event);
        accepted = event.isAccepted();
        break;
    }
    case Ask::ShiftF10:
        QTest::keyClick(table->widget(), Qt::Key_F10, Qt::ShiftModifier);
        break;
    }

    if (!row.menuRow) {
        EXPECT_TRUE(menus.empty());
        // The key click leaves no event to look at, so accepted says something only for the other
        // ways of asking.
        if (row.ask != Ask::ShiftF10) {
            EXPECT_FALSE(accepted);
        }
        return;
    }
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].path, (NSIndexPath { 0, *row.menuRow }));
    // Only the pointer fixes an exact point; for the keys the table chooses one, and the checks
    // below limit where it may lie.
    if (row.ask == Ask::PointerOnRow) {
        EXPECT_EQ(menus[0].point, pointerAt);
    }
    // The location lies on the row as it shows now.
    EXPECT_EQ(table->indexPathForRowAtPoint(menus[0].point), menus[0].path);
    if (row.ask != Ask::ShiftF10) {
        EXPECT_TRUE(accepted);
    }
    // Row 30 begins at 30 * 44 = 1320, far below the view at offset 30. Together with the row
    // check above, this holds only if the table brings the row into view before it calls the hook.
    EXPECT_TRUE(table->widget()->rect().contains(menus[0].point.toPoint()));
    // Asking for a menu selects nothing.
    EXPECT_TRUE(userSelections.empty());
}

// The first case selects row 1 but points at row 4, so the pointer has to win over the selection.
INSTANTIATE_TEST_SUITE_P(Ways, ContextMenuTest,
    ::testing::Values(MenuCase { "PointerOnARow", Ask::PointerOnRow, 1, 4 },
        MenuCase { "PointerBelowTheLastRow", Ask::PointerBelowTheRows, std::nullopt, std::nullopt },
        MenuCase { "MenuKeyOnTheSelectedRow", Ask::MenuKey, 7, 7 },
        MenuCase { "MenuKeyOnASelectedRowOutOfView", Ask::MenuKey, 30, 30 },
        MenuCase { "MenuKeyWithoutASelection", Ask::MenuKey, std::nullopt, std::nullopt },
        MenuCase { "ShiftF10OnTheSelectedRow", Ask::ShiftF10, 2, 2 },
        MenuCase { "ShiftF10WithoutASelection", Ask::ShiftF10, std::nullopt, std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

struct WheelCase {
    const char* name;
    // The turn as Qt reports it, sideways in x and vertical in y; a negative y scrolls down.
    QPoint angle;
    bool hooked;
    // The row that gets the turn, or none when the table scrolls instead.
    std::optional<long> swipedRow;
    bool scrolls;
};

void PrintTo(const WheelCase& row, std::ostream* out)
{
    *out << row.name;
}

class RowWheelTest : public RowEventsTest, public ::testing::WithParamInterface<WheelCase> { };

TEST_P(RowWheelTest, sidewaysTurnsReachTheRowAndVerticalOnesScroll)
{
    const WheelCase& row = GetParam();
    std::vector<std::pair<NSIndexPath, int>> turns;
    // The hook refers to a local vector, so no wheel event may reach the table after the test body
    // ends.
    if (row.hooked)
        table->onHorizontalWheel = [&turns](const NSIndexPath& path, int deltaX) {
            turns.push_back({ path, deltaX });
        };
    const double before = table->contentOffset();
    const QPoint point = centerOfRow(4);

    // The pixel delta is left null, so the table has only the angle to go by.
    QWheelEvent wheel(point, viewport()->mapToGlobal(point), QPoint(), row.angle, Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport(), &wheel);

    if (row.swipedRow) {
        ASSERT_EQ(turns.size(), 1u);
        EXPECT_EQ(turns[0].first, (NSIndexPath { 0, *row.swipedRow }));
        // Only the sideways part is handed on: a turn of (90, 15) arrives as 90.
        EXPECT_EQ(turns[0].second, row.angle.x());
    } else {
        EXPECT_TRUE(turns.empty());
    }
    if (row.scrolls) {
        EXPECT_GT(table->contentOffset(), before);
    } else
        EXPECT_EQ(table->contentOffset(), before);
}

// The larger part decides: (90, 15) goes to the row, (40, -120) scrolls. A sideways turn without a
// hook does neither.
INSTANTIATE_TEST_SUITE_P(Turns, RowWheelTest,
    ::testing::Values(WheelCase { "SidewaysLeft", QPoint(-120, 0), true, 4, false },
        WheelCase { "SidewaysRightWithAWobble", QPoint(90, 15), true, 4, false },
        WheelCase { "Down", QPoint(0, -120), true, std::nullopt, true },
        WheelCase { "MostlyDown", QPoint(40, -120), true, std::nullopt, true },
        WheelCase { "DownWithoutAHook", QPoint(0, -120), false, std::nullopt, true },
        WheelCase { "SidewaysWithoutAHook", QPoint(-120, 0), false, std::nullopt, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RowEventsTest, anInteractionOnACellTakesTheMenuBeforeTheTable)
{
    // What a row's own context-menu behaviour does: it answers over its cell, in the cell's
    // coordinates, and the table is not asked.
    class CellMenu : public UIInteraction {
    public:
        bool handleEvent(QWidget* receiver, QEvent* event) override
        {
            // Qt passes an unhandled menu request from a child up to its parents and maps the
            // position on the way. Answering only at the cell's own widget therefore counts a
            // request once and gives pos() in the cell's coordinates.
            if (event->type() != QEvent::ContextMenu || receiver != view()->widget())
                return false;
            points.push_back(static_cast<QContextMenuEvent*>(event)->pos());
            return true;
        }
        std::vector<QPoint> points;
    };
    hookMenus();
    auto cell = table->cellForRowAtIndexPath({ 0, 4 });
    auto interaction = std::make_shared<CellMenu>();
    cell->addInteraction(interaction);

    // Row 5 has no interaction, so its request must reach the table, which also proves that the
    // menu hook works.
    for (long row : { 4L, 5L }) {
        auto [target, point] = hitTest(centerOfRow(row));
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
        QApplication::sendEvent(target, &event);
    }

    EXPECT_EQ(interaction->points,
        (std::vector<QPoint> { cell->widget()->mapFrom(viewport(), centerOfRow(4)) }));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].path, (NSIndexPath { 0, 5 }));
    cell->removeInteraction(interaction.get());
}

enum class Hook { DragStart, ContextMenu, HorizontalWheel };

// The names also become the names of the suite's cases, so they must differ and contain no spaces.
const char* hookName(Hook hook)
{
    switch (hook) {
    case Hook::DragStart:
        return "dragStart";
    case Hook::ContextMenu:
        return "contextMenu";
    case Hook::HorizontalWheel:
        return "horizontalWheel";
    }
    return "";
}

void PrintTo(Hook hook, std::ostream* out)
{
    *out << hookName(hook);
}

class ReleasingHookTest : public RowEventsTest, public ::testing::WithParamInterface<Hook> { };

TEST_P(ReleasingHookTest, aHookReleasingTheTableLetsItGoOnceTheEventIsOver)
{
    // The second parameter is generic because two hooks pass a point and the wheel hook passes a
    // whole number.
    const auto release = [this](const NSIndexPath&, auto) { table.reset(); };
    table->onDragStart = release;
    table->onContextMenu = release;
    table->onHorizontalWheel = release;
    // Watches without owning; another shared pointer here would keep the table alive and spoil the
    // check.
    std::weak_ptr<UITableView> watch = table;
    QPointer<QWidget> widget = table->widget();
    auto [target, point] = hitTest(centerOfRow(2));

    switch (GetParam()) {
    case Hook::DragStart: {
        QTest::mousePress(target, Qt::LeftButton, {}, point);
        // Four rows down is 176 points, enough for a drag. moveHeld works out its coordinates
        // before sending, since the table may be gone once the event returns.
        moveHeld(target, centerOfRow(6));
        break;
    }
    case Hook::ContextMenu: {
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
        QApplication::sendEvent(target, &event);
        break;
    }
    case Hook::HorizontalWheel: {
        // Qt hands a wheel turn to the viewport when the cell under it does not take it.
        const QPoint at = centerOfRow(2);
        QWheelEvent wheel(at, viewport()->mapToGlobal(at), QPoint(), QPoint(-120, 0), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &wheel);
        break;
    }
    }

    EXPECT_FALSE(table);
    // The fixture has let go, but the widget was still handling the event and must outlast it.
    EXPECT_FALSE(widget.isNull());
    // Deferred deletions wait for the event loop, which does not run here, so they are carried out
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(widget.isNull());
}

INSTANTIATE_TEST_SUITE_P(Hooks, ReleasingHookTest,
    ::testing::Values(Hook::DragStart, Hook::ContextMenu, Hook::HorizontalWheel),
    [](const auto& info) { return std::string(hookName(info.param)); });

} // namespace
