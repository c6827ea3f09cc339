#include "RowsTestSupport.h"

#include "support/DragAndDrop.h"

#include "foundation/NSUserActivity.h"
#include "ui/NSItemProvider.h"
#include "ui/UserActivityMimeData.h"

#include <QCursor>
#include <QDrag>
#include <QMimeData>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// Rows dragged out of a real window: what the drag carries, and what becomes of it where it
// ends. The window stands away from the screen's top-left corner, so there is desktop around it.
class RowDrag : public RowsTest {
protected:
    void open(int count)
    {
        RowsTest::open(entries(count));
        window->move(windowOrigin);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->pos() == windowOrigin; }));
    }

    // Presses on the row and drags it as the pointer does; the carrier takes the drag there.
    void dragRow(long row)
    {
        const auto [target, point] = targetAt(row);
        DragAndDrop::pressAndDrag(target, point);
    }

    // Ends the drag with the pointer at the screen point, delivering it to whatever widget of
    // the application is there; `taken` stands for another program's window that took it.
    void endAt(const QPoint& screenPoint, Qt::DropAction taken = Qt::IgnoreAction)
    {
        carrier.carry = [this, screenPoint, taken](QDrag& drag) {
            data = drag.mimeData()->data(UserActivityMimeData::mimeType());
            QCursor::setPos(screenPoint);
            if (QWidget* under = QApplication::widgetAt(screenPoint))
                return DragAndDrop::deliver(under, under->mapFromGlobal(screenPoint),
                    drag.mimeData(), UIDragSession::actions)
                    .action;
            return taken;
        };
    }

    std::shared_ptr<UIWindowScene> secondScene() const
    {
        const auto& scenes = application->connectedScenes();
        return scenes.size() == 2 ? std::dynamic_pointer_cast<UIWindowScene>(scenes.back())
                                  : nullptr;
    }

    static int visibleWindows()
    {
        const auto widgets = QApplication::topLevelWidgets();
        return int(std::count_if(widgets.begin(), widgets.end(),
            [](const QWidget* widget) { return widget->isVisible(); }));
    }

    static constexpr QPoint windowOrigin { 700, 250 };
    DragAndDrop::Carrier carrier;
    QByteArray data;
};

TEST_F(RowDrag, OneItemCarriesTheRowsOpenEntryActivityAndNothingElse)
{
    open(3);
    const auto items = list->itemsForBeginningDragSession(table(), nullptr, { 0, 1 });
    ASSERT_EQ(items.size(), 1u);
    ASSERT_TRUE(items[0]->itemProvider());
    EXPECT_FALSE(items[0]->itemProvider()->registeredObject());
    const auto activity = items[0]->itemProvider()->registeredUserActivity();
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->activityType(), Entry::openDetailActivityType());
    ASSERT_TRUE(activity->userInfo());
    EXPECT_EQ(activity->userInfo()->count(), 1);
    ASSERT_TRUE(activity->userInfo()->objectForKey<NSString>(QStringLiteral("entryID")));
    EXPECT_EQ(
        *activity->userInfo()->objectForKey<NSString>(QStringLiteral("entryID")), store()[1].id);

    // Through the window: a press on the row that moves the drag distance offers the activity
    // under the application's own type, and no text, image or file.
    endAt(QPoint(window->frameGeometry().center()));
    dragRow(1);
    ASSERT_EQ(carrier.started, 1);
    EXPECT_EQ(carrier.formats, QStringList { UserActivityMimeData::mimeType() });
    QMimeData carried;
    carried.setData(UserActivityMimeData::mimeType(), data);
    const auto read = UserActivityMimeData::activityFrom(&carried);
    ASSERT_TRUE(read && read->userInfo());
    EXPECT_EQ(read->activityType(), Entry::openDetailActivityType());
    ASSERT_TRUE(read->userInfo()->objectForKey<NSString>(QStringLiteral("entryID")));
    EXPECT_EQ(*read->userInfo()->objectForKey<NSString>(QStringLiteral("entryID")), store()[1].id);
    // The release that ended the drag selected nothing.
    EXPECT_EQ(table()->indexPathForSelectedRow(), (NSIndexPath { 0, 0 }));
}

TEST_F(RowDrag, ARowTheStoreNoLongerHasIsNotDragged)
{
    open(2);
    EXPECT_TRUE(list->itemsForBeginningDragSession(table(), nullptr, { 0, 2 }).empty());
    EXPECT_TRUE(list->itemsForBeginningDragSession(table(), nullptr, { 1, 0 }).empty());
    DataService::shared().entries.clear();
    dragRow(1);
    EXPECT_EQ(carrier.started, 0);
}

// Where a drop lands outside the windows, and where the new window's corner goes: at the point,
// or moved in so that the window stays on the screen.
struct OutsideCase {
    const char* name;
    QPoint drop;
    // Whether the window fits below and right of the point; else it ends in the screen's corner.
    bool fits;
};

void PrintTo(const OutsideCase& row, std::ostream* out)
{
    *out << row.name;
}

class RowDragOutside : public RowDrag, public ::testing::WithParamInterface<OutsideCase> { };

