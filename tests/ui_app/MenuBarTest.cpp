/*
 * Installs a small menu tree as the main menu, opens windows and checks the menu bar they build
 * from it. Commands are tried both by opening a menu and clicking, and by pressing shortcuts in an
 * active window. The responder that answers "renameThing:" is steered through SceneLog, whose
 * renameTitle and renameDisabled decide how the command validates, and it logs there when the
 * action runs. Two further commands have no responder, to show what happens when nobody answers.
 */
#include "SceneTestSupport.h"
#include "support/WarningLog.h"

#include "ui/UIKeyCommand.h"
#include "ui/UIMenu.h"
#include "ui/UIMenuSystem.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

class MenuBar : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        using Flags = UIKeyModifierFlags;
        // Set before a test opens its first window, so that the window's menu bar has this tree to
        // show. The untitled DisplayInline menu appears as a section of File rather than as a
        // submenu.
        UIMenuSystem::mainSystem().setMenu(UIMenu::menuWithTitle("",
            {
                UIMenu::menuWithTitle("File", nullptr, "file", UIMenuOptions::None,
                    {
                        UIKeyCommand::commandWithTitle("New Window", nullptr, "newWindow:", "n",
                            Flags::Command | Flags::Shift),
                        UIMenu::menuWithTitle("", nullptr, "close", UIMenuOptions::DisplayInline,
                            {
                                UIKeyCommand::commandWithTitle(
                                    "Close Window", nullptr, "performClose:", "w", Flags::Command),
                            }),
                        UIKeyCommand::commandWithTitle(
                            "Quit", nullptr, "terminate:", "q", Flags::Command),
                    }),
                UIMenu::menuWithTitle("Edit", nullptr, "edit", UIMenuOptions::None,
                    {
                        UIKeyCommand::commandWithTitle(
                            "Rename", nullptr, "renameThing:", "r", Flags::Command),
                        UICommand::commandWithTitle("Nobody Answers", nullptr, "unansweredAction:"),
                        UIKeyCommand::commandWithTitle("Nobody Answers Either", nullptr,
                            "unansweredShortcut:", "u", Flags::Command),
                    }),
            }));
    }

    // Matches the whole title and gives null when no menu has it.
    static QMenu* menuNamed(QMainWindow* window, const QString& title)
    {
        for (QAction* action : window->menuBar()->actions()) {
            if (action->text() == title)
                return action->menu();
        }
        return nullptr;
    }

    // Compares the whole text, which keeps "Nobody Answers" apart from "Nobody Answers Either".
    // Submenus are not searched.
    static QAction* actionNamed(QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    static void open(QMenu* menu)
    {
        // popup() returns at once, where exec() would block the test until the menu closed. The
        // menu stays open until the caller hides it or chooses an item.
        menu->popup(QPoint(0, 0));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    }

    // Shortcuts work in the active window, so tests that press keys wait here first. Returning the
    // scene lets the call wrap openWindow(). The check is an EXPECT because ASSERT needs a
    // function that returns void.
    static std::shared_ptr<UIWindowScene> activeWindow(std::shared_ptr<UIWindowScene> scene)
    {
        EXPECT_TRUE(QTest::qWaitForWindowActive(mainWindowOf(*scene)));
        return scene;
    }
};

TEST_F(MenuBar, EveryWindowShowsTheResourceMenusWithTheirShortcuts)
{
    auto scene = openWindow();
    QMainWindow* window = mainWindowOf(*scene);

    QStringList titles;
    for (QAction* action : window->menuBar()->actions())
        titles << action->text();
    EXPECT_EQ(titles, QStringList({ "File", "Edit" }));
    QMenu* file = menuNamed(window, "File");
    QStringList items;
    // Separators are written as "-", so the list also shows where the inline section begins and
    // ends. Command appears as Ctrl in the shortcut text.
    for (QAction* action : file->actions())
        items << (action->isSeparator() ? "-"
                                        : action->text() + " " + action->shortcut().toString());
    EXPECT_EQ(items,
        QStringList({ "New Window Ctrl+Shift+N", "-", "Close Window Ctrl+W", "-", "Quit Ctrl+Q" }));
}

