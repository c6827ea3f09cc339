/*
 * Runs the list beside the editor in a real window and checks what the list shows, selects and
 * opens as the user or the store acts. Most tests fill the shared store through open(), which must
 * come before the helpers that reach into root, then click, type, step or edit and read back
 * table, editor and store. Entries edited directly in the store reach the list only once
 * postEntriesUpdated() follows. Selection depends on equality with the editor's entry: the last
 * equal row is selected, while the current index is the first. The colour tests grab painted rows
 * and read their pixels.
 */
#include "ListTestSupport.h"
#include "support/Pixels.h"

#include "editor/EntryTableViewController.h"
#include "foundation/NSLocale.h"
#include "list/EntryTableViewCell.h"
#include "list/MainTableViewController.h"
#include "model/DataService.h"
#include "resources/AppActions.h"
#include "resources/Scenes.h"
#include "split/RootSplitViewController.h"
#include "ui/UICollectionView.h"
#include "ui/UICollectionViewDiffableDataSource.h"
#include "ui/UIColor.h"
#include "ui/UIImageView.h"
#include "ui/UILabel.h"
#include "ui/UINavigationController.h"
#include "ui/UIStoryboard.h"
#include "ui/UITableView.h"
#include "ui/UITableViewDiffableDataSource.h"
#include "ui/UITextView.h"
#include "ui/UIWindow.h"

#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <functional>

namespace {

// Entries an hour apart from 5 March 2024, 09:00 UTC, so each row has its own time.
std::vector<Entry> makeEntries(int count)
{
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        entries.push_back(Entry { QStringLiteral("entry-%1").arg(i),
            NSDate::dateWithTimeIntervalSince1970(1709629200 + 3600.0 * i), std::nullopt, {},
            false });
    }
    return entries;
}

// A window of storyboard "Main": the list beside the editor, as the application opens it.
class ListWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        registerResources();
        // Date and time texts below are written for en_US, so the locale is fixed here instead of
        // taken from the machine.
        NSLocale::setCurrentLocaleIdentifier(QStringLiteral("en_US"));
        // The store is shared by all tests of the process; emptying it first drops what an earlier
        // test left, as TearDown does not.
        DataService::shared().entries.clear();
    }

    void TearDown() override
    {
        // Null in a test that never calls open(), such as the one that releases the list.
        if (window)
            window->close();
        window.reset();
        root.reset();
        WindowTest::TearDown();
    }

    // Fills the store before the controllers exist, so their first appearance already finds the
    // rows. Taking the vector by value leaves the caller's copy intact for later comparison. A
    // failed assertion ends only this helper, not the test that called it.
    void open(std::vector<Entry> entries, const QSize& size = { 900, 600 })
    {
        DataService::shared().entries = std::move(entries);
        root = std::dynamic_pointer_cast<RootSplitViewController>(
            UIStoryboard::storyboardWithName(QStringLiteral("Main"))
                ->instantiateInitialViewController());
        ASSERT_TRUE(root);
        window = std::make_shared<UIWindow>();
        window->setRootViewController(root);
        window->mainWindow()->resize(size);
        window->makeKeyAndVisible();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->mainWindow()));
        ASSERT_TRUE(list());
        ASSERT_TRUE(list()->isViewLoaded());
    }

    std::shared_ptr<MainTableViewController> list() const { return root->primaryListController(); }
    std::shared_ptr<EntryTableViewController> shownEditor() const
    {
        return root->secondaryEditorController();
    }
    UITableView* table() const { return list()->tableView(); }
    const ChunkedList<Entry>& store() const { return DataService::shared().entries; }

    std::optional<long> selectedRow() const
    {
        const auto path = table()->indexPathForSelectedRow();
        return path ? std::optional<long>(path->row) : std::nullopt;
    }

    // Null for a row with no cell at present, such as one scrolled out of view, and for a cell of
    // another class.
    std::shared_ptr<EntryTableViewCell> cellAt(long row) const
    {
        return std::dynamic_pointer_cast<EntryTableViewCell>(
            table()->cellForRowAtIndexPath({ 0, row }));
    }

    // A real click on the row, delivered to whatever widget of the row is under the pointer.
    void clickRow(long row)
    {
        QWidget* viewport = table()->viewport();
        // The middle of the row in viewport coordinates: its distance from the top of the content,
        // less the scrolled distance. Unscrolled, row 1 is clicked 1.5 row heights down. This
        // needs rows of one height with nothing above the first, and the row must be in view.
        const QPoint point(60, int((row + 0.5) * table()->rowHeight() - table()->contentOffset()));
        QWidget* target = viewport->childAt(point);
        if (!target)
            target = viewport;
        // The position has to be in the target's own coordinates, so the viewport point is mapped
        // for whichever widget was found.
        QTest::mouseMove(target, target->mapFrom(viewport, point));
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(viewport, point));
    }

    std::shared_ptr<RootSplitViewController> root;
    std::shared_ptr<UIWindow> window;
};

