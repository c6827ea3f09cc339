/*
 * Checks that dragging a table row starts a drag with what the table's drag delegate gives, and
 * that an activity survives being turned into mime data and back. The carrier receives each drag
 * while it runs and copies its data, pixmap and session into the fixture, where the tests compare
 * them after dragRow returns. When the delegate gives no item or has been released, the same
 * gesture must reach the table's onDragStart hook instead. The last test needs no table and
 * exercises the mime conversion alone.
 */
#include "TableFixture.h"

#include "support/DragAndDrop.h"

#include "foundation/NSUserActivity.h"
#include "ui/NSItemProvider.h"
#include "ui/UITableViewDragDelegate.h"
#include "ui/UserActivityMimeData.h"

#include <QDrag>
#include <QMimeData>

#include <ostream>
#include <string>

namespace {

class Rows : public UITableViewDataSource {
public:
    long numberOfRowsInSection(UITableView*, long) override { return 6; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override
    {
        return tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Word"), indexPath);
    }
};

// Gives each row one item with an activity naming the row, or nothing when told so.
class ActivityRows : public UITableViewDragDelegate {
public:
    std::vector<UIDragItemPtr> itemsForBeginningDragSession(
        UITableView*, UIDragSession* session, const NSIndexPath& indexPath) override
    {
        // Noted before the check of gives, so a row that yields nothing still counts as asked.
        asked.push_back(indexPath);
        // The raw pointer serves only to compare identity; the fixture's shared pointer holds the
        // session meanwhile.
        sessions.push_back(session);
        if (!gives)
            return {};
        auto activity = std::make_shared<NSUserActivity>(QStringLiteral("test.row"));
        // The row goes in as text, so row 2 is read back as the string "2".
        activity->setUserInfo(
            NSDictionary { { QStringLiteral("row"), std::any(QString::number(indexPath.row)) } });
        auto provider = std::make_shared<NSItemProvider>();
        provider->registerObject(activity, NSItemProviderRepresentationVisibility::All);
        return { UIDragItem::initWithItemProvider(provider) };
    }

    bool gives = true;
    std::vector<NSIndexPath> asked;
    std::vector<UIDragSession*> sessions;
};

// A table whose rows drag through its drag delegate; the carrier takes each drag and records
// what it offered.
class RowDragSourceTest : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        table->setDataSource(&rows);
        table->setDragDelegate(dragDelegate);
        // Set even for the tests that expect a drag, so that one falling through to the hook shows
        // up in hooked.
        table->onDragStart
            = [this](const NSIndexPath& path, const QPointF&) { hooked.push_back(path); };
        carrier.carry = [this](QDrag& drag) {
            data = drag.mimeData()->data(UserActivityMimeData::mimeType());
            pixmap = drag.pixmap();
            // Holding the shared pointer keeps the session readable after the drag, when current()
            // gives none.
            session = UIDragSession::current();
            // Taken: the drag ends where no window opens.
            return Qt::CopyAction;
        };
    }

    void TearDown() override
    {
        session.reset();
        // The table was given the address of a fixture member, so it is detached before the base
        // class lets the table go.
        table->setDataSource(nullptr);
        TableFixture::TearDown();
    }

    // Presses the deepest widget at the row's centre; with 44-point rows and no scrolling, row 2
    // is pressed at y = 2 * 44 + 22 = 110.
    void dragRow(long row)
    {
        auto [target, point] = hitTest(centerOfRow(row));
        DragAndDrop::pressAndDrag(target, point);
    }

    Rows rows;
    std::shared_ptr<ActivityRows> dragDelegate = std::make_shared<ActivityRows>();
    DragAndDrop::Carrier carrier;
    std::vector<NSIndexPath> hooked;
    QByteArray data;
    QPixmap pixmap;
    std::shared_ptr<UIDragSession> session;
};

TEST_F(RowDragSourceTest, ARowDragsWhatItsDelegateGivesAsTheActivityAlone)
{
    dragRow(2);
    // One entry means that the delegate is asked once per drag, and only about the pressed row.
    ASSERT_EQ(dragDelegate->asked, (std::vector<NSIndexPath> { { 0, 2 } }));
    ASSERT_EQ(carrier.started, 1);
    EXPECT_TRUE(hooked.empty());
    EXPECT_EQ(carrier.formats, QStringList { UserActivityMimeData::mimeType() });
    // The session that ran is the one the delegate saw, with the row as the item's source.
    ASSERT_TRUE(session);
    EXPECT_EQ(session.get(), dragDelegate->sessions.front());
    ASSERT_EQ(session->items().size(), 1u);
    EXPECT_EQ(session->sourceIndexPath(0, table.get()), (NSIndexPath { 0, 2 }));
    // The pointer shows the row.
    EXPECT_EQ(pixmap.size(), table->cellForRowAtIndexPath({ 0, 2 })->widget()->size());
    EXPECT_FALSE(UIDragSession::current());
    // A press that became a drag must not select the row as well.
    EXPECT_TRUE(userSelections.empty());

    // Refilled from the copied bytes, which shows that they alone are enough to rebuild the
    // activity.
    QMimeData carried;
    carried.setData(UserActivityMimeData::mimeType(), data);
    const auto activity = UserActivityMimeData::activityFrom(&carried);
    ASSERT_TRUE(activity && activity->userInfo());
    EXPECT_EQ(activity->activityType(), "test.row");
    ASSERT_TRUE(activity->userInfo()->objectForKey<NSString>(QStringLiteral("row")));
    EXPECT_EQ(*activity->userInfo()->objectForKey<NSString>(QStringLiteral("row")), "2");

    // The next press drags again.
    dragRow(4);
    EXPECT_EQ(carrier.started, 2);
}

