/*
 * Drives a row's context menu with the real pointer and checks what each chosen item does. Every
 * case seeds three entries, opens a window and picks an item from the second row's menu; the test
 * body then branches on the item's title to check the store, the clipboard or the windows. Input
 * is sent by xdotool processes while Qt reacts in the waits between them, so each step waits for
 * the state the next one relies on.
 */
#include "X11Pointer.h"

#include "app/AppTestSupport.h"

#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"
#include "ui/UITextView.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardPaths>

#include <ostream>
#include <string>

namespace {

using X11Pointer::number;
using X11Pointer::xdotool;

// Moves the pointer through the X server to the screen point.
bool pointerTo(const QPoint& point)
{
    return xdotool({ QStringLiteral("mousemove"), number(point.x()), number(point.y()) })
        .has_value();
}

// Buttons are numbered as X does: 1 is left, 3 is right. The click lands wherever pointerTo last
// left the pointer.
bool clickWith(int button)
{
    return xdotool({ QStringLiteral("click"), number(button) }).has_value();
}

// The clipboard's text as xclip reads it; the event loop runs meanwhile, as xclip asks this
// program for it.
std::optional<QString> clipboardReadByXclip()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
        { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o") });
    // Blocking in waitForFinished here would leave xclip's request unanswered until the time ran
    // out. Each failure gives no value, which compares unequal to any expected text, even an empty
    // one.
    if (!xclip.waitForStarted()
        || !QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 20'000)
        || xclip.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

// Polls because the menu appears only after Qt has handled the click. The wait's result is
// dropped; callers test the pointer, which is null if the last look found no active popup or one
// that is not a QMenu.
QMenu* shownMenu()
{
    QMenu* menu = nullptr;
    (void)QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible();
    });
    return menu;
}

// Looks at this menu's own actions and not inside submenus, so pick calls it once for each level.
// The title must match exactly.
QAction* actionTitled(const QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

QPoint centreOnScreen(const QMenu* menu, QAction* action)
{
    return menu->mapToGlobal(menu->actionGeometry(action).center());
}

// A row's context menu opened with a right click through the X server and one of its items
// chosen with the pointer, as a person does, with what that item does.
struct PickCase {
    const char* name;
    const char* item;
    // The submenu the item is in, or none.
    const char* submenu;
};

// Found by googletest when it prints the parameter, so that messages show the case's name.
void PrintTo(const PickCase& row, std::ostream* out)
{
    *out << row.name;
}

class RowMenuPickTest : public AppWindowTest, public ::testing::WithParamInterface<PickCase> {
protected:
    // A skip returns before the base class is set up, but googletest still runs TearDown, where
    // resetting the empty pointer does nothing.
    void SetUp() override
    {
        const QStringList tools { QStringLiteral("xdotool"), QStringLiteral("xclip") };
        if (const std::string missing = X11Pointer::missingFor(tools); !missing.empty())
            GTEST_SKIP() << missing;
        AppWindowTest::SetUp();
    }

    void TearDown() override
    {
        // The fixture's hold on the scene is dropped before the base class tears down.
        first.reset();
        AppWindowTest::TearDown();
    }

    // Reads the shared list afresh at each call, so the polling lambdas see changes as they
    // happen.
    const ChunkedList<Entry>& store() const { return DataService::shared().entries; }

    // Opens the menu of the second row and clicks the item, opening its submenu on the way.
    void pick(const PickCase& row)
    {
        // The assertions here return from pick alone, so the caller has to look for a fatal
        // failure before going on.
        UITableView* table = listOf(*first)->tableView();
        auto cell = table->cellForRowAtIndexPath({ 0, 1 });
        ASSERT_TRUE(cell);
        ASSERT_TRUE(pointerTo(cell->widget()->mapToGlobal(cell->widget()->rect().center())));
        ASSERT_TRUE(clickWith(3));
        QMenu* menu = shownMenu();
        ASSERT_TRUE(menu);
        if (row.submenu) {
            QAction* holder = actionTitled(menu, QString::fromLatin1(row.submenu));
            ASSERT_TRUE(holder && holder->menu());
            // Kept for its height: with the holder's centre at y 250 and the submenu's left edge
            // at x 400, the pointer next goes to (412, 250). Moving level keeps it off the
            // neighbouring items, which could close the submenu.
            const QPoint over = centreOnScreen(menu, holder);
            ASSERT_TRUE(pointerTo(over));
            ASSERT_TRUE(QTest::qWaitFor([&] { return holder->menu()->isVisible(); }));
            menu = holder->menu();
            // Across into the submenu at the height it opened, then down to the item.
            ASSERT_TRUE(pointerTo(QPoint(menu->geometry().left() + 12, over.y())));
        }
        QAction* item = actionTitled(menu, QString::fromLatin1(row.item));
        ASSERT_TRUE(item) << row.item;
        ASSERT_TRUE(pointerTo(centreOnScreen(menu, item)));
        // The click waits until the menu has made the hovered item its active one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->activeAction() == item; }));
        ASSERT_TRUE(clickWith(1));
        EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    }

    std::shared_ptr<UIWindowScene> first;
};

TEST_P(RowMenuPickTest, TheChosenItemActsOnTheRowsEntry)
{
    DataService::shared().entries = { entryWithText("first entry"), entryWithText("second entry"),
        entryWithText("third entry") };
    // Taken before the pick, to recognise the entry afterwards by identity and not by position.
    const NSString picked = store()[1].id;
    first = openWindow();
    ASSERT_TRUE(first);
    QMainWindow* window = mainWindowOf(*first);
    window->move(200, 100);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const PickCase& row = GetParam();
    pick(row);
    // Without a completed pick, the checks below would only wait for changes that never come.
    if (HasFatalFailure())
        return;

    const QString item = QString::fromLatin1(row.item);
    if (item == QLatin1String("Add to Favorites")) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return store()[1].isFavorite; }));
        // The neighbours on both sides must stay unmarked, which shows that the action used the
        // clicked row.
        EXPECT_FALSE(store()[0].isFavorite || store()[2].isFavorite);
        // And its menu now offers the way back.
        pick({ "", "Remove from Favorites", nullptr });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !store()[1].isFavorite; }));
    } else if (item == QLatin1String("Copy")) {
        EXPECT_EQ(clipboardReadByXclip(), QStringLiteral("second entry"));
    } else if (item == QLatin1String("New Entry")) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return store().size() == 4; }));
        // The new entry is expected last, at index 3, and passes with either no text or empty
        // text. The picked entry must keep index 1.
        EXPECT_FALSE(store()[3].log.has_value() && !store()[3].log->isEmpty());
        EXPECT_EQ(store()[1].id, picked);
    } else if (item == QLatin1String("Open in New Window")) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return application->connectedScenes().size() == 2; }));
        auto opened
            = std::dynamic_pointer_cast<UIWindowScene>(application->connectedScenes().back());
        ASSERT_TRUE(opened && QTest::qWaitForWindowExposed(mainWindowOf(*opened)));
        // The scene count is the application's own view; this asks the X server as well. A failed
        // xdotool search gives an empty list, so it counts as not yet and is tried again.
        ASSERT_TRUE(QTest::qWaitFor([] {
            return X11Pointer::visibleWindowsOf(QCoreApplication::applicationPid()).size() == 2;
        }));
        auto editor = editorOf(*opened);
        ASSERT_TRUE(editor && editor->entry());
        EXPECT_EQ(editor->entry()->id, picked);
        EXPECT_EQ(editor->textView->textEdit()->toPlainText(), "second entry");
    } else if (item == QLatin1String("Delete")) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return store().size() == 2; }));
        // With the middle entry gone, the third moves from index 2 to 1, and the table must have
        // dropped to two rows as well.
        EXPECT_EQ(store()[0].log, "first entry");
        EXPECT_EQ(store()[1].log, "third entry");
        EXPECT_EQ(listOf(*first)->tableView()->numberOfRowsInSection(0), 2);
    } else {
        // A new case in the list below needs a branch above, or it ends here.
        FAIL() << "no check for " << row.item;
    }
}

// Each case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Items, RowMenuPickTest,
    ::testing::Values(PickCase { "favourite", "Add to Favorites", nullptr },
        PickCase { "copy", "Copy", "Share" }, PickCase { "newEntry", "New Entry", nullptr },
        PickCase { "openInNewWindow", "Open in New Window", nullptr },
        PickCase { "delete", "Delete", nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
