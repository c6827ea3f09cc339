/*
 * Walks through one long session in a shown window, sending key presses, menu choices and mouse
 * clicks and checking after each stage what the store holds or the window shows. The steps build
 * on each other: rows, texts and selection carry over, so a changed step shifts the expectations
 * after it.
 */
#include "app/ToolbarTestSupport.h"
#include "commands/CommandsTestSupport.h"

#include "resources/AppActions.h"
#include "ui/UIActivityViewController.h"
#include "ui/UIStandardActions.h"

#include <QTest>

namespace {

class CommandJourney : public CommandWindowTest { };

// As a person keeps a journal from the keyboard, the menus and the toolbar: adds three entries,
// writes in each, steps back and forth, deletes one from the menu, takes it back, and shares it.
TEST_F(CommandJourney, AddWriteStepDeleteUndoAndShare)
{
    fillStore({ "first" });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 0);

    for (int i = 0; i < 3; ++i)
        press(*scene, Qt::Key_N, Qt::ControlModifier, QStringLiteral("n"));
    ASSERT_EQ(DataService::shared().entries.size(), 4u);
    // Row 0 is the entry the store began with; the three new ones follow it as rows 1 to 3.
    for (long row = 1; row <= 3; ++row) {
        clickRow(*scene, row);
        QTest::keyClicks(focusText(*scene), QStringLiteral("entry %1").arg(row));
    }
    clickRow(*scene, 3);
    EXPECT_EQ(storedTexts(), (QStringList { "first", "entry 1", "entry 2", "entry 3" }));

    // Control-Shift-[ and ] as a US keyboard sends them.
    press(*scene, Qt::Key_BraceLeft, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("{"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectedRow(*scene) == 2; }));
    EXPECT_EQ(shownText(*scene), QStringLiteral("entry 2"));
    press(*scene, Qt::Key_BraceRight, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("}"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return selectedRow(*scene) == 3; }));

    choose(*scene, "edit", AppAction::deleteEntry);
    EXPECT_EQ(storedTexts(), (QStringList { "first", "entry 1", "entry 2" }));
    EXPECT_EQ(selectedRow(*scene), 0);

    EXPECT_EQ(shownCommand(*scene, "edit", UIStandardAction::undo).title,
        QStringLiteral("Undo Delete Entry"));
    choose(*scene, "edit", UIStandardAction::undo);
    EXPECT_EQ(storedTexts(), (QStringList { "first", "entry 1", "entry 2", "entry 3" }));

    // The delete left row 0 selected, so the restored entry is chosen again; otherwise the sheet
    // would get "first".
    clickRow(*scene, 3);
    QToolButton* share = ShownToolbar::of(*scene).button(QStringLiteral("ShareEntry"));
    ASSERT_TRUE(share);
    QTest::mouseClick(share, Qt::LeftButton);
    // The cast gives null for any other kind of controller, so the next check also covers what was
    // presented.
    auto sheet = std::dynamic_pointer_cast<UIActivityViewController>(
        editorOf(*scene)->presentedViewController());
    ASSERT_TRUE(sheet);
    ASSERT_FALSE(sheet->activityItems().empty());
    EXPECT_EQ(std::get<NSString>(sheet->activityItems().front()), QStringLiteral("entry 3"));
    editorOf(*scene)->dismissViewControllerAnimated(false);
}

} // namespace