TEST_F(MenuBar, TargetValidatesItsCommandEachTimeTheMenuOpens)
{
    auto scene = openWindow();
    QMenu* edit = menuNamed(mainWindowOf(*scene), "Edit");
    ASSERT_TRUE(edit);
    // The title the responder will give the command when asked to validate it; the menu tree
    // itself says just "Rename".
    SceneLog::shared().renameTitle = "Rename “Draft”";

    open(edit);
    // Taken by position because validation has already changed the text. The pointer is used again
    // after the second opening, so the test also needs the menu to update this action in place
    // rather than rebuild it.
    QAction* rename = edit->actions().at(0);
    EXPECT_EQ(rename->text(), "Rename “Draft”");
    EXPECT_TRUE(rename->isEnabled());
    // No responder in the window's chain performs it.
    EXPECT_FALSE(actionNamed(edit, "Nobody Answers")->isEnabled());
    // Closed so that the next open() is a real opening, which triggers validation again.
    edit->hide();

    SceneLog::shared().renameDisabled = true;
    SceneLog::shared().renameTitle = "Rename Nothing";
    open(edit);
    EXPECT_EQ(rename->text(), "Rename Nothing");
    EXPECT_FALSE(rename->isEnabled());
    edit->hide();
}

TEST_F(MenuBar, ChoosingACommandSendsItsActionAlongTheChain)
{
    auto scene = openWindow();
    QMenu* edit = menuNamed(mainWindowOf(*scene), "Edit");
    open(edit);
    QAction* rename = edit->actions().at(0);
    // Drops what opening the window has logged, leaving only the effect of the click.
    SceneLog::shared().events.clear();

    // Clicks the middle of the item's rectangle, so the choice goes through the menu's own mouse
    // handling.
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(rename).center());

    EXPECT_EQ(SceneLog::shared().events, QStringList { "renameThing" });
}

TEST_F(MenuBar, ShortcutOfACommandThatValidatesDisabledDoesNothing)
{
    auto scene = activeWindow(openWindow());
    SceneLog::shared().events.clear();

    // The Edit menu has not been opened in this test, so the shortcut works without that.
    QTest::keyClick(mainWindowOf(*scene), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(SceneLog::shared().events, QStringList { "renameThing" });

    SceneLog::shared().renameDisabled = true;
    QTest::keyClick(mainWindowOf(*scene), Qt::Key_R, Qt::ControlModifier);
    // Still the single entry from the first press: validation is asked at the key press too, and
    // the disabled command adds nothing.
    EXPECT_EQ(SceneLog::shared().events, QStringList { "renameThing" });
}

TEST_F(MenuBar, ShortcutOfACommandNobodyAnswersIsReportedOnStandardError)
{
    auto scene = activeWindow(openWindow());
    SceneLog::shared().events.clear();
    // Created before the key presses so that their warnings are collected.
    WarningLog log;

    QTest::keyClick(mainWindowOf(*scene), Qt::Key_U, Qt::ControlModifier);
    QTest::keyClick(mainWindowOf(*scene), Qt::Key_R, Qt::ControlModifier);

    // The warning has to mention both the action and the title of the command, and appear once for
    // one press.
    EXPECT_EQ(WarningLog::mentioning({ "unansweredShortcut:", "Nobody Answers Either" }).size(), 1)
        << WarningLog::warnings().join('\n').toStdString();
    // An answered command says nothing.
    EXPECT_TRUE(WarningLog::mentioning({ "renameThing:" }).isEmpty());
    // The Ctrl+R press is logged, which shows that the unanswered command before it did not
    // disturb later ones.
    EXPECT_EQ(SceneLog::shared().events, QStringList { "renameThing" });
}

TEST_F(MenuBar, FileShortcutsOpenAndCloseWindows)
{
    auto scene = activeWindow(openWindow());

    QTest::keyClick(mainWindowOf(*scene), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    // An ASSERT, since back() below is taken to be the window just opened.
    ASSERT_EQ(application->connectedScenes().size(), 2u);
    EXPECT_TRUE(SceneLog::shared().connectedActivities.empty());

    auto second = activeWindow(
        std::dynamic_pointer_cast<UIWindowScene>(application->connectedScenes().back()));
    QTest::keyClick(mainWindowOf(*second), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(application->connectedScenes(), std::vector<std::shared_ptr<UIScene>> { scene });
    // One window is still open, so closing the second must not end the application.
    EXPECT_EQ(terminations, 0);

    // The first window lost activation to the second and must regain it before Ctrl+Q can reach
    // it.
    scene->keyWindow()->makeKeyAndVisible();
    activeWindow(scene);
    QTest::keyClick(mainWindowOf(*scene), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(terminations, 1);
    EXPECT_TRUE(application->connectedScenes().empty());
}

} // namespace
