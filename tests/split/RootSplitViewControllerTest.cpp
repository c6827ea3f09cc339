/*
 * Tests a split view of an entry list and an editor, partly in a real window and partly on bare
 * controllers. The window tests share a fixture that fills the shared store with two entries,
 * loads the storyboard and leaves the test to call show, then resize to cross between the wide and
 * the narrow layout. The lookup and decision tests need no window: they build navigation
 * controllers from short layout words and ask a split view controller directly. The case structs
 * carry a name that serves both as the end of the test's name and as the printed value.
 */
#include "support/QtPrinters.h"

#include "editor/EntryTableViewController.h"
#include "list/MainTableViewController.h"
#include "model/DataService.h"
#include "resources/Scenes.h"
#include "split/RootSplitViewController.h"

#include "ui/UINavigationController.h"
#include "ui/UIStoryboard.h"
#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"
#include "ui/UITextView.h"
#include "ui/UIWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <ostream>

namespace {

// The tests count on the split view showing two columns at the first width and collapsing to one
// at the second.
constexpr int kWide = 1000;
constexpr int kNarrow = 600;
constexpr int kHeight = 700;

bool waitFor(const std::function<bool()>& condition)
{
    // The event loop runs during the wait, so pending resize and layout events are handled; after
    // 5000 ms without success the answer is false.
    return QTest::qWaitFor(condition, 5000);
}

// The order of the checks matters: null answers false before any call, and the view is asked for
// only once it is loaded. A widget inside a hidden column is not visible to Qt either, so its
// controller does not count as showing.
bool isShowing(const UIViewControllerPtr& controller)
{
    return controller && controller->isViewLoaded() && controller->view()->widget()->isVisible();
}

// A window of storyboard "Main", as the application opens one, over a store of two entries.
class RootSplitWindowTest : public ::testing::Test {
protected:
    std::shared_ptr<RootSplitViewController> root;
    std::shared_ptr<UIWindow> window;

    void SetUp() override
    {
        registerResources();
        Entry first = Entry::newEntry();
        first.log = QStringLiteral("First");
        Entry second = Entry::newEntry();
        second.log = QStringLiteral("Second");
        // Derived from the first date, 60 seconds later, so the two dates differ whatever newEntry
        // put in them.
        second.dateCreated
            = NSDate::dateWithTimeIntervalSince1970(first.dateCreated.timeIntervalSince1970() + 60);
        // Replaces whatever an earlier test left in the shared store, and does so before the
        // storyboard makes the controllers that show it.
        DataService::shared().entries = { first, second };
        root = std::dynamic_pointer_cast<RootSplitViewController>(
            UIStoryboard::storyboardWithName(QStringLiteral("Main"))
                ->instantiateInitialViewController());
        // The cast gives null for another controller type. A fatal failure in SetUp keeps gtest
        // from running the test body, so the tests use root without checking it.
        ASSERT_TRUE(root);
    }

    void TearDown() override
    {
        // The window goes last, as in the application: it releases its root controller before
        // its widgets go.
        root.reset();
        window.reset();
        // Checked right after the reset, without waiting, and Qt lists hidden top-level widgets
        // too: a window that is merely closed or left for later deletion fails here.
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // Sets the size before the window is shown, so a window opened at 600 is narrow from its first
    // appearance rather than shrunk to it. It returns once the root view itself has the width, so
    // a test can read the layout straight away.
    void show(int width)
    {
        window = std::make_shared<UIWindow>();
        window->setRootViewController(root);
        window->mainWindow()->resize(width, kHeight);
        window->makeKeyAndVisible();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->mainWindow()));
        ASSERT_TRUE(waitFor([&] { return root->view()->widget()->width() == width; }));
    }

    // Waits for the root view's width and not the window's, since the layout may follow the window
    // only after further events. The window must have been opened with show.
    void resize(int width)
    {
        window->mainWindow()->resize(width, kHeight);
        ASSERT_TRUE(waitFor([&] { return root->view()->widget()->width() == width; }));
    }

