/*
 * Every test here puts entries into the shared store, opens one or more windows on it and drives
 * them with simulated mouse and key events. The fixture's helpers lead from a scene to its table,
 * cells and text edit, so a test can speak of rows and text. Typed text stays in its own editor
 * until that window chooses another row or closes. The editor then writes the entry back, the
 * store announces it, and the other windows refresh. The tests follow that path from one window to
 * the next, so the order of typing, clicking and closing is what they check.
 */
#include "app/AppTestSupport.h"

#include "list/EntryTableViewCell.h"

#include "ui/UILabel.h"
#include "ui/UINavigationController.h"
#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"
#include "ui/UITextView.h"

#include <QPlainTextEdit>

namespace {

// Whole windows of the application, driven by clicks and typing as a person would.
class WindowJourney : public AppWindowTest {
protected:
    // Opens a window and waits until it is really on screen, because clicks and geometry checks
    // need an exposed window. Failures are recorded with EXPECT, since the ASSERT macros can only
    // be used in functions returning void.
    std::shared_ptr<UIWindowScene> showWindow(
        const std::shared_ptr<NSUserActivity>& activity = nullptr)
    {
        auto scene = openWindow(activity);
        EXPECT_TRUE(scene);
        if (scene) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(mainWindowOf(*scene)));
        }
        return scene;
    }

    // Gives null when the table has no cell for the row, which clickRow turns into a readable
    // failure.
    static QWidget* rowWidget(const UIWindowScene& scene, long row)
    {
        auto cell = listOf(scene)->tableView()->cellForRowAtIndexPath(
            NSIndexPath::indexPathForRow(row, 0));
        return cell ? cell->widget() : nullptr;
    }

    // The ASSERT leaves only this helper, not the test that called it, so after a missing row the
    // test goes on and its next expectations fail too.
    static void clickRow(const UIWindowScene& scene, long row)
    {
        QWidget* widget = rowWidget(scene, row);
        ASSERT_TRUE(widget) << "row " << row << " has no cell on screen";
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    // An empty result means that nothing is selected, so a missing selection can't be mistaken for
    // row 0.
    static std::optional<long> selectedRow(const UIWindowScene& scene)
    {
        const auto selected = listOf(scene)->tableView()->indexPathForSelectedRow();
        return selected ? std::optional<long>(selected->row) : std::nullopt;
    }

    static QPlainTextEdit* textEditOf(const UIWindowScene& scene)
    {
        return editorOf(scene)->textView->textEdit();
    }

    // Reads the text of the entry the cell holds, not the label it draws. No cell, a cell of
    // another type, no entry and an entry without text all give an empty string.
    static NSString rowText(const UIWindowScene& scene, long row)
    {
        auto cell = std::dynamic_pointer_cast<EntryTableViewCell>(
            listOf(scene)->tableView()->cellForRowAtIndexPath(
                NSIndexPath::indexPathForRow(row, 0)));
        return cell && cell->entry() ? cell->entry()->log.value_or(NSString()) : NSString();
    }

    // The click gives the text edit the focus but also puts the cursor wherever it lands. Ctrl+End
    // then moves it behind the last character, without which the keys could go into the middle of
    // the text.
    static void typeAtEnd(QPlainTextEdit* edit, const QString& text)
    {
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, edit->viewport()->rect().center());
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
};

TEST_F(WindowJourney, FirstWindowShowsTheListBesideTheEditorWithTheFirstEntrySelected)
{
    DataService::shared().entries
        = { entryWithText("Morning walk"), entryWithText("Evening notes") };
    auto scene = showWindow();

    EXPECT_EQ(selectedRow(*scene), 0);
    EXPECT_EQ(textEditOf(*scene)->toPlainText(), "Morning walk");
    QWidget* list = listOf(*scene)->view()->widget();
    QWidget* editor = editorOf(*scene)->view()->widget();
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(editor->isVisible());
    // The two views have different parents, so both areas are mapped to the main window before
    // they are compared. QRect::right() is the last column inside the rectangle: a list 300 wide
    // at 0 ends at 299, and an editor starting at 300 passes.
    const QRect listArea(list->mapTo(mainWindowOf(*scene), QPoint()), list->size());
    const QRect editorArea(editor->mapTo(mainWindowOf(*scene), QPoint()), editor->size());
    EXPECT_LE(listArea.right(), editorArea.left());
    EXPECT_GT(editorArea.width(), listArea.width());
}

