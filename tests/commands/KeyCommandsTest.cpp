#include "CommandsTestSupport.h"

#include "resources/AppActions.h"

#include "foundation/NSUUID.h"
#include "ui/UIKeyCommand.h"
#include "ui/UIStandardActions.h"

#include <ostream>

namespace {

// The key events one keyboard layout sends for Control-Shift-[ and Control-Shift-].
struct Layout {
    const char* name;
    Qt::Key previous;
    Qt::Key next;
    Qt::KeyboardModifiers modifiers;
    QString previousText;
    QString nextText;
};

void PrintTo(const Layout& row, std::ostream* out)
{
    *out << row.name;
}

const Layout layouts[] {
    // Shift types the brace on a US layout, and Qt names the key after what it types.
    { "usLayout", Qt::Key_BraceLeft, Qt::Key_BraceRight, Qt::ControlModifier | Qt::ShiftModifier,
        "{", "}" },
    // What Qt's X11 key mapping also offers for that press: the key without its shift level.
    { "usLayoutUnshiftedKey", Qt::Key_BracketLeft, Qt::Key_BracketRight,
        Qt::ControlModifier | Qt::ShiftModifier, "[", "]" },
    // A German layout types [ and ] with AltGr+8 and AltGr+9. Qt 6.4 on X11 reports AltGr as
    // the group switch (with the text Control makes of the bracket); Qt's key mapping on
    // xkbcommon alone reports no modifier for it; elsewhere AltGr is Control and Alt together.
    { "germanOnX11", Qt::Key_BracketLeft, Qt::Key_BracketRight,
        Qt::ControlModifier | Qt::GroupSwitchModifier, "\x1b", "\x1d" },
    { "germanGroupSwitchAndShift", Qt::Key_BracketLeft, Qt::Key_BracketRight,
        Qt::ControlModifier | Qt::ShiftModifier | Qt::GroupSwitchModifier, "[", "]" },
    { "germanAltGrUnreported", Qt::Key_BracketLeft, Qt::Key_BracketRight, Qt::ControlModifier, "[",
        "]" },
    { "germanControlAlt", Qt::Key_BracketLeft, Qt::Key_BracketRight,
        Qt::ControlModifier | Qt::AltModifier, "[", "]" },
};

class StepThroughEntries : public CommandWindowTest,
                           public ::testing::WithParamInterface<Layout> { };

// Previous and Next move the selection and the editor one entry, and stop at either end.
TEST_P(StepThroughEntries, MovesOneEntryAndStopsAtEitherEnd)
{
    const Layout& layout = GetParam();
    fillStore({ "one", "two", "three" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 1);
    const auto previous
        = [&] { press(*scene, layout.previous, layout.modifiers, layout.previousText); };
    const auto next = [&] { press(*scene, layout.next, layout.modifiers, layout.nextText); };

    previous();
    EXPECT_EQ(shownText(*scene), "one");
    EXPECT_EQ(selectedRow(*scene), 0);
    previous();
    EXPECT_EQ(shownText(*scene), "one");
    EXPECT_EQ(selectedRow(*scene), 0);
    next();
    next();
    EXPECT_EQ(shownText(*scene), "three");
    EXPECT_EQ(selectedRow(*scene), 2);
    next();
    EXPECT_EQ(shownText(*scene), "three");
    EXPECT_EQ(selectedRow(*scene), 2);
    EXPECT_EQ(storedTexts(), QStringList({ "one", "two", "three" }));
}

// While the editor's text has the keyboard, the keys step too, except where they type: a
// layout that sends AltGr as Control and Alt types the bracket.
TEST_P(StepThroughEntries, StepsFromTheEditorUnlessTheKeyTypes)
{
    const Layout& layout = GetParam();
    fillStore({ "one", "two", "three" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 1);
    focusText(*scene);

    press(*scene, layout.next, layout.modifiers, layout.nextText);

    const bool types = layout.modifiers == (Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(shownText(*scene), types ? "two" : "three");
    EXPECT_EQ(editorOf(*scene)->textView->text(), types ? "two]" : "three");
}

INSTANTIATE_TEST_SUITE_P(Layouts, StepThroughEntries, ::testing::ValuesIn(layouts),
    [](const auto& info) { return std::string(info.param.name); });

// Previous and Next do nothing while the editor shows an entry that the store no longer has.
TEST_F(CommandWindowTest, StepsNowhereFromAnEntryThatIsGone)
{
    fillStore({ "one", "two", "three" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 1);
    press(*scene, Qt::Key_Backspace, Qt::NoModifier);
    ASSERT_EQ(storedTexts(), QStringList({ "one", "three" }));

    press(*scene, Qt::Key_BraceRight, Qt::ControlModifier | Qt::ShiftModifier, "}");
    press(*scene, Qt::Key_BraceLeft, Qt::ControlModifier | Qt::ShiftModifier, "{");
    EXPECT_EQ(shownText(*scene), "two");
    EXPECT_EQ(selectedRow(*scene), std::nullopt);
}

// Backspace removes the shown entry and nothing else: the last one leaves the store empty,
// and a second Backspace finds nothing to remove.
TEST_F(CommandWindowTest, BackspaceRemovesTheShownEntryAndNeverAddsOne)
{
    fillStore({ "only" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 0);
    NotificationCounter updates(JournalNotifications::entriesUpdated());

    press(*scene, Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_TRUE(storedTexts().isEmpty());
    EXPECT_EQ(updates.count, 1);
    EXPECT_EQ(updates.withObjectOrUserInfo, 0);
    EXPECT_EQ(shownText(*scene), "only");

    press(*scene, Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_TRUE(storedTexts().isEmpty());
    EXPECT_EQ(updates.count, 1);
}

// A second Backspace removes an entry that equals the removed one in all but its id.
TEST_F(CommandWindowTest, ASecondBackspaceRemovesAnEqualEntry)
{
    fillStore({ "twin" });
    Entry twin = DataService::shared().entries[0];
    twin.id = NSUUID().uuidString();
    DataService::shared().entries.push_back(twin);
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 0);

    press(*scene, Qt::Key_Backspace, Qt::NoModifier);
    ASSERT_EQ(DataService::shared().entries.size(), 1u);
    EXPECT_EQ(DataService::shared().entries[0].id, twin.id);
    press(*scene, Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_TRUE(DataService::shared().entries.empty());
}

// In the editor's text, Backspace deletes a character and no entry.
TEST_F(CommandWindowTest, BackspaceInTheTextDeletesACharacter)
{
    fillStore({ "one", "two" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 1);
    focusText(*scene);

    press(*scene, Qt::Key_Backspace, Qt::NoModifier);

    EXPECT_EQ(editorOf(*scene)->textView->text(), "tw");
    EXPECT_EQ(DataService::shared().entries.size(), 2u);
}

// Text typed but not yet written back is what the commands look up: the entry the person
// sees is the one removed.
TEST_F(CommandWindowTest, BackspaceAfterTypingRemovesTheEditedEntry)
{
    fillStore({ "one", "two" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 1);
    QPlainTextEdit* edit = focusText(*scene);
    QTest::keyClicks(edit, " more");
    focusList(*scene);

    press(*scene, Qt::Key_Backspace, Qt::NoModifier);

    EXPECT_EQ(storedTexts(), QStringList({ "one" }));
}

// Stepping after typing starts from the edited entry and keeps its text.
TEST_F(CommandWindowTest, StepAfterTypingKeepsTheTextAndMoves)
{
    fillStore({ "one", "two", "three" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 1);
    QTest::keyClicks(focusText(*scene), "!");

    press(*scene, Qt::Key_BraceRight, Qt::ControlModifier | Qt::ShiftModifier, "}");

    EXPECT_EQ(shownText(*scene), "three");
    EXPECT_EQ(storedTexts(), QStringList({ "one", "two!", "three" }));
}

// Control-N adds an entry at the end and selects nothing new.
TEST_F(CommandWindowTest, ControlNAddsAnEntryAtTheEndWithoutSelectingIt)
{
    fillStore({ "one", "two" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 0);

    press(*scene, Qt::Key_N, Qt::ControlModifier);

    ASSERT_EQ(storedTexts(), QStringList({ "one", "two", "<none>" }));
    EXPECT_EQ(selectedRow(*scene), 0);
    EXPECT_EQ(shownText(*scene), "one");
}

// The root offers its four key commands, made anew at every call; command and control are
// both the Control key.
TEST_F(CommandWindowTest, TheRootOffersFourKeyCommandsOnTheControlKey)
{
    fillStore({ "one" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    auto root = splitOf(*scene);
    const auto commands = root->keyCommands();
    ASSERT_EQ(commands.size(), 4u);
    const struct {
        const char* action;
        const char* keys;
        const char* title;
    } expected[] = {
        { "addEntryWithSender:", "Ctrl+N", "Add Entry" },
        { "goToPreviousWithSender:", "Ctrl+Shift+[", "Previous Entry" },
        { "goToNextWithSender:", "Ctrl+Shift+]", "Next Entry" },
        { "removeEntryWithSender:", "Backspace", "Delete Entry" },
    };
    for (size_t i = 0; i < commands.size(); ++i) {
        EXPECT_EQ(commands[i]->action(), expected[i].action);
        EXPECT_EQ(commands[i]->keySequence().toString(), expected[i].keys);
        EXPECT_EQ(commands[i]->discoverabilityTitle(), expected[i].title);
    }
    EXPECT_NE(root->keyCommands()[0], commands[0]);
}

// With an empty store the editor shows nothing, and every command finds nothing to do.
TEST_F(CommandWindowTest, CommandsDoNothingWhenTheEditorShowsNoEntry)
{
    DataService::shared().entries.clear();
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    ASSERT_FALSE(editorOf(*scene)->entry());
    focusList(*scene);

    press(*scene, Qt::Key_Backspace, Qt::NoModifier);
    press(*scene, Qt::Key_BraceLeft, Qt::ControlModifier | Qt::ShiftModifier, "{");
    press(*scene, Qt::Key_BraceRight, Qt::ControlModifier | Qt::ShiftModifier, "}");
    choose(*scene, "edit", AppAction::deleteEntry);

    EXPECT_TRUE(DataService::shared().entries.empty());
    EXPECT_FALSE(editorOf(*scene)->entry());
    EXPECT_FALSE(shownCommand(*scene, "file", AppAction::share).enabled);
    EXPECT_EQ(shownCommand(*scene, "edit", AppAction::deleteEntry).title, "Delete Entry");
}

// The menus show the keys of their commands.
TEST_F(CommandWindowTest, MenusShowTheirCommandsKeys)
{
    fillStore({ "one" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    const struct {
        const char* menu;
        SEL action;
        const char* keys;
    } rows[] = {
        { "file", AppAction::addEntry, "Ctrl+N" },
        { "file", UIStandardAction::newWindow, "Ctrl+Shift+N" },
        { "edit", UIStandardAction::undo, "Ctrl+Z" },
        { "edit", UIStandardAction::redo, "Ctrl+Shift+Z" },
        { "edit", UIStandardAction::selectAll, "Ctrl+A" },
        { "go", AppAction::goToPrevious, "Ctrl+Shift+[" },
        { "go", AppAction::goToNext, "Ctrl+Shift+]" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.action);
        QAction* action = actionOf(menuOf(*scene, row.menu), row.action);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->shortcut().toString(QKeySequence::NativeText), row.keys);
    }
}

} // namespace
