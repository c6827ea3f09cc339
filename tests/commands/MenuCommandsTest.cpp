/*
 * Drives the window's menus as a person would and checks what a command does, which title it shows
 * and whether it can be chosen. A test fills the shared store, opens a window on it and clicks a
 * row, so that the list has a selection and the editor an entry. It then reads a command's title
 * and state through shownCommand, or runs it through choose, and looks for the result in the
 * store, the list, the editor or the clipboard. The store has to be filled before the window
 * opens, as the clicked row is counted in what the list then shows.
 */
#include "CommandsTestSupport.h"

#include "list/EntryTableViewCell.h"
#include "resources/AppActions.h"

#include "foundation/NSDateFormatter.h"
#include "ui/UIImage.h"
#include "ui/UIStandardActions.h"

#include <QClipboard>

#include <ostream>

namespace {

// Builds the expected title with the list cell's own formatters, so the tests hold whatever date
// and time format those use.
QString deleteTitleOf(const Entry& entry)
{
    return QStringLiteral("Delete %1 %2")
        .arg(EntryTableViewCell::dateFormatter().stringFromDate(entry.dateCreated),
            EntryTableViewCell::timeFormatter().stringFromDate(entry.dateCreated));
}

// Menu Delete of the only entry leaves one new, empty entry, selected and shown.
TEST_F(CommandWindowTest, DeletingTheOnlyEntryLeavesANewOneSelectedAndShown)
{
    fillStore({ "only" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 0);
    // Taken before the deletion, because afterwards index 0 holds another entry. Comparing ids
    // tells a new entry from the old one with its text cleared.
    const NSString oldId = DataService::shared().entries[0].id;

    choose(*scene, "edit", AppAction::deleteEntry);

    ASSERT_EQ(storedTexts(), QStringList({ "<none>" }));
    EXPECT_NE(DataService::shared().entries[0].id, oldId);
    EXPECT_EQ(selectedRow(*scene), 0);
    // Stops the test here if the editor is empty, since the next line reads through the entry.
    ASSERT_TRUE(editorOf(*scene)->entry());
    EXPECT_EQ(editorOf(*scene)->entry()->id, DataService::shared().entries[0].id);
}

// The parameter is the row to delete, counted from 0 in a store of three entries, so it has to
// stay within 0 to 2.
class DeleteRow : public CommandWindowTest, public ::testing::WithParamInterface<long> { };

// Whatever row the menu deletes, the first entry is selected and shown afterwards.
TEST_P(DeleteRow, SelectsAndShowsTheFirstEntryAfterwards)
{
    const long row = GetParam();
    QStringList texts { "one", "two", "three" };
    fillStore(texts);
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, row);

    choose(*scene, "edit", AppAction::deleteEntry);

    // The same removal on the local list gives the expected texts. Deleting row 0 leaves "two" as
    // the first entry, and deleting row 1 or 2 leaves "one".
    texts.removeAt(row);
    EXPECT_EQ(storedTexts(), texts);
    EXPECT_EQ(selectedRow(*scene), 0);
    EXPECT_EQ(shownText(*scene), texts.first());
}

INSTANTIATE_TEST_SUITE_P(Rows, DeleteRow, ::testing::Values(0L, 1L, 2L),
    [](const auto& info) { return "row" + std::to_string(info.param); });

// Delete names the selected entry by its date and time, and reads "Delete Entry" without one.
TEST_F(CommandWindowTest, DeleteIsNamedAfterTheSelectedEntry)
{
    fillStore({ "one", "two" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 1);
    const Entry second = DataService::shared().entries[1];
    EXPECT_EQ(shownCommand(*scene, "edit", AppAction::deleteEntry),
        (Shown { deleteTitleOf(second), true }));

    // Row 1 of section 0 is the one clicked above. Going through the table view clears the
    // selection without clicking another row.
    listOf(*scene)->tableView()->deselectRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0), false);
    // Only the title falls back to the general one. The command stays enabled, so it can still be
    // chosen below and has to do nothing then.
    EXPECT_EQ(
        shownCommand(*scene, "edit", AppAction::deleteEntry), (Shown { "Delete Entry", true }));

    // With nothing selected, the menu deletes nothing.
    choose(*scene, "edit", AppAction::deleteEntry);
    EXPECT_EQ(storedTexts(), QStringList({ "one", "two" }));
}

