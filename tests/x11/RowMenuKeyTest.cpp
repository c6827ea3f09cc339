/*
 * Checks the keyboard route to a row's context menu end to end. Three entries are put in the
 * shared store, the second row is selected with a click synthesised inside Qt, and the key press
 * then comes from a separate xdotool process, so it arrives as ordinary X input. Qt handles it
 * while the test polls for a popup, and closing the menu must leave the store as it was.
 */
#include "X11Pointer.h"

#include "app/AppTestSupport.h"

#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"

#include <QMenu>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The Menu key and Shift+F10, pressed through the X server's test extension, open the selected
// row's context menu at that row; Escape closes it.
class RowMenuKeyTest : public AppWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        if (const std::string missing = X11Pointer::missingFor(); !missing.empty())
            GTEST_SKIP() << missing;
        AppWindowTest::SetUp();
    }

    static bool xdotool(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        // This blocks without running the event loop, so the application reacts to the key in the
        // caller's later wait.
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }
};

TEST_P(RowMenuKeyTest, OpensTheSelectedRowsMenu)
{
    DataService::shared().entries
        = { entryWithText("one"), entryWithText("two"), entryWithText("three") };
    auto scene = openWindow();
    ASSERT_TRUE(scene);
    QMainWindow* window = mainWindowOf(*scene);
    window->activateWindow();
    // The X server sends the key to the window that has focus, so the window must be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    UITableView* table = listOf(*scene)->tableView();
    auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(cell);
    QTest::mouseClick(cell->widget(), Qt::LeftButton, {}, cell->widget()->rect().center());
    table->widget()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return table->widget()->hasFocus(); }));

    ASSERT_TRUE(xdotool({ "key", GetParam() }));
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible();
    }));
    EXPECT_EQ(menu->actions().back()->text(), "Delete");
    // The popup's position is in screen coordinates, so the row's rectangle is mapped to them too.
    const QRect row(cell->widget()->mapToGlobal(QPoint()), cell->widget()->size());
    EXPECT_TRUE(row.contains(menu->pos()));
    ASSERT_TRUE(xdotool({ "key", "Escape" }));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    EXPECT_EQ(DataService::shared().entries.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Keys, RowMenuKeyTest, ::testing::Values("Menu", "shift+F10"),
    [](const auto& info) {
        // Test names cannot contain a plus sign, so names go by position: index 0 is "Menu", index
        // 1 "shift+F10".
        return std::string(info.index == 0 ? "menuKey" : "shiftF10");
    });

} // namespace