// Without items to drag, the press goes to the hook, as it does without a delegate.
struct NoItemsCase {
    const char* name;
    bool delegateGives;
    bool delegateLives;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its
// messages.
void PrintTo(const NoItemsCase& row, std::ostream* out)
{
    *out << row.name;
}

class RowDragWithoutItems : public RowDragSourceTest,
                            public ::testing::WithParamInterface<NoItemsCase> { };

TEST_P(RowDragWithoutItems, GoesToTheDragStartHook)
{
    // Has to come before the reset below, which leaves the pointer null in the released case.
    dragDelegate->gives = GetParam().delegateGives;
    if (!GetParam().delegateLives)
        dragDelegate.reset();
    dragRow(3);
    EXPECT_EQ(carrier.started, 0);
    EXPECT_EQ(hooked, (std::vector<NSIndexPath> { { 0, 3 } }));
}

// The released case keeps gives true, so only the missing delegate can explain why the hook is
// called.
INSTANTIATE_TEST_SUITE_P(Delegates, RowDragWithoutItems,
    ::testing::Values(
        NoItemsCase { "givingNothing", false, true }, NoItemsCase { "released", true, false }),
    [](const auto& info) { return std::string(info.param.name); });

// What an activity becomes as drag data and back: its type and the user info's texts, numbers
// and flags; values of other kinds are left out, data that is not an activity reads as none.
TEST(UserActivityMimeDataTest, CarriesTheTypeAndTheUserInfoValuesThatCrossPrograms)
{
    NSUserActivity activity(QStringLiteral("a.type"));
    activity.setUserInfo(NSDictionary { { QStringLiteral("text"), std::any(QStringLiteral("é")) },
        { QStringLiteral("flag"), std::any(true) }, { QStringLiteral("number"), std::any(2.5) },
        { QStringLiteral("pointer"), std::any(&activity) } });
    std::unique_ptr<QMimeData> data(UserActivityMimeData::make(activity));
    EXPECT_EQ(data->formats(), QStringList { UserActivityMimeData::mimeType() });
    const auto read = UserActivityMimeData::activityFrom(data.get());
    ASSERT_TRUE(read && read->userInfo());
    EXPECT_EQ(read->activityType(), "a.type");
    // Four values went in and the pointer is dropped, so three come back.
    EXPECT_EQ(read->userInfo()->count(), 3);
    EXPECT_EQ(*read->userInfo()->objectForKey<NSString>(QStringLiteral("text")), "é");
    EXPECT_TRUE(*read->userInfo()->objectForKey<bool>(QStringLiteral("flag")));
    EXPECT_EQ(*read->userInfo()->objectForKey<double>(QStringLiteral("number")), 2.5);

    NSUserActivity bare(QStringLiteral("b"));
    std::unique_ptr<QMimeData> bareData(UserActivityMimeData::make(bare));
    const auto readBare = UserActivityMimeData::activityFrom(bareData.get());
    ASSERT_TRUE(readBare);
    // Missing user info stays missing and does not turn into an empty dictionary.
    EXPECT_FALSE(readBare->userInfo());

    // All under the right format, yet none is an activity: broken JSON, a type that is a number,
    // an array in place of an object, and no bytes.
    for (const QByteArray& bytes : { QByteArray("not json"), QByteArray("{\"activityType\":1}"),
             QByteArray("[]"), QByteArray() }) {
        QMimeData other;
        other.setData(UserActivityMimeData::mimeType(), bytes);
        EXPECT_FALSE(UserActivityMimeData::activityFrom(&other)) << bytes.toStdString();
    }
    // The content would do, but it is offered as plain text, and the format decides.
    QMimeData text;
    text.setText(QStringLiteral("{\"activityType\":\"a\"}"));
    EXPECT_FALSE(UserActivityMimeData::activityFrom(&text));
    EXPECT_FALSE(UserActivityMimeData::activityFrom(nullptr));
}

} // namespace