struct ShareCase {
    const char* name;
    // An entry without any text is nullopt, which is a different case from an entry whose text is
    // empty. Share is expected to be off for both.
    std::optional<NSString> text;
    // Images do not make up for missing text: both cases that have one expect Share to be off.
    bool withImages;
    // Typed into the editor and not yet written back.
    QString typed;
    bool enabled;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of
// ShareCase. Failures then show the case's name.
void PrintTo(const ShareCase& row, std::ostream* out)
{
    *out << row.name;
}

class ShareCommand : public CommandWindowTest, public ::testing::WithParamInterface<ShareCase> { };

// Share is available only while the editor's entry has text, including text just typed.
TEST_P(ShareCommand, IsAvailableOnlyWithText)
{
    const ShareCase& row = GetParam();
    // The entry is made by hand instead of with fillStore, because a case may need an image or no
    // text at all.
    Entry entry = Entry::newEntry();
    entry.log = row.text;
    if (row.withImages)
        entry.images = { std::make_shared<UIImage>(QImage(8, 8, QImage::Format_RGB32)) };
    DataService::shared().entries = { entry };
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 0);
    // Only the typedText case moves the keyboard into the editor. Its stored entry has no text, so
    // Share can be enabled there only because of the typed "new".
    if (!row.typed.isEmpty())
        QTest::keyClicks(focusText(*scene), row.typed);

    EXPECT_EQ(shownCommand(*scene, "file", AppAction::share).enabled, row.enabled);
}

INSTANTIATE_TEST_SUITE_P(Entries, ShareCommand,
    ::testing::Values(ShareCase { "text", QStringLiteral("words"), false, {}, true },
        ShareCase { "noText", std::nullopt, false, {}, false },
        ShareCase { "emptyTextWithImages", QString(), true, {}, false },
        ShareCase { "noTextWithImages", std::nullopt, true, {}, false },
        ShareCase { "typedText", std::nullopt, false, QStringLiteral("new"), true }),
    [](const auto& info) { return std::string(info.param.name); });

// The sidebar command says what it will do, and does it.
TEST_F(CommandWindowTest, TheSidebarCommandNamesWhatItDoes)
{
    fillStore({ "one" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    EXPECT_EQ(shownCommand(*scene, "view", UIStandardAction::toggleSidebar).title, "Hide Sidebar");
    choose(*scene, "view", UIStandardAction::toggleSidebar);
    // isVisible is also false when a parent of the widget is hidden, so this holds whichever of
    // them the command hides.
    EXPECT_FALSE(listOf(*scene)->tableView()->widget()->isVisible());
    EXPECT_EQ(shownCommand(*scene, "view", UIStandardAction::toggleSidebar).title, "Show Sidebar");
}

// Cut, copy, paste and select all act on the focused text and are available as it allows.
TEST_F(CommandWindowTest, TextCommandsActOnTheFocusedText)
{
    fillStore({ "alpha" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 0);
    // After the click on the row the text does not have the keyboard, so there is nothing for
    // Select All to act on.
    EXPECT_FALSE(shownCommand(*scene, "edit", UIStandardAction::selectAll).enabled);
    QPlainTextEdit* edit = focusText(*scene);
    // The text has the keyboard now but no selection, so there is nothing to copy or cut.
    EXPECT_FALSE(shownCommand(*scene, "edit", UIStandardAction::copy).enabled);
    EXPECT_FALSE(shownCommand(*scene, "edit", UIStandardAction::cut).enabled);

    choose(*scene, "edit", UIStandardAction::selectAll);
    EXPECT_EQ(edit->textCursor().selectedText(), "alpha");
    choose(*scene, "edit", UIStandardAction::cut);
    EXPECT_EQ(edit->toPlainText(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "alpha");
    // Pasting relies on the cut above, which left "alpha" on the clipboard and the text empty. Two
    // pastes give "alphaalpha", and one undo takes back only the second of them.
    choose(*scene, "edit", UIStandardAction::paste);
    choose(*scene, "edit", UIStandardAction::paste);
    EXPECT_EQ(edit->toPlainText(), "alphaalpha");
    EXPECT_EQ(shownCommand(*scene, "edit", UIStandardAction::undo), (Shown { "Undo", true }));
    choose(*scene, "edit", UIStandardAction::undo);
    EXPECT_EQ(edit->toPlainText(), "alpha");
    EXPECT_EQ(DataService::shared().entries.size(), 1u);
}

} // namespace
