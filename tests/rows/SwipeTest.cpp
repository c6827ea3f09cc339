/*
 * Checks the delete action behind a swiped list row, from the configuration the list hands out to
 * the entry leaving the store. The tests fill the shared store and open a window, then swipe with
 * wheel or touch events, or call an action's handler directly. A swipe moves the row's widget to a
 * negative x and shows the actions widget beside it; a click or tap there removes the entry from
 * the store. Rows are renumbered by a removal, so the tests note the stored ids first and compare
 * ids, not rows, afterwards.
 */
#include "RowsTestSupport.h"

#include "foundation/NSUndoManager.h"
#include "ui/UIImage.h"
#include "ui/UISwipeActionsConfiguration.h"

#include <QKeyEvent>

using Swipe = RowsTest;

TEST_F(Swipe, TheListGivesEveryRowOneDestructiveDeleteWithTheTrashImage)
{
    open(entries(2));
    for (long row : { 0L, 1L }) {
        const auto configuration
            = list->trailingSwipeActionsConfigurationForRowAtIndexPath(table(), { 0, row });
        ASSERT_TRUE(configuration);
        ASSERT_EQ(configuration->actions().size(), 1u);
        const auto& action = configuration->actions()[0];
        EXPECT_EQ(action->style(), UIContextualActionStyle::Destructive);
        EXPECT_EQ(action->title(), "Delete");
        ASSERT_TRUE(action->image());
        // QIcon has no equality operator; equal cache keys show that both icons share the same
        // data.
        EXPECT_EQ(action->image()->icon().cacheKey(),
            UIImage::systemImageNamed(QStringLiteral("trash"))->icon().cacheKey());
    }
    // No entry there: nothing to swipe.
    EXPECT_FALSE(list->trailingSwipeActionsConfigurationForRowAtIndexPath(table(), { 0, 2 }));
    EXPECT_EQ(list->editingStyleForRowAtIndexPath(table(), { 0, 1 }),
        UITableViewCellEditingStyle::Delete);
}

TEST_F(Swipe, ASidewaysWheelRevealsDeleteWhoseClickRemovesTheRowUndoably)
{
    open(entries(3));
    const auto before = storedIds();
    // One turn without a scroll phase has to open the row fully by itself, since no end event
    // follows to settle it.
    wheelSideways(1, -120);
    ASSERT_EQ(table()->indexPathForSwipedRow(), (NSIndexPath { 0, 1 }));
    SwipeActionsWidget* actions = swipeActions();
    ASSERT_TRUE(actions);
    ASSERT_TRUE(actions->isVisible());
    // The row slid aside by the width of its actions, which fill the space it left.
    const auto cell = table()->cellForRowAtIndexPath({ 0, 1 });
    EXPECT_EQ(cell->widget()->x(), -actions->fullWidth());
    // QRect's right() is left + width - 1, so a widget flush with the viewport's edge ends at
    // width - 1.
    EXPECT_EQ(actions->geometry().right(), table()->viewport()->width() - 1);
    EXPECT_EQ(table()->cellForRowAtIndexPath({ 0, 0 })->widget()->x(), 0);

    // Created after the swipe, so it counts just the posts that the click and its removal cause.
    NotificationCounter posts(JournalNotifications::entriesUpdated());
    QTest::mouseClick(actions, Qt::LeftButton, {}, actions->actionRect(0).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return store().size() == 2; }));
    EXPECT_EQ(posts.count, 1);
    EXPECT_EQ(storedIds(), (std::vector<NSString> { before[0], before[2] }));
    EXPECT_FALSE(table()->indexPathForSwipedRow());
    // The swiped row is forgotten by now, but the widget may go a little later, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !swipeActions(); }));

    NSUndoManager::shared().undo();
    // Comparing the whole list shows that the entry came back with its old id and in its old
    // place, between the other two.
    EXPECT_EQ(storedIds(), before);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 3);
}

TEST_F(Swipe, ATouchpadSwipeFollowsTheFingersAndSettlesAtItsEnd)
{
    open(entries(3));
    wheelSideways(0, -20, Qt::ScrollBegin);
    wheelSideways(0, -20, Qt::ScrollUpdate);
    ASSERT_TRUE(swipeActions());
    // Two turns of -20 leave the row at -20, not -40: just one of them counts towards the offset.
    EXPECT_EQ(table()->cellForRowAtIndexPath({ 0, 0 })->widget()->x(), -20);
    // Less than half way: the end of the swipe slides the row home.
    wheelSideways(0, 0, Qt::ScrollEnd);
    EXPECT_FALSE(table()->indexPathForSwipedRow());
    EXPECT_EQ(table()->cellForRowAtIndexPath({ 0, 0 })->widget()->x(), 0);

    // No ScrollBegin precedes these updates, so a swipe must also start from an update. Their -120
    // in total goes far enough for the end to slide the row on to the full width of its actions.
    for (int step = 0; step < 6; ++step)
        wheelSideways(0, -20, Qt::ScrollUpdate);
    wheelSideways(0, 0, Qt::ScrollEnd);
    ASSERT_TRUE(swipeActions());
    EXPECT_EQ(
        table()->cellForRowAtIndexPath({ 0, 0 })->widget()->x(), -swipeActions()->fullWidth());
}

// The function takes the base fixture because SwipeCloses, declared below, needs this type as its
// parameter first.
struct CloseCase {
    const char* name;
    std::function<void(RowsTest&, const QMainWindow*)> close;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const CloseCase& row, std::ostream* out)
{
    *out << row.name;
}