TEST_F(ListWindowTest, emptyStoreGivesOneEmptySectionAndNothingToStepTo)
{
    open({});
    EXPECT_EQ(table()->numberOfSections(), 1);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(list()->dataSource->snapshot().sectionIdentifiers(), std::vector<int> { 0 });
    EXPECT_FALSE(list()->currentEntryIndex());
    EXPECT_FALSE(shownEditor()->entry());
    // Holding the editor lets the pointer check below show that stepping made no new one.
    const auto editor = shownEditor();
    list()->selectPreviousEntry();
    list()->selectNextEntry();
    EXPECT_EQ(shownEditor(), editor);
    EXPECT_FALSE(selectedRow());
    EXPECT_EQ(list()->indexPathForPreferredFocusedViewInTableView(table()), (NSIndexPath { 0, 0 }));
}

TEST_F(ListWindowTest, firstAppearanceGivesTheEditorTheFirstEntryAndSelectsItsRow)
{
    open(makeEntries(3));
    ASSERT_TRUE(shownEditor()->entry());
    EXPECT_EQ(*shownEditor()->entry(), store()[0]);
    EXPECT_EQ(list()->entryTableViewController, shownEditor());
    EXPECT_EQ(selectedRow(), 0);
    ASSERT_TRUE(cellAt(0));
    EXPECT_TRUE(cellAt(0)->isSelected());
    EXPECT_EQ(list()->currentEntryIndex(), 0);

    // The rest of the set-up: its own rows, footer and delegate; no bar above the list.
    EXPECT_EQ(table()->dataSource(), list()->dataSource.get());
    EXPECT_EQ(table()->delegate(), static_cast<UITableViewDelegate*>(list().get()));
    EXPECT_TRUE(table()->tableFooterView());
    EXPECT_TRUE(list()->navigationController()->isNavigationBarHidden());
    EXPECT_FALSE(list()->navigationController()->navigationBar()->isVisible());
    EXPECT_EQ(list()->editingStyleForRowAtIndexPath(table(), { 0, 2 }),
        UITableViewCellEditingStyle::Delete);
    EXPECT_FALSE(list()->canBecomeFirstResponder());
}