    QWidget* primaryColumn() const
    {
        return root->view()->widget()->findChild<QWidget*>("primaryColumn");
    }

    // Looks in the bar of the navigation controller that holds the editor at the moment, so the
    // editor must be in one. Gives null when that bar has no tool button of this object name.
    QToolButton* editorBarButton(
        const std::shared_ptr<EntryTableViewController>& editor, const char* name) const
    {
        return editor->navigationController()->navigationBar()->findChild<QToolButton*>(
            QString::fromLatin1(name));
    }
};

TEST_F(RootSplitWindowTest,
    LoadingPutsTheDisplayModeButtonInTheEditorsBarAndGivesTheListTheSidebarLook)
{
    show(kWide);
    auto list = root->primaryListController();
    auto editor = root->secondaryEditorController();
    ASSERT_TRUE(list && editor);
    // Expanded, the split view has two separate children; with a single one, front and back would
    // be the same object.
    EXPECT_NE(root->viewControllers().front(), root->viewControllers().back());
    EXPECT_EQ(root->delegate(), root.get());
    EXPECT_EQ(editor->navigationItem().leftBarButtonItem(), root->displayModeButtonItem());
    EXPECT_EQ(root->primaryBackgroundStyle(), UISplitViewControllerBackgroundStyle::Sidebar);

    // The list's empty area below its rows shows the sidebar colour, not the plain base colour.
    QWidget* viewport = list->tableView()->viewport();
    // Samples 8 in from the left and 8 up from the bottom edge: in a viewport 600 high that is the
    // point (8, 592).
    const QColor listBackground = viewport->grab().toImage().pixelColor(8, viewport->height() - 8);
    EXPECT_NE(listBackground, QApplication::palette().color(QPalette::Base));

    QToolButton* button = editorBarButton(editor, "leftBarButtonItem");
    ASSERT_TRUE(button && button->isVisible());
    // The same button hides the column and brings it back. The checks after each click do not
    // wait, so the change has to be done when the click returns.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(primaryColumn()->isVisible());
    EXPECT_FALSE(isShowing(root->viewControllers().front()));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(primaryColumn()->isVisible());
    EXPECT_TRUE(isShowing(list));
}

TEST_F(RootSplitWindowTest, BecomesItsWindowsFirstResponder)
{
    show(kWide);
    EXPECT_TRUE(root->canBecomeFirstResponder());
    EXPECT_TRUE(root->becomeFirstResponder());
    EXPECT_EQ(window->firstResponder(), root.get());
}

struct CollapseCase {
    const char* name;
    // False makes the test clear the editor's entry before the window shrinks; true keeps the
    // entry the editor already has.
    bool editorShowsEntry;
};

// Gtest finds this by argument-dependent lookup, so it has to stay in the namespace of its type.
void PrintTo(const CollapseCase& row, std::ostream* out)
{
    *out << row.name;
}

// Adds only the parameter interface: TestWithParam would bring in a second Test base beside the
// one from the window fixture.
class RootSplitCollapseTest : public RootSplitWindowTest,
                              public ::testing::WithParamInterface<CollapseCase> { };