// The using declarations make two protected helpers public, so that the lambdas of the cases,
// which are outside the class, can call them. Their downcast holds because the test body passes
// itself, a SwipeCloses.
class SwipeCloses : public Swipe, public ::testing::WithParamInterface<CloseCase> {
public:
    using RowsTest::targetAt;
    using RowsTest::wheelSideways;
};

// Every way of closing the actions leaves every entry and the selection as they were.
TEST_P(SwipeCloses, WithoutDeletingOrSelecting)
{
    open(entries(3));
    const auto before = storedIds();
    // Compared with its later value rather than with a fixed row, so the test does not depend on
    // what a new window selects.
    const auto selected = table()->indexPathForSelectedRow();
    wheelSideways(1, -120);
    ASSERT_TRUE(swipeActions());
    GetParam().close(*this, window);
    EXPECT_FALSE(table()->indexPathForSwipedRow());
    EXPECT_EQ(table()->cellForRowAtIndexPath({ 0, 1 })->widget()->x(), 0);
    EXPECT_EQ(storedIds(), before);
    EXPECT_EQ(table()->indexPathForSelectedRow(), selected);
}

INSTANTIATE_TEST_SUITE_P(Ways, SwipeCloses,
    ::testing::Values(CloseCase { "swipeBack",
                          [](RowsTest& test, const QMainWindow*) {
                              static_cast<SwipeCloses&>(test).wheelSideways(1, 120);
                          } },
        CloseCase { "escape",
            [](RowsTest&, const QMainWindow* window) {
                // Sent to the native window, not to a chosen widget, so Qt routes the key as it
                // does a real one.
                QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            } },
        CloseCase { "clickOnAnotherRow",
            [](RowsTest& test, const QMainWindow*) {
                // QTest delivers the click to the very widget it is given, so the deepest one
                // under the point has to be found first. This click must close the swipe without
                // selecting row 2.
                const auto [target, point] = static_cast<SwipeCloses&>(test).targetAt(2);
                QTest::mouseClick(target, Qt::LeftButton, {}, point);
            } }),
    [](const auto& info) { return std::string(info.param.name); });

// Actions made before the store changed act only on the entry they were made for.
TEST_F(Swipe, StaleActionsNeverDeleteAnotherEntry)
{
    open(entries(3));
    const auto before = storedIds();
    const auto middle = list->trailingSwipeActionsConfigurationForRowAtIndexPath(table(), { 0, 1 });
    const auto last = list->trailingSwipeActionsConfigurationForRowAtIndexPath(table(), { 0, 2 });
    // The entries of rows 1 and 2 move up to rows 0 and 1. The action made for row 1 must then
    // delete neither before[2], now in that row, nor before[1], now in row 0.
    DataService::shared().removeEntryAt(0);
    const auto run = [](const std::shared_ptr<UISwipeActionsConfiguration>& configuration) {
        auto& action = *configuration->actions()[0];
        action.handler()(action, nullptr, [](bool) {});
    };
    run(middle); // Row 1 now holds the last entry.
    run(last); // Row 2 is past the end.
    EXPECT_EQ(storedIds(), (std::vector<NSString> { before[1], before[2] }));

    // The swipe open when another window removes an entry closes with the change.
    wheelSideways(1, -120);
    ASSERT_TRUE(swipeActions());
    DataService::shared().removeEntryAt(0);
    EXPECT_FALSE(table()->indexPathForSwipedRow());
    EXPECT_EQ(storedIds(), (std::vector<NSString> { before[2] }));
}

// One finger: sideways over a row reveals its actions, whose tap deletes; a tap on a row selects.
TEST_F(Swipe, ATouchSwipeRevealsDeleteAndATapSelects)
{
    open(entries(3));
    const auto before = storedIds();
    // The test owns the device it makes; deleting it takes it off Qt's list.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice* finger = device.get();
    QWidget* viewport = table()->viewport();
    QWidget* top = window;
    // Touches go to the top-level window, so points are mapped into its coordinates. The finger
    // starts at x = 60 + 120 = 180 in the viewport, which leaves room for the 140 to the left: it
    // ends at 40.
    const auto at = [&](long row, int dx) {
        return viewport->mapTo(top, rowPoint(row) + QPoint(120 + dx, 0));
    };

    QTest::touchEvent(top, finger).press(0, at(1, 0));
    // Seven moves of 20 each. The temporary sequence sends its event when it is destroyed, at the
    // end of each statement.
    for (int dx = -20; dx >= -140; dx -= 20)
        QTest::touchEvent(top, finger).move(0, at(1, dx));
    QTest::touchEvent(top, finger).release(0, at(1, -140));
    ASSERT_EQ(table()->indexPathForSwipedRow(), (NSIndexPath { 0, 1 }));
    SwipeActionsWidget* actions = swipeActions();
    ASSERT_TRUE(actions);
    EXPECT_EQ(table()->cellForRowAtIndexPath({ 0, 1 })->widget()->x(), -actions->fullWidth());
    EXPECT_EQ(storedIds(), before);

    const QPoint button = actions->mapTo(top, actions->actionRect(0).center());
    QTest::touchEvent(top, finger).press(0, button);
    QTest::touchEvent(top, finger).release(0, button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return store().size() == 2; }));
    EXPECT_EQ(storedIds(), (std::vector<NSString> { before[0], before[2] }));

    // Press and release at one point make a tap. Row 1 holds before[2] since the deletion, so that
    // is the entry the editor must show.
    QTest::touchEvent(top, finger).press(0, at(1, 0));
    QTest::touchEvent(top, finger).release(0, at(1, 0));
    EXPECT_EQ(table()->indexPathForSelectedRow(), (NSIndexPath { 0, 1 }));
    EXPECT_EQ(editorOf(*scene)->entry()->id, before[2]);
}