// The editor is on screen before the list first appears; the first entry it is then given shows
// its images as well as its text.
TEST_F(ListWindowTest, firstAppearanceShowsTheFirstEntrysImagesInTheEditor)
{
    QImage photo(32, 24, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    std::vector<Entry> entries = makeEntries(2);
    entries[0].images = { std::make_shared<UIImage>(photo) };
    open(entries);
    const auto editor = shownEditor();
    ASSERT_TRUE(editor && editor->entry());
    ASSERT_EQ(editor->collectionView->numberOfItemsInSection(0), 1);
    // The item is compared as a shared pointer, so it must be the very image object put into the
    // entry, not an equal copy.
    EXPECT_EQ(editor->dataSource->itemIdentifierForIndexPath({ 0, 0 }), entries[0].images[0]);
}

TEST_F(ListWindowTest, rowsShowTheStoreInOrderWithTheirMarks)
{
    // Each mark sits on one row only, the favourite on row 1 and the images on row 2, so the loop
    // can derive what to expect from the row number. The log on row 2 is there to prove that the
    // summary label stays hidden.
    std::vector<Entry> entries = makeEntries(3);
    entries[1].isFavorite = true;
    entries[2].images = { std::make_shared<UIImage>(QImage(8, 8, QImage::Format_RGB32)) };
    entries[2].log = QStringLiteral("never shown in the list");
    open(entries);
    for (long row = 0; row < 3; ++row) {
        ASSERT_TRUE(cellAt(row));
        EXPECT_EQ(cellAt(row)->entry(), store()[size_t(row)]);
        EXPECT_EQ(bool(cellAt(row)->accessoryView()), row == 1);
        EXPECT_EQ(cellAt(row)->imagesImageView->widget()->isVisible(), row == 2);
        EXPECT_FALSE(cellAt(row)->summaryLabel->widget()->isVisible());
    }
    EXPECT_EQ(cellAt(0)->dateLabel->text(), QStringLiteral("Mar 05, 2024"));
    // Entry 1 is dated 10:00 UTC, so this expects times shown in UTC. U+202F is the narrow
    // no-break space before AM, which an ordinary space would not equal.
    EXPECT_EQ(cellAt(1)->timeLabel->text(), QStringLiteral(u"10:00\u202FAM"));
}

// The typical request: text typed for one entry, then another entry's row clicked.
TEST_F(ListWindowTest, clickingARowOpensItsEntryAndTheLeftEntryKeepsWhatWasTyped)
{
    open(makeEntries(3));
    // Kept alive by this pointer, the first editor cannot have its address reused, so the
    // inequality below proves a new one.
    const auto firstEditor = shownEditor();
    firstEditor->textView->textEdit()->setFocus();
    QTest::keyClicks(firstEditor->textView->textEdit(), QStringLiteral("A windy day"));

    clickRow(1);
    ASSERT_NE(shownEditor(), firstEditor);
    ASSERT_TRUE(shownEditor()->entry());
    EXPECT_EQ(shownEditor()->entry()->id, QStringLiteral("entry-1"));
    EXPECT_EQ(list()->entryTableViewController, shownEditor());
    EXPECT_EQ(store()[0].log, QStringLiteral("A windy day"));
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_TRUE(cellAt(1)->isSelected());
    EXPECT_FALSE(cellAt(0)->isSelected());
}

// Clicking the row already shown makes a new editor for it while the old one writes back what
// was typed: the new editor shows that text, not the row's older value, and the row stays
// selected.
TEST_F(ListWindowTest, clickingTheShownRowKeepsWhatWasTyped)
{
    open(makeEntries(3));
    const auto firstEditor = shownEditor();
    firstEditor->textView->textEdit()->setFocus();
    QTest::keyClicks(firstEditor->textView->textEdit(), QStringLiteral("Still here"));

    clickRow(0);
    ASSERT_NE(shownEditor(), firstEditor);
    EXPECT_EQ(store()[0].log, QStringLiteral("Still here"));
    EXPECT_EQ(shownEditor()->textView->text(), QStringLiteral("Still here"));
    EXPECT_EQ(selectedRow(), 0);
    // Closing must not put an older text over the typed one. TearDown closes the window once more,
    // so a second close has to be allowed.
    window->close();
    EXPECT_EQ(store()[0].log, QStringLiteral("Still here"));
}

TEST_F(ListWindowTest, arrowKeysInTheListOpenTheNextEntry)
{
    open(makeEntries(3));
    table()->widget()->setFocus();
    QTest::keyClick(table()->widget(), Qt::Key_Down);
    EXPECT_EQ(shownEditor()->entry()->id, QStringLiteral("entry-1"));
    EXPECT_EQ(selectedRow(), 1);
    QTest::keyClick(table()->widget(), Qt::Key_Up);
    EXPECT_EQ(shownEditor()->entry()->id, QStringLiteral("entry-0"));
}

TEST_F(ListWindowTest, deletedEditorEntryLeavesNoRowSelected)
{
    open(makeEntries(4));
    clickRow(1);
    ASSERT_EQ(selectedRow(), 1);
    const auto editor = shownEditor();
    auto& entries = DataService::shared().entries;
    // Taken out of the list directly, so the editor goes on showing entry-1. No row equals it any
    // more, which leaves nothing selected and nowhere to step from.
    entries.erase(entries.begin() + 1);
    DataService::postEntriesUpdated();
    EXPECT_EQ(table()->numberOfRowsInSection(0), 3);
    EXPECT_FALSE(selectedRow());
    for (const auto& cell : table()->visibleCells())
        EXPECT_FALSE(cell->isSelected());
    EXPECT_FALSE(list()->currentEntryIndex());
    list()->selectPreviousEntry();
    list()->selectNextEntry();
    EXPECT_EQ(shownEditor(), editor);
    EXPECT_FALSE(selectedRow());
}

// The colour a label's text is painted with: of all the label's pixels in the painted row,
// the one farthest from the row's plate.
QColor inkOf(const UITableViewCell& cell, const UILabel& label, const QColor& plate)
{
    // The grab is in device pixels while widget geometry is in logical ones, hence the scaling of
    // the bounds below.
    const QImage row = cell.widget()->grab().toImage();
    const QRect area(label.widget()->mapTo(cell.widget(), QPoint()), label.widget()->size());
    const qreal scale = row.devicePixelRatio();
    QColor ink = plate;
    // Below any real distance, so the first pixel is taken whatever its colour; later ones replace
    // it only when strictly farther. Smoothed glyph edges are blends of ink and plate and lie
    // nearer the plate, so a fully covered pixel wins.
    int farthest = -1;
    // QRect::bottom() is the last row inside, so 1 is added before scaling. With top 10, height 5
    // and a scale of 2, bottom is 14 and y runs from 20 to 29.
    for (int y = int(area.top() * scale); y < int((area.bottom() + 1) * scale); ++y) {
        for (int x = int(area.left() * scale); x < int((area.right() + 1) * scale); ++x) {
            const QColor pixel = row.pixelColor(x, y);
            const int distance = std::abs(pixel.red() - plate.red())
                + std::abs(pixel.green() - plate.green()) + std::abs(pixel.blue() - plate.blue());
            if (distance > farthest) {
                farthest = distance;
                ink = pixel;
            }
        }
    }
    return ink;
}

// A colour as painted over a background.
QColor paintedOver(const QColor& background, const QColor& color)
{
    // Colours with alpha blend into the background here, which gives an opaque colour to compare
    // with a grabbed pixel.
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(background);
    // The temporary painter ends with this statement, so the pixel can be read on the next line.
    QPainter(&pixel).fillRect(pixel.rect(), color);
    return pixel.pixelColor(0, 0);
}

struct Selecting {
    const char* name;
    long row;
    std::function<void(ListWindowTest&)> select;
};

void PrintTo(const Selecting& selecting, std::ostream* out)
{
    *out << selecting.name;
}

// Makes two protected helpers public, because the lambdas in the parameter list stand outside the
// class. They receive a ListWindowTest and cast it down, which is valid because the test passes
// itself and is built on this fixture.
class SelectedRowTextTest : public ListWindowTest, public ::testing::WithParamInterface<Selecting> {
public:
    using ListWindowTest::clickRow;
    using ListWindowTest::table;
};

// However a row comes to be selected, its date and time are painted white on the selection.
TEST_P(SelectedRowTextTest, isPaintedWhiteOnTheSelection)
{
    open(makeEntries(3));
    GetParam().select(*this);
    const long row = GetParam().row;
    ASSERT_EQ(selectedRow(), row);
    const auto cell = cellAt(row);
    ASSERT_TRUE(cell);
    const QColor selection = cell->widget()->palette().color(QPalette::Highlight);
    EXPECT_EQ(inkOf(*cell, *cell->dateLabel, selection), QColor(Qt::white));
    EXPECT_EQ(inkOf(*cell, *cell->timeLabel, selection), QColor(Qt::white));

    // A row that is not selected shows its date in the label colour and its time in the
    // secondary one, never the selection's white.
    const auto other = cellAt(row == 0 ? 1 : 0);
    ASSERT_TRUE(other);
    // The row's plate, left of its labels.
    const QImage plate = other->widget()->grab().toImage();
    const QColor base = plate.pixelColor(int(10 * plate.devicePixelRatio()), plate.height() / 2);
    // The expected colours are resolved for this label's palette and blended over the sampled
    // plate, since the grab holds only the blended result.
    const QPalette palette = other->dateLabel->widget()->palette();
    EXPECT_EQ(inkOf(*other, *other->dateLabel, base),
        paintedOver(base, UIColor::labelColor()->resolvedColor(palette)));
    EXPECT_EQ(inkOf(*other, *other->timeLabel, base),
        paintedOver(base, UIColor::secondaryLabelColor()->resolvedColor(palette)));
}

// The case atStart needs no action, as the first appearance already selects row 0.
INSTANTIATE_TEST_SUITE_P(Ways, SelectedRowTextTest,
    ::testing::Values(Selecting { "atStart", 0, [](ListWindowTest&) {} },
        Selecting { "byClick", 1,
            [](ListWindowTest& test) { static_cast<SelectedRowTextTest&>(test).clickRow(1); } },
        Selecting { "byKeyboard", 1,
            [](ListWindowTest& test) {
                QWidget* table = static_cast<SelectedRowTextTest&>(test).table()->widget();
                table->setFocus();
                QTest::keyClick(table, Qt::Key_Down);
            } }),
    [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
    const char* name;
    // Must be a row on screen, since showEntry changes no editor for a row without a cell.
    long from;
    bool next;
    // The row the editor shows afterwards; the same row means nothing happened.
    long to;
};

void PrintTo(const StepCase& step, std::ostream* out)
{
    *out << step.name;
}

class StepTest : public ListWindowTest, public ::testing::WithParamInterface<StepCase> { };

TEST_P(StepTest, previousAndNextStopAtTheEnds)
{
    const StepCase& step = GetParam();
    open(makeEntries(5));
    list()->showEntry({ 0, step.from });
    ASSERT_EQ(list()->currentEntryIndex(), step.from);
    // Taken after showEntry, which may have replaced the editor, so only the step itself is
    // measured.
    const auto editor = shownEditor();
    step.next ? list()->selectNextEntry() : list()->selectPreviousEntry();
    EXPECT_EQ(list()->currentEntryIndex(), step.to);
    EXPECT_EQ(selectedRow(), step.to);
    EXPECT_EQ(shownEditor()->entry(), store()[size_t(step.to)]);
    // A step that moves must bring a new editor, and one stopped at an end must keep the old. In
    // nextOnLast both rows are 4, so the pointer has to be the same.
    EXPECT_EQ(shownEditor() == editor, step.to == step.from);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepTest,
    ::testing::Values(StepCase { "previousOnFirst", 0, false, 0 },
        StepCase { "nextOnLast", 4, true, 4 }, StepCase { "previous", 2, false, 1 },
        StepCase { "next", 2, true, 3 }, StepCase { "nextOnFirst", 0, true, 1 },
        StepCase { "previousOnLast", 4, false, 3 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListWindowTest, nextScrollsItsRowToTheMiddle)
{
    open(makeEntries(200));
    // Row 120 is out of view, where showEntry would do nothing, so the editor is given the entry
    // directly; the step then starts from its index, 120.
    list()->entryTableViewController->setEntry(store()[120]);
    list()->selectNextEntry();
    EXPECT_EQ(selectedRow(), 121);
    EXPECT_EQ(shownEditor()->entry(), store()[121]);
    // Row 121 covers 121 to 122 row heights, so its centre is at 121.5. The centre of the viewport
    // may miss that by half a row at most.
    const double middle = table()->contentOffset() + table()->viewport()->height() / 2.0;
    EXPECT_NEAR(middle, 121.5 * table()->rowHeight(), table()->rowHeight() / 2);
}

TEST_F(ListWindowTest, showingARowOffScreenChangesNoEditor)
{
    open(makeEntries(100));
    ASSERT_FALSE(table()->cellForRowAtIndexPath({ 0, 80 }));
    const auto editor = shownEditor();
    list()->showEntry({ 0, 80 });
    EXPECT_EQ(shownEditor(), editor);
    EXPECT_EQ(list()->entryTableViewController, editor);
    EXPECT_EQ(shownEditor()->entry(), store()[0]);
    EXPECT_EQ(table()->contentOffset(), 0) << "showEntry does not scroll";
}

TEST_F(ListWindowTest, addEntryAddsALastRowAndKeepsTheSelection)
{
    open(makeEntries(2));
    clickRow(1);
    // Sent along the responder chain from the table, as menus and buttons send it.
    ASSERT_TRUE(table()->sendAction(AppAction::addEntry, nullptr));
    ASSERT_EQ(store().size(), 3u);
    EXPECT_FALSE(store()[2].log);
    EXPECT_FALSE(store()[2].isFavorite);
    EXPECT_TRUE(store()[2].images.isEmpty());
    EXPECT_NE(store()[2].id, store()[1].id);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 3);
    ASSERT_TRUE(cellAt(2));
    EXPECT_EQ(cellAt(2)->entry(), store()[2]);
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(shownEditor()->entry()->id, QStringLiteral("entry-1"));
}

TEST_F(ListWindowTest, storeUpdatesRebuildTheRowsAndReselectTheEditorsEntry)
{
    open(makeEntries(4));
    clickRow(2);
    auto& entries = DataService::shared().entries;
    // The new row moves entry-2 from row 2 to row 3, so entries[3] is the one the editor shows.
    // Editing it in place changes the store's copy but not the editor's.
    entries.insert(entries.begin(), Entry::newEntry());
    entries[3].isFavorite = true;
    DataService::postEntriesUpdated();
    ASSERT_EQ(table()->numberOfRowsInSection(0), 5);
    for (long row = 0; row < 5; ++row)
        EXPECT_EQ(cellAt(row)->entry(), entries[size_t(row)]) << row;
    EXPECT_TRUE(cellAt(3)->accessoryView());
    // The editor still shows the entry as it was, so its row is no longer equal to it.
    EXPECT_FALSE(selectedRow());

    // The store's update also tells the editor, which then matches its row again.
    Entry edited = entries[3];
    edited.isFavorite = false;
    DataService::shared().update(edited);
    EXPECT_EQ(selectedRow(), 3);
}

TEST_F(ListWindowTest, equalEntriesAllShowAndTheLastOfThemIsSelected)
{
    std::vector<Entry> entries = makeEntries(2);
    Entry twin = entries[0];
    twin.id = QStringLiteral("twin");
    entries.push_back(twin);
    open(entries);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 3);
    for (long row = 0; row < 3; ++row)
        EXPECT_EQ(cellAt(row)->entry(), entries[size_t(row)]) << row;
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(list()->currentEntryIndex(), 0);

    // Changing one twin redraws only the rows it affects and keeps every row.
    DataService::shared().entries.push_back(twin);
    // The added entry repeats even the id of the one before it. Rows 0, 2 and 3 are now equal, so
    // the selection moves on to 3.
    DataService::postEntriesUpdated();
    EXPECT_EQ(table()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(selectedRow(), 3);
}

TEST_F(ListWindowTest, segueActionReturnsNoneForAnythingButAListedRow)
{
    open(makeEntries(3));
    auto storyboard = UIStoryboard::storyboardWithName(QStringLiteral("Main"));
    NSCoder coder(storyboard.get(), QStringLiteral("EntryNavigation"));
    const auto editor = list()->entryTableViewController;
    const auto stranger
        = std::make_shared<EntryTableViewCell>(QStringLiteral("EntryTableViewCell"));
    // No sender, a cell that was never put in the table, a cell of another class and an object
    // that is no cell must each give none.
    for (const NSObjectPtr& sender : std::vector<NSObjectPtr> {
             nullptr, stranger, std::make_shared<UITableViewCell>(), std::make_shared<NSObject>() })
        EXPECT_FALSE(
            list()->entryViewControllerWithCoder(coder, sender, QStringLiteral("ShowEntrySegue")));
    // Here the sender is a listed row, so the scene alone is the reason for returning none.
    NSCoder wrongScene(storyboard.get(), QStringLiteral("EntryDetail"));
    EXPECT_FALSE(list()->entryViewControllerWithCoder(
        wrongScene, cellAt(1), QStringLiteral("ShowEntrySegue")));
    EXPECT_EQ(list()->entryTableViewController, editor);

    const auto destination = std::dynamic_pointer_cast<UINavigationController>(
        list()->entryViewControllerWithCoder(coder, cellAt(2), QStringLiteral("ShowEntrySegue")));
    ASSERT_TRUE(destination);
    const auto created
        = std::dynamic_pointer_cast<EntryTableViewController>(destination->topViewController());
    ASSERT_TRUE(created);
    // The action has filled the new editor and moved the list's pointer to it by the time it
    // returns.
    EXPECT_EQ(created->entry(), store()[2]);
    EXPECT_EQ(list()->entryTableViewController, created);
}

// A list out of step with the store (entries taken away without a post) must not crash.
TEST_F(ListWindowTest, staleRowsBeyondTheStoreDoNothingHarmful)
{
    open(makeEntries(3));
    clickRow(2);
    // The table still holds three rows while the store holds one. Row 2 is listed but has no
    // entry, and row 7 is neither; the editor's entry-2 is no longer in the store, so stepping has
    // no start.
    DataService::shared().entries.resize(1);
    list()->selectNextEntry();
    list()->selectPreviousEntry();
    list()->showEntry({ 0, 2 });
    list()->showEntry({ 0, 7 });
    EXPECT_EQ(shownEditor()->entry()->id, QStringLiteral("entry-2"));
    DataService::postEntriesUpdated();
    EXPECT_EQ(table()->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(selectedRow());
}

TEST_F(ListWindowTest, releasedListStopsObservingTheStore)
{
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(
        UIStoryboard::storyboardWithName(QStringLiteral("Main"))
            ->instantiateViewControllerWithIdentifier(QStringLiteral("ListNavigation")));
    ASSERT_TRUE(navigation);
    auto controller
        = std::dynamic_pointer_cast<MainTableViewController>(navigation->topViewController());
    controller->loadViewIfNeeded();
    // A weak pointer does not keep the controller alive, so it can tell whether something else
    // does, such as an observer of the store.
    std::weak_ptr<MainTableViewController> released = controller;
    // The table can outlive its controller inside a view hierarchy.
    const auto table = controller->tableViewPtr();
    controller.reset();
    // The navigation controller holds the list as well, so both pointers must be released before
    // it can go.
    navigation.reset();
    ASSERT_TRUE(released.expired());
    // Changes the store after the list is gone, so an observer left behind would be called now.
    DataService::shared().add(Entry::newEntry());
    EXPECT_EQ(table->dataSource(), nullptr);
    EXPECT_EQ(table->delegate(), nullptr);
}

TEST_F(ListWindowTest, sidebarScreenshot)
{
    std::vector<Entry> entries = makeEntries(6);
    entries[1].isFavorite = true;
    entries[1].images = { std::make_shared<UIImage>(QImage(8, 8, QImage::Format_RGB32)) };
    // Row 1 carries both marks, row 3 images alone and row 4 the favourite mark alone, so the
    // picture shows each combination.
    entries[3].images = entries[1].images;
    entries[4].isFavorite = true;
    open(entries, { 900, 420 });
    clickRow(1);
    const QString folder = QStringLiteral(KESTRELPAD_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    auto row = table()->cellForRowAtIndexPath({ 0, 1 });
    ASSERT_TRUE(row);
    // Events are processed while waiting, so the selection can settle before the grab.
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->isSelected(); }));
    QMainWindow* mainWindow = window->mainWindow();
    const QImage image = mainWindow->grab().toImage();
    EXPECT_TRUE(image.save(folder + QStringLiteral("/list-window.png")));
    // The grab is measured in device pixels: a 900 by 420 window at a ratio of 2 gives 1800 by
    // 840.
    EXPECT_EQ(image.size(), mainWindow->size() * image.devicePixelRatio());
    // The clicked row lies on the selection colour, at its leading edge beside the texts.
    EXPECT_EQ(pixelAt(image, mainWindow, row->widget(), QPoint(9, row->widget()->height() / 2)),
        colourName(row->widget()->palette().color(QPalette::Highlight)));
}

} // namespace