TEST_P(RootSplitCollapseTest, CollapsedWindowShowsTheEditorOnlyWhenItHasAnEntry)
{
    const CollapseCase& row = GetParam();
    show(kWide);
    auto list = root->primaryListController();
    auto editor = root->secondaryEditorController();
    ASSERT_TRUE(list && editor);
    // The list gave its editor the first entry when it appeared.
    ASSERT_TRUE(editor->entry());
    // Has to come before the resize, because the collapse decides by the entry the editor has at
    // that moment.
    if (!row.editorShowsEntry)
        editor->setEntry(std::nullopt);

    resize(kNarrow);
    ASSERT_TRUE(root->isCollapsed());
    ASSERT_EQ(root->viewControllers().size(), 1u);
    if (row.editorShowsEntry) {
        // The editor now lies above the list in the one navigation controller. The lookup goes by
        // the top controller, so it gives null although the list still exists.
        EXPECT_EQ(root->primaryListController(), nullptr);
        EXPECT_EQ(root->secondaryEditorController(), editor);
        EXPECT_TRUE(isShowing(editor));
        EXPECT_FALSE(isShowing(list));
    } else {
        EXPECT_EQ(root->primaryListController(), list);
        EXPECT_EQ(root->secondaryEditorController(), nullptr);
        EXPECT_TRUE(isShowing(list));
        EXPECT_FALSE(isShowing(editor));
    }

    resize(kWide);
    ASSERT_FALSE(root->isCollapsed());
    // Widening has to bring back the very objects from before the collapse, also in the case
    // without an entry, where the editor had gone from the split view's lookups.
    EXPECT_EQ(root->primaryListController(), list);
    EXPECT_EQ(root->secondaryEditorController(), editor);
    EXPECT_TRUE(isShowing(list));
    EXPECT_TRUE(isShowing(editor));
}

// The returned string ends the test's name, as in "/WithoutEntry". Gtest accepts only letters,
// digits and underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(Editor, RootSplitCollapseTest,
    ::testing::Values(CollapseCase { "WithoutEntry", false }, CollapseCase { "WithEntry", true }),
    [](const auto& info) { return std::string(info.param.name); });

class RootSplitWayBackTest : public RootSplitWindowTest,
                             public ::testing::WithParamInterface<bool> { };

// A collapsed window with the editor in front shows the editor's title and a way back to the
// list, and the list, once back, shows its rows without a bar.
TEST_P(RootSplitWayBackTest, CollapsedWindowKeepsAWayBackToTheList)
{
    // True opens the window at 600 at once; false opens it at 1000 and then shrinks it, so both
    // ways into the collapsed layout meet the same checks.
    const bool opensNarrow = GetParam();
    show(opensNarrow ? kNarrow : kWide);
    if (!opensNarrow)
        resize(kNarrow);
    ASSERT_TRUE(root->isCollapsed());
    auto editor = root->secondaryEditorController();
    ASSERT_TRUE(editor && isShowing(editor));
    auto* navigation = editor->navigationController();
    // The bar, and the back button below, are fetched once and read again after going to the list
    // and returning: while collapsed, one navigation controller serves both.
    QWidget* bar = navigation->navigationBar();
    ASSERT_TRUE(bar->isVisible());
    auto* title = bar->findChild<QLabel*>(QStringLiteral("navigationTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), editor->title());
    QToolButton* back = bar->findChild<QToolButton*>(QStringLiteral("backButton"));
    ASSERT_TRUE(back && back->isVisible());

    QTest::mouseClick(back, Qt::LeftButton);
    auto list = root->primaryListController();
    ASSERT_TRUE(list && isShowing(list));
    EXPECT_FALSE(bar->isVisible());

    // Rows count from zero, so row 1 of section 0 is the second one and has to open the entry
    // "Second".
    auto row = list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(row);
    QTest::mouseClick(row->widget(), Qt::LeftButton, {}, row->widget()->rect().center());
    auto second = root->secondaryEditorController();
    ASSERT_TRUE(second && isShowing(second));
    EXPECT_EQ(second->textView->text(), QStringLiteral("Second"));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(back->isVisible());

    resize(kWide);
    ASSERT_FALSE(root->isCollapsed());
    // Asks the list for its navigation controller again instead of using bar: expanded, the list
    // and the editor each have their own.
    EXPECT_FALSE(
        root->primaryListController()->navigationController()->navigationBar()->isVisible());
    EXPECT_TRUE(isShowing(root->secondaryEditorController()));
}

INSTANTIATE_TEST_SUITE_P(Narrow, RootSplitWayBackTest, ::testing::Bool(),
    [](const auto& info) { return std::string(info.param ? "FromTheStart" : "AfterAResize"); });

TEST_F(RootSplitWindowTest, SelectingAnotherRowShowsANewEditorAfterTheOldOneWroteItsTextBack)
{
    show(kWide);
    auto list = root->primaryListController();
    auto previous = root->secondaryEditorController();
    ASSERT_TRUE(list && previous);
    // Keeps the old navigation controller alive after its replacement, so that its parent can
    // still be asked for below.
    const UIViewControllerPtr previousNavigation = root->viewControllers().back();
    ASSERT_EQ(previous->entry()->log, "First");
    QPlainTextEdit* text = previous->textView->textEdit();
    text->setFocus();
    // Keys insert at the cursor, so it goes to the end first: "First" then becomes "First and
    // more".
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, " and more");

    auto cell = list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(cell);
    QTest::mouseClick(cell->widget(), Qt::LeftButton);

    auto shown = root->secondaryEditorController();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, previous);
    EXPECT_NE(root->viewControllers().back(), previousNavigation);
    EXPECT_EQ(previousNavigation->parentViewController(), nullptr);
    ASSERT_TRUE(shown->entry());
    EXPECT_EQ(shown->entry()->log, "Second");
    EXPECT_TRUE(isShowing(shown));
    EXPECT_FALSE(isShowing(previous));
    // The test itself never saves, so the typed text must have reached the store by the time the
    // new editor shows.
    EXPECT_EQ(DataService::shared().entries.at(0).log, "First and more");
    EXPECT_EQ(shown->navigationItem().leftBarButtonItem(), root->displayModeButtonItem());
}

