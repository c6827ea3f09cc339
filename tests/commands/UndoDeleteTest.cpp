/*
 * Deletes the middle one of three entries by key, by menu and by toolbar, and checks that each way
 * can be undone and redone alike. SetUp prepares the store and the toolbar's saved items before a
 * test opens a window, and remove then deletes in the way the test parameter names. The store is
 * common to the windows, while listedTexts reads what one window's list holds, so comparing both
 * shows whether a window kept up. What Undo acts on follows the keyboard: the deletion from the
 * list, the typing from a text. The tests therefore set the focus before they undo.
 */
#include "CommandsTestSupport.h"
#include "app/ToolbarTestSupport.h"

#include "foundation/NSUserDefaults.h"

#include "resources/AppActions.h"

#include "ui/UIImage.h"
#include "ui/UIStandardActions.h"
#include "ui/UITableViewDiffableDataSource.h"

#include <ostream>

namespace {

enum class DeletePath { Backspace, MenuDelete, Toolbar };

// Serves both failure messages and the names of the test cases, so a name may contain only
// letters, digits and underscores and has to be unique.
const char* pathName(DeletePath path)
{
    switch (path) {
    case DeletePath::Backspace:
        return "backspace";
    case DeletePath::MenuDelete:
        return "menuDelete";
    case DeletePath::Toolbar:
        return "toolbar";
    }
    // The switch has no default, so a compiler that checks enum switches can point out a value
    // without a case.
    return "?";
}

void PrintTo(DeletePath path, std::ostream* out)
{
    *out << pathName(path);
}

class UndoDelete : public CommandWindowTest, public ::testing::WithParamInterface<DeletePath> {
protected:
    // The middle one of three entries, a favourite with an image.
    Entry middle;

    void SetUp() override
    {
        // The base fixture is set up first, as the lines below already use the store.
        CommandWindowTest::SetUp();
        fillStore({ "one", "two", "three" });
        // A reference into the store, so the changes below reach the stored entry itself. It must
        // not be used once entries are added or removed.
        Entry& stored = DataService::shared().entries[1];
        stored.isFavorite = true;
        stored.images = { std::make_shared<UIImage>(QImage(4, 4, QImage::Format_RGB32)) };
        // Copied last, so that the copy has the favourite mark and the image as well.
        middle = stored;
        // The toolbar shows its Delete item, as after a person added it.
        NSUserDefaults::standardUserDefaults()->setStringArray(
            { "AddEntry", "DeleteEntry", "ShareEntry" },
            QStringLiteral("NSToolbar Configuration Toolbar"));
    }

    // Has to return void because ASSERT_TRUE returns from the function it stands in. A missing
    // button ends only this function, and the callers' check of the store right afterwards stops
    // the test.
    void remove(const UIWindowScene& scene)
    {
        clickRow(scene, 1);
        switch (GetParam()) {
        case DeletePath::Backspace:
            press(scene, Qt::Key_Backspace, Qt::NoModifier);
            break;
        case DeletePath::MenuDelete:
            choose(scene, "edit", AppAction::deleteEntry);
            break;
        case DeletePath::Toolbar: {
            // The button is looked up by the same identifier that SetUp put into the toolbar's
            // saved items.
            QToolButton* button = ShownToolbar::of(scene).button(QStringLiteral("DeleteEntry"));
            ASSERT_TRUE(button);
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        }
    }

    // Reads the window's own data source and not the store, so a list that missed an update shows
    // up as a difference.
    static QStringList listedTexts(const UIWindowScene& scene)
    {
        QStringList texts;
        for (const Entry& entry : listOf(scene)->dataSource->snapshot().itemIdentifiers())
            texts << entry.log.value_or(QString());
        return texts;
    }
};

// A deletion is undone and redone from either window, by menu and by key; the entry comes
// back where it was with everything it had, and every window lists it.
TEST_P(UndoDelete, PutsTheEntryBackInEveryWindowAndRedoRemovesItAgain)
{
    // Both windows are open before the deletion, so each has to follow changes made in the other.
    auto first = openShownWindow();
    auto second = openShownWindow();
    ASSERT_TRUE(first && second);
    mainWindowOf(*first)->activateWindow();
    // A window becomes active only some time after the request, so the test waits before it sends
    // anything that depends on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindowOf(*first)));
    EXPECT_EQ(shownCommand(*first, "edit", UIStandardAction::undo), (Shown { "Undo", false }));

    remove(*first);
    const QStringList removed { "one", "three" };
    ASSERT_EQ(storedTexts(), removed);
    EXPECT_EQ(shownCommand(*first, "edit", UIStandardAction::undo),
        (Shown { "Undo Delete Entry", true }));
    EXPECT_EQ(shownCommand(*first, "edit", UIStandardAction::redo), (Shown { "Redo", false }));

    // The other window undoes through its menu.
    mainWindowOf(*second)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindowOf(*second)));
    focusList(*second);
    choose(*second, "edit", UIStandardAction::undo);
    const QStringList all { "one", "two", "three" };
    ASSERT_EQ(storedTexts(), all);
    // Reading index 1 checks the place too: the entry has to be back between "one" and "three".
    const Entry restored = DataService::shared().entries[1];
    EXPECT_EQ(restored.id, middle.id);
    EXPECT_TRUE(restored == middle);
    EXPECT_EQ(listedTexts(*first), all);
    EXPECT_EQ(listedTexts(*second), all);
    EXPECT_EQ(shownCommand(*second, "edit", UIStandardAction::redo),
        (Shown { "Redo Delete Entry", true }));
    // The single undo has moved over to redo. The second window took back what the first one
    // deleted, so they work on one common history.
    EXPECT_EQ(shownCommand(*second, "edit", UIStandardAction::undo), (Shown { "Undo", false }));

    // The keys redo and undo again in the first window.
    mainWindowOf(*first)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindowOf(*first)));
    focusList(*first);
    press(*first, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(storedTexts(), removed);
    // The second window is not the active one here, yet its list has to lose the entry as well.
    EXPECT_EQ(listedTexts(*second), removed);
    press(*first, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(storedTexts(), all);
    EXPECT_EQ(DataService::shared().entries[1].id, middle.id);
}

// While a text has the keyboard, Control-Z undoes its typing and leaves the deletion alone.
TEST_P(UndoDelete, ControlZInATextUndoesTheTyping)
{
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    remove(*scene);
    ASSERT_EQ(storedTexts(), QStringList({ "one", "three" }));
    clickRow(*scene, 0);
    QPlainTextEdit* edit = focusText(*scene);
    QTest::keyClicks(edit, "x");
    ASSERT_EQ(edit->toPlainText(), "onex");
    // The plain title shows that the text answers now: from the list it would read "Undo Delete
    // Entry".
    EXPECT_EQ(shownCommand(*scene, "edit", UIStandardAction::undo), (Shown { "Undo", true }));

    press(*scene, Qt::Key_Z, Qt::ControlModifier);

    EXPECT_EQ(edit->toPlainText(), "one");
    EXPECT_EQ(DataService::shared().entries.size(), 2u);
    // Back in the list, the deletion is what Control-Z undoes.
    focusList(*scene);
    // The same key now brings the count from 2 back to 3, so undoing the typing has not used up
    // the deletion.
    press(*scene, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(DataService::shared().entries.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Paths, UndoDelete,
    ::testing::Values(DeletePath::Backspace, DeletePath::MenuDelete, DeletePath::Toolbar),
    [](const auto& info) { return std::string(pathName(info.param)); });

} // namespace