TEST_F(WindowJourney, ClickingRowsShowsEachEntryInTheEditor)
{
    DataService::shared().entries
        = { entryWithText("one"), entryWithText("two"), entryWithText("three") };
    auto scene = showWindow();

    // Row 2 comes first and again last, so the test also covers going back to an entry that was
    // shown before.
    for (long row : { 2L, 1L, 0L, 2L }) {
        clickRow(*scene, row);
        EXPECT_EQ(selectedRow(*scene), row);
        ASSERT_TRUE(editorOf(*scene)->entry());
        EXPECT_EQ(editorOf(*scene)->entry()->id, DataService::shared().entries[size_t(row)].id);
        EXPECT_EQ(
            textEditOf(*scene)->toPlainText(), DataService::shared().entries[size_t(row)].log);
    }
}

TEST_F(WindowJourney, TextTypedForOneEntryReachesEveryWindowWhenAnotherIsChosen)
{
    DataService::shared().entries
        = { entryWithText("Morning walk"), entryWithText("Evening notes") };
    // Copies, so that the ids can still be compared after the store's entries have changed.
    const Entry a = DataService::shared().entries[0];
    const Entry b = DataService::shared().entries[1];
    auto first = showWindow();
    auto second = showWindow();
    ASSERT_EQ(editorOf(*second)->entry()->id, a.id);

    // 1. Type into entry A's editor, then click entry B's row.
    typeAtEnd(textEditOf(*first), " by the river");
    // Typing alone leaves the store as it was; only the click on the other row below triggers the
    // write-back.
    EXPECT_EQ(DataService::shared().entries[0].log, "Morning walk");
    // Counting starts after both windows are open, so that announcements made while opening them
    // are left out.
    NotificationCounter entriesUpdates(JournalNotifications::entriesUpdated());
    clickRow(*first, 1);

    // 2. A new editor shows B.
    ASSERT_TRUE(editorOf(*first)->entry());
    EXPECT_EQ(editorOf(*first)->entry()->id, b.id);
    EXPECT_EQ(textEditOf(*first)->toPlainText(), "Evening notes");
    // 3, 4. The old editor wrote A back to the store, which announced it.
    EXPECT_EQ(DataService::shared().entries[0].id, a.id);
    EXPECT_EQ(DataService::shared().entries[0].log, "Morning walk by the river");
    EXPECT_GE(entriesUpdates.count, 1);
    // 5. Every window refreshed: this one shows B selected, the other one shows the new A.
    EXPECT_EQ(selectedRow(*first), 1);
    EXPECT_EQ(selectedRow(*second), 0);
    EXPECT_EQ(editorOf(*second)->entry()->log, "Morning walk by the river");
    EXPECT_EQ(textEditOf(*second)->toPlainText(), "Morning walk by the river");
    EXPECT_EQ(rowText(*second, 0), "Morning walk by the river");

    // The other window moving on writes back what it shows, which is the stored text.
    clickRow(*second, 1);
    EXPECT_EQ(DataService::shared().entries[0].log, "Morning walk by the river");
}

TEST_F(WindowJourney, TextTypedButNotWrittenBackStaysWhenAnotherWindowStoresTheEntry)
{
    DataService::shared().entries = { entryWithText("shared"), entryWithText("other") };
    auto first = showWindow();
    auto second = showWindow();

    // Both windows now hold different unsaved text for the same entry. The first one stores its
    // version, and the refresh that follows must not replace what was typed in the second.
    typeAtEnd(textEditOf(*second), " (second)");
    typeAtEnd(textEditOf(*first), " (first)");
    clickRow(*first, 1);

    EXPECT_EQ(DataService::shared().entries[0].log, "shared (first)");
    EXPECT_EQ(textEditOf(*second)->toPlainText(), "shared (second)");
}