TEST_F(RootSplitWindowTest, AHiddenSidebarComesBackFromTheNextEditorsBar)
{
    show(kWide);
    auto list = root->primaryListController();
    auto first = root->secondaryEditorController();
    ASSERT_TRUE(list && first);
    QTest::mouseClick(editorBarButton(first, "leftBarButtonItem"), Qt::LeftButton);
    ASSERT_FALSE(primaryColumn()->isVisible());

    // Selects through the controller because the hidden column offers no row to click.
    list->selectNextEntry();
    auto next = root->secondaryEditorController();
    ASSERT_TRUE(next && next != first);
    // Looked up again, since the new editor sits in another bar than the button clicked above.
    QToolButton* button = editorBarButton(next, "leftBarButtonItem");
    ASSERT_TRUE(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(primaryColumn()->isVisible());
    EXPECT_TRUE(isShowing(list));
}

// Children by kind, for the lookups in every layout the split view can be given.
struct LookupCase {
    const char* name;
    // Each element: "list" or "editor" (a navigation controller with that on top), "list+editor"
    // (one navigation controller with both, the editor on top), "editor+list", "empty" (a
    // navigation controller with nothing), "plain" (not a navigation controller).
    std::vector<const char*> elements;
    // True expects the very object held in Children, false expects null.
    bool findsList;
    bool findsEditor;
};

void PrintTo(const LookupCase& row, std::ostream* out)
{
    *out << row.name;
}

// A list and an editor, never loaded, and navigation controllers around them.
struct Children {
    std::shared_ptr<MainTableViewController> list = std::make_shared<MainTableViewController>();
    std::shared_ptr<EntryTableViewController> editor = std::make_shared<EntryTableViewController>();

    // Turns one layout word into a controller. The parts go onto the stack in order and the last
    // one is on top: "list+editor" gives two controllers with the editor above. A part that is
    // neither word is skipped, which is how "empty" yields a navigation controller with an empty
    // stack.
    UIViewControllerPtr element(const QString& kind)
    {
        if (kind == "plain")
            return std::make_shared<UIViewController>();
        auto navigation = std::make_shared<UINavigationController>();
        std::vector<UIViewControllerPtr> stack;
        for (const QString& part : kind.split('+', Qt::SkipEmptyParts)) {
            if (part == "list")
                stack.push_back(list);
            else if (part == "editor")
                stack.push_back(editor);
        }
        navigation->setViewControllers(stack, false);
        return navigation;
    }
};

// With Children as a base, the test body uses list, editor and element as its own members, and
// each test gets fresh ones.
class RootSplitLookupTest : public ::testing::TestWithParam<LookupCase>, protected Children { };

TEST_P(RootSplitLookupTest, FindsTheListFirstAndTheEditorLast)
{
    const LookupCase& row = GetParam();
    RootSplitViewController root;
    std::vector<UIViewControllerPtr> elements;
    for (const char* kind : row.elements)
        elements.push_back(element(QString::fromLatin1(kind)));
    root.setViewControllers(elements);

    // The list is sought at the top of the first element and the editor at the top of the last. A
    // lone "list+editor" is both first and last with the editor on top, so only the editor is
    // found.
    EXPECT_EQ(root.primaryListController(), row.findsList ? list : nullptr);
    EXPECT_EQ(root.secondaryEditorController(), row.findsEditor ? editor : nullptr);
}

// "Swapped" finds neither, because position counts as well as kind.
INSTANTIATE_TEST_SUITE_P(Layouts, RootSplitLookupTest,
    ::testing::Values(LookupCase { "Expanded", { "list", "editor" }, true, true },
        LookupCase { "CollapsedEditorOnTop", { "list+editor" }, false, true },
        LookupCase { "CollapsedListOnTop", { "list" }, true, false },
        LookupCase { "NoChildren", {}, false, false },
        LookupCase { "Swapped", { "editor", "list" }, false, false },
        LookupCase { "NotNavigationControllers", { "plain", "plain" }, false, false },
        LookupCase { "EmptyNavigationControllers", { "empty", "empty" }, false, false },
        LookupCase { "EditorBelowTheList", { "editor+list" }, true, false }),
    [](const auto& info) { return std::string(info.param.name); });

// What the collapse decision answers for each secondary.
struct DecisionCase {
    const char* name;
    // A layout word for Children::element, as in LookupCase.
    const char* secondary;
    // Applied to the editor in each row, but it bears on the answer only where the editor is the
    // secondary's top controller.
    bool editorShowsEntry;
    bool dropsSecondary;
};

void PrintTo(const DecisionCase& row, std::ostream* out)
{
    *out << row.name;
}

class RootSplitDecisionTest : public ::testing::TestWithParam<DecisionCase>, protected Children { };

TEST_P(RootSplitDecisionTest, DropsTheSecondaryOnlyForAnEditorWithoutEntry)
{
    const DecisionCase& row = GetParam();
    RootSplitViewController root;
    // The type is spelled out because an Entry and nullopt have no common type for the conditional
    // operator.
    editor->setEntry(row.editorShowsEntry ? std::optional<Entry>(Entry::newEntry()) : std::nullopt);
    const UIViewControllerPtr secondary = element(QString::fromLatin1(row.secondary));
    // The primary is null, so the answer has to come from the secondary alone. The local pointer
    // keeps the secondary alive during the call, which gets only a raw pointer.
    EXPECT_EQ(
        root.collapseSecondaryViewController(&root, secondary.get(), nullptr), row.dropsSecondary);
}

// Dropping takes three things together: a navigation controller, an editor on its top, and no
// entry in that editor. "EditorBelowTheTop" has an editor without an entry, yet the list covers
// it, so the secondary stays.
INSTANTIATE_TEST_SUITE_P(Secondaries, RootSplitDecisionTest,
    ::testing::Values(DecisionCase { "EditorWithoutEntry", "editor", false, true },
        DecisionCase { "EditorWithEntry", "editor", true, false },
        DecisionCase { "NotANavigationController", "plain", false, false },
        DecisionCase { "NoTopController", "empty", false, false },
        DecisionCase { "ListOnTop", "list", false, false },
        DecisionCase { "EditorBelowTheTop", "editor+list", false, false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