TEST_P(RowDragOutside, OpensASecondWindowShowingTheEntryWhereItWasDropped)
{
    open(3);
    const OutsideCase& row = GetParam();
    ASSERT_FALSE(QApplication::topLevelAt(row.drop));
    endAt(row.drop);
    dragRow(2);
    ASSERT_EQ(carrier.started, 1);

    ASSERT_TRUE(QTest::qWaitFor([&] { return secondScene() != nullptr; }));
    const auto opened = secondScene();
    QMainWindow* second = mainWindowOf(*opened);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    ASSERT_TRUE(editorOf(*opened)->entry());
    EXPECT_EQ(editorOf(*opened)->entry()->id, store()[2].id);
    const QRect frame = second->frameGeometry();
    EXPECT_EQ(
        frame.topLeft(), row.fits ? row.drop : QPoint(1920 - frame.width(), 1080 - frame.height()));
    // The first window still shows what it showed.
    EXPECT_EQ(window->pos(), windowOrigin);
    EXPECT_EQ(application->connectedScenes().front(), scene);
}

INSTANTIATE_TEST_SUITE_P(Drops, RowDragOutside,
    ::testing::Values(OutsideCase { "topLeftOfTheDesktop", { 40, 30 }, true },
        OutsideCase { "nearTheScreensCorner", { 1900, 1070 }, false }),
    [](const auto& info) { return std::string(info.param.name); });

// Drags that end where no window should open.
struct NothingCase {
    const char* name;
    enum class End {
        OverItsOwnWindow,
        OverTheListItCameFrom,
        TakenByAnotherProgram,
        CancelledWithEscape
    } end;
};

void PrintTo(const NothingCase& row, std::ostream* out)
{
    *out << row.name;
}

class RowDragNothing : public RowDrag, public ::testing::WithParamInterface<NothingCase> { };

TEST_P(RowDragNothing, OpensNoWindowAndChangesNothing)
{
    open(3);
    const auto before = storedIds();
    using End = NothingCase::End;
    switch (GetParam().end) {
    case End::OverItsOwnWindow:
        endAt(window->mapToGlobal(window->rect().center()));
        break;
    case End::OverTheListItCameFrom:
        endAt(table()->viewport()->mapToGlobal(rowPoint(0)));
        break;
    case End::TakenByAnotherProgram:
        endAt({ 40, 30 }, Qt::CopyAction);
        break;
    case End::CancelledWithEscape:
        carrier.carry = [this](QDrag&) {
            QCursor::setPos(40, 30);
            // The drag's loop turns, then Escape ends it as Qt's own drag does: IgnoreAction.
            QCoreApplication::processEvents();
            QTest::keyClick(window, Qt::Key_Escape);
            return Qt::IgnoreAction;
        };
        break;
    }
    dragRow(1);
    ASSERT_EQ(carrier.started, 1);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(application->connectedScenes().size(), 1u);
    EXPECT_EQ(visibleWindows(), 1);
    EXPECT_EQ(storedIds(), before);
}

INSTANTIATE_TEST_SUITE_P(Ends, RowDragNothing,
    ::testing::Values(NothingCase { "overItsOwnWindow", NothingCase::End::OverItsOwnWindow },
        NothingCase { "overTheListItCameFrom", NothingCase::End::OverTheListItCameFrom },
        NothingCase { "takenByAnotherProgram", NothingCase::End::TakenByAnotherProgram },
        NothingCase { "cancelledWithEscape", NothingCase::End::CancelledWithEscape }),
    [](const auto& info) { return std::string(info.param.name); });

// The entry goes while its row is dragged: the window the drop asks for keeps its default
// content and says why, as a window opened for a deleted entry does.
TEST_F(RowDrag, AnEntryRemovedDuringTheDragOpensAWindowWithoutIt)
{
    open(3);
    const NSString dragged = store()[2].id;
    carrier.carry = [](QDrag&) {
        DataService::shared().removeEntryAt(2);
        QCursor::setPos(40, 30);
        return Qt::IgnoreAction;
    };
    dragRow(2);
    ::testing::internal::CaptureStdout();
    const bool opened = QTest::qWaitFor([&] { return secondScene() != nullptr; });
    const std::string written = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(opened);
    EXPECT_EQ(written.rfind("Failed to restore from ", 0), 0u) << written;
    const auto editor = editorOf(*secondScene());
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->entry() && editor->entry()->id == dragged);
    EXPECT_EQ(store().size(), 2u);
}

// A second window opened by a drop, then a drag out of it onto the first: still two windows.
TEST_F(RowDrag, ADropOnAnotherWindowOfTheApplicationOpensNone)
{
    open(2);
    endAt({ 40, 30 });
    dragRow(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return secondScene() != nullptr; }));
    QMainWindow* second = mainWindowOf(*secondScene());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));

    endAt(window->mapToGlobal(QPoint(window->width() - 20, window->height() / 2)));
    ASSERT_TRUE(QApplication::topLevelAt(
                    window->mapToGlobal(QPoint(window->width() - 20, window->height() / 2)))
        == window);
    auto* secondTable = listOf(*secondScene())->tableView();
    const QPoint from(60, int(0.5 * secondTable->rowHeight()));
    QWidget* target = secondTable->viewport()->childAt(from);
    DragAndDrop::pressAndDrag(target ? target : secondTable->viewport(),
        target ? target->mapFrom(secondTable->viewport(), from) : from);
    ASSERT_EQ(carrier.started, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(application->connectedScenes().size(), 2u);
}

} // namespace