TEST_F(WindowJourney, TwoWindowsOnOneStoreShowEachOthersChanges)
{
    DataService::shared().entries = { entryWithText("one") };
    auto first = showWindow();
    auto second = showWindow();

    // Goes through the store's own method, so both lists grow from one row to two without any
    // click in either window.
    DataService::shared().add(entryWithText("two"));
    EXPECT_EQ(listOf(*first)->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(listOf(*second)->tableView()->numberOfRowsInSection(0), 2);

    clickRow(*second, 1);
    typeAtEnd(textEditOf(*second), ", then three");
    // Leaving row 1 is what writes "two, then three" to the store. The first window opens that
    // entry only afterwards and so reads the new text.
    clickRow(*second, 0);
    clickRow(*first, 1);
    EXPECT_EQ(textEditOf(*first)->toPlainText(), "two, then three");
}

TEST_F(WindowJourney, ClosingAWindowKeepsWhatWasTypedInIt)
{
    DataService::shared().entries = { entryWithText("draft") };
    auto first = showWindow();
    auto second = showWindow();

    typeAtEnd(textEditOf(*second), " finished");
    // Closing writes the text back before close() returns, since the store is checked right after
    // it. The first window has no typing of its own and takes over the stored text.
    mainWindowOf(*second)->close();

    EXPECT_EQ(DataService::shared().entries[0].log, "draft finished");
    EXPECT_EQ(textEditOf(*first)->toPlainText(), "draft finished");
    EXPECT_EQ(application->connectedScenes().size(), 1u);
    mainWindowOf(*first)->close();
    EXPECT_EQ(DataService::shared().entries[0].log, "draft finished");
}

TEST_F(WindowJourney, TextWrittenBackByAClosingWindowEnablesTheOtherWindowsShareButton)
{
    DataService::shared().entries = { Entry::newEntry() };
    auto first = showWindow();
    auto second = showWindow();
    // The button is fetched once and checked again at the end, so the refresh has to enable this
    // same widget.
    auto* share = editorOf(*first)->navigationController()->navigationBar()->findChild<QWidget*>(
        QStringLiteral("rightBarButtonItem"));
    ASSERT_TRUE(share);
    ASSERT_FALSE(share->isEnabled());

    typeAtEnd(textEditOf(*second), "written in the other window");
    mainWindowOf(*second)->close();

    EXPECT_EQ(textEditOf(*first)->toPlainText(), "written in the other window");
    EXPECT_TRUE(share->isEnabled());
}

TEST_F(WindowJourney, WindowOpenedForAnEntryShowsThatEntry)
{
    DataService::shared().entries
        = { entryWithText("one"), entryWithText("two"), entryWithText("three") };
    // A window without an activity comes first, so the second has to follow its own activity and
    // not the default first row.
    showWindow();
    auto scene = showWindow(DataService::shared().entries[2].openDetailUserActivity());

    EXPECT_EQ(textEditOf(*scene)->toPlainText(), "three");
    EXPECT_EQ(selectedRow(*scene), 2);
    clickRow(*scene, 0);
    EXPECT_EQ(textEditOf(*scene)->toPlainText(), "one");
}

TEST_F(WindowJourney, WindowOpenedForADeletedEntryPrintsTheFailureAndShowsTheFirstEntry)
{
    DataService::shared().entries = { entryWithText("one"), entryWithText("gone") };
    // The activity is made while its entry still exists. The entry is then taken straight out of
    // the list, and the change is announced by hand.
    auto activity = DataService::shared().entries[1].openDetailUserActivity();
    DataService::shared().entries.pop_back();
    DataService::postEntriesUpdated();

    std::string output;
    // Calls openWindow directly because showWindow has no way to capture the printed output.
    // Comparing the whole string below also proves that nothing else was printed.
    auto scene = openWindow(activity, &output);

    EXPECT_EQ(output, "Failed to restore from " + activity->description().toStdString() + "\n");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowOf(*scene)));
    EXPECT_EQ(textEditOf(*scene)->toPlainText(), "one");
    EXPECT_EQ(selectedRow(*scene), 0);
}

TEST_F(WindowJourney, FirstResponderAndPreferredFocusAnswerAsTheWindowExpects)
{
    DataService::shared().entries = { entryWithText("one"), entryWithText("two") };
    auto scene = showWindow();
    auto split = splitOf(*scene);
    auto list = listOf(*scene);
    auto editor = editorOf(*scene);

    EXPECT_TRUE(split->canBecomeFirstResponder());
    EXPECT_FALSE(list->canBecomeFirstResponder());
    EXPECT_FALSE(editor->canBecomeFirstResponder());
    EXPECT_EQ(list->indexPathForPreferredFocusedViewInTableView(list->tableView()),
        NSIndexPath::indexPathForRow(0, 0));
    // Whatever holds the first responder, the root is on its chain, so its commands answer.
    UIResponder* first = scene->keyWindow()->firstResponder();
    ASSERT_TRUE(first);
    bool reachesRoot = false;
    // Walks from the first responder up to the end of the chain, where nextResponder() gives null.
    // Once the split controller has been met, the flag stays true for the rest of the walk.
    for (UIResponder* responder = first; responder; responder = responder->nextResponder())
        reachesRoot = reachesRoot || responder == split.get();
    EXPECT_TRUE(reachesRoot);
    EXPECT_EQ(scene->keyWindow()->responderChainStart(), first);
}

} // namespace
