/*
 * Runs a split view controller in a real window and checks how it lays out two columns, hides the
 * sidebar, folds into one column and colours the sidebar. The tests open the window with show(),
 * then resize it, click a bar button, drag the divider or show a new detail, and compare the
 * widgets with the controllers' state. The controllers write their appearance calls into one
 * shared log, so a test clears it just before the step whose order it checks. Moving between kWide
 * and kNarrow is what collapses and separates the columns.
 */
#include "StubControllers.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSplitter>

#include <ostream>

namespace {

// Two columns fit here: with the sidebar at its default 280 the detail gets the rest.
constexpr int kWide = 960;
// Wider than both columns' minimum widths together, narrower than the collapse width.
constexpr int kNarrow = 600;
constexpr int kHeight = 600;

// A list beside a detail, each in a navigation controller of its own, in a real window.
class SplitViewTest : public ::testing::Test {
protected:
    // Declared ahead of the controllers, which keep a reference to it: members are built top to
    // bottom and destroyed in reverse order.
    QStringList log;
    // Handed to the split view by address, so it has to stay in place while the split view can
    // still ask it.
    RecordingSplitDelegate delegate;
    std::shared_ptr<LoggingController> list = std::make_shared<LoggingController>("list", log);
    std::shared_ptr<LoggingController> detail = std::make_shared<LoggingController>("detail", log);
    std::shared_ptr<UINavigationController> primary
        = std::make_shared<UINavigationController>(list);
    std::shared_ptr<UINavigationController> secondary
        = std::make_shared<UINavigationController>(detail);
    std::shared_ptr<UISplitViewController> split = std::make_shared<UISplitViewController>();
    // Null until show() runs, so a test can set bar items and the delegate's answer before
    // anything appears.
    std::shared_ptr<UIWindow> window;

    void SetUp() override
    {
        // The order counts: the first controller fills the primary column, the second the
        // secondary one.
        split->setViewControllers({ primary, secondary });
        split->setDelegate(&delegate);
    }

    void TearDown() override
    {
        // Let go here and not in the fixture's destructor, which runs after TearDown(): the check
        // below would still find the window. A widget without a parent counts as top-level, so the
        // check also catches a view that was taken out of a column and left behind.
        window.reset();
        split.reset();
        primary.reset();
        secondary.reset();
        list.reset();
        detail.reset();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // The ASSERT macros return without a value, so the helpers that use them have to be void.
    void show(int width)
    {
        window = std::make_shared<UIWindow>();
        window->setRootViewController(split);
        window->mainWindow()->resize(width, kHeight);
        window->makeKeyAndVisible();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->mainWindow()));
        // The window system may apply a size later than the call, and the layout follows after
        // that. Polling the split view's own width, not the window's, keeps the geometry checks
        // from starting too early.
        ASSERT_TRUE(waitFor([&] { return splitWidget()->width() == width; }));
    }

    // The tests read isCollapsed() right after this, so a collapse or separation has to be
    // complete once the split view has its new width.
    void resize(int width)
    {
        window->mainWindow()->resize(width, kHeight);
        ASSERT_TRUE(waitFor([&] { return splitWidget()->width() == width; }));
    }

    // New controllers share the fixture's log, so their calls can be ordered against those of the
    // list and the detail.
    std::shared_ptr<LoggingController> make(const QString& name)
    {
        return std::make_shared<LoggingController>(name, log);
    }

    QWidget* splitWidget() const { return split->view()->widget(); }
    // Looked up by object name at each call and not cached; the result is null when there is no
    // such child.
    QWidget* primaryColumn() const { return splitWidget()->findChild<QWidget*>("primaryColumn"); }
    QWidget* secondaryColumn() const
    {
        return splitWidget()->findChild<QWidget*>("secondaryColumn");
    }
    QWidget* widgetOf(const UIViewControllerPtr& controller) const
    {
        return controller->view()->widget();
    }

    // Clicks the display-mode button where the detail's bar shows it.
    void clickDisplayModeButton()
    {
        // This is the bar of the original secondary, so the helper fits only while that controller
        // fills the secondary column.
        QToolButton* button = barButton(*secondary, "leftBarButtonItem");
        ASSERT_TRUE(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Sends the handle a press, a move and a release directly. A positive distance widens the
    // sidebar: 80 takes it from 280 to 360.
    void dragDivider(int distance)
    {
        auto* splitter = splitWidget()->findChild<QSplitter*>("splitView");
        // Handle 1 lies between the first and the second widget; a QSplitter keeps its handle 0
        // hidden.
        QSplitterHandle* handle = splitter->handle(1);
        const QPoint start = handle->rect().center();
        const QPoint end = start + QPoint(distance, 0);
        QMouseEvent press(QEvent::MouseButtonPress, start, handle->mapToGlobal(start),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &press);
        // No button changes during a move, hence NoButton; the LeftButton after it says which one
        // is held, and without it the handle would take this for a hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, end, handle->mapToGlobal(end), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, end, handle->mapToGlobal(end),
            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &release);
    }
};

TEST_F(SplitViewTest, ShowsTheColumnsSideBySideWithTheSidebarAtItsDefaultWidth)
{
    show(kWide);

    EXPECT_TRUE(showsInside(widgetOf(list), primaryColumn()));
    EXPECT_TRUE(showsInside(widgetOf(detail), secondaryColumn()));
    EXPECT_LT(primaryColumn()->geometry().right(), secondaryColumn()->geometry().left());
    EXPECT_EQ(primaryColumn()->width(), 280);
    // QRect::right() is left + width - 1, so the last pixel column of a width of 960 is 959.
    EXPECT_EQ(secondaryColumn()->geometry().right(), kWide - 1);
    EXPECT_TRUE(log.contains("list didAppear"));
    EXPECT_TRUE(log.contains("detail didAppear"));

    // A wider window gives its room to the secondary column.
    resize(1200);
    EXPECT_EQ(primaryColumn()->width(), 280);
    EXPECT_EQ(secondaryColumn()->geometry().right(), 1200 - 1);
}

TEST_F(SplitViewTest, TheUserDragsTheDividerAndTheSidebarKeepsItsWidth)
{
    show(kWide);

    dragDivider(80);
    ASSERT_EQ(primaryColumn()->width(), 360);
    // The drag has to reach the controller too, not just the splitter's own layout.
    EXPECT_EQ(split->preferredPrimaryColumnWidth(), 360);

    resize(1100);
    EXPECT_EQ(primaryColumn()->width(), 360);
    // While collapsed the primary column fills the window at 600; that width must not replace the
    // 360 the user chose.
    resize(kNarrow);
    ASSERT_TRUE(split->isCollapsed());
    resize(kWide);
    ASSERT_FALSE(split->isCollapsed());
    EXPECT_EQ(primaryColumn()->width(), 360);

    // Never narrower than the minimum.
    dragDivider(-300);
    // From 360, a move of -300 would end at 60, so the divider has to stop early.
    EXPECT_EQ(primaryColumn()->width(), int(UISplitViewController::minimumPrimaryColumnWidth));
}

TEST_F(SplitViewTest, TheDisplayModeButtonHidesAndShowsTheSidebar)
{
    detail->navigationItem().setLeftBarButtonItem(split->displayModeButtonItem());
    show(kWide);
    // The pointer is kept across both clicks: the bar has to update this same button, whose
    // tooltip is read again after each of them.
    QToolButton* button = barButton(*secondary, "leftBarButtonItem");
    ASSERT_TRUE(button && button->isVisible());
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->toolTip(), "Hide Sidebar");
    log.clear();

    clickDisplayModeButton();
    EXPECT_FALSE(primaryColumn()->isVisible());
    // No gap remains: the detail starts at x 0 and takes the divider's strip as well.
    EXPECT_EQ(secondaryColumn()->geometry(), QRect(0, 0, kWide, kHeight));
    EXPECT_EQ(split->displayMode(), UISplitViewControllerDisplayMode::SecondaryOnly);
    // The detail is merely resized, so it gets no appearance calls.
    EXPECT_EQ(log, QStringList({ "list willDisappear", "list didDisappear" }));
    EXPECT_EQ(button->toolTip(), "Show Sidebar");
    EXPECT_EQ(
        split->visibleChildViewControllers(), std::vector<UIViewControllerPtr>({ secondary }));
    log.clear();

    clickDisplayModeButton();
    EXPECT_TRUE(showsInside(widgetOf(list), primaryColumn()));
    EXPECT_EQ(primaryColumn()->width(), 280);
    EXPECT_EQ(split->displayMode(), UISplitViewControllerDisplayMode::OneBesideSecondary);
    EXPECT_EQ(log, QStringList({ "list willAppear", "list didAppear" }));
    EXPECT_EQ(button->toolTip(), "Hide Sidebar");
}

TEST_F(SplitViewTest, AHiddenSidebarDoesNotDisappearTwiceWhenTheWindowCloses)
{
    detail->navigationItem().setLeftBarButtonItem(split->displayModeButtonItem());
    show(kWide);
    clickDisplayModeButton();
    log.clear();

    // The list was told that it disappears when the sidebar was hidden, and that part of the log
    // is cleared. Telling it again on closing would leave it with two disappearances for one
    // appearance.
    window->close();
    EXPECT_EQ(log, QStringList({ "detail willDisappear", "detail didDisappear" }));
    log.clear();

    // The sidebar is still hidden when the window opens again, so the list stays silent.
    window->makeKeyAndVisible();
    EXPECT_EQ(log, QStringList({ "detail willAppear", "detail didAppear" }));
}

// A row holds the delegate's answer and the state expected while collapsed. The state after
// widening is the same for both rows, so it stands in the test itself.
struct CollapseCase {
    const char* name;
    // True means the delegate has dealt with the secondary and nothing goes onto the primary's
    // stack; false has the secondary's controllers pushed there.
    bool delegateHandles;
    QStringList collapsedStack;
    // "list" selects the list; another value selects the detail.
    const char* inFront;
    // Complete and in order, as the test compares the whole log since just before the collapse.
    QStringList collapseLog;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the row type;
// without it a failing row is printed as raw bytes.
void PrintTo(const CollapseCase& row, std::ostream* out)
{
    *out << row.name;
}

class SplitViewCollapseTest : public SplitViewTest,
                              public ::testing::WithParamInterface<CollapseCase> { };

TEST_P(SplitViewCollapseTest, CollapsesIntoOneColumnAndSeparatesAgainWhenWide)
{
    const CollapseCase& row = GetParam();
    // The delegate is asked during the collapse, so its answer has to be in place before the
    // resize.
    delegate.handles = row.delegateHandles;
    show(kWide);
    log.clear();

    resize(kNarrow);
    ASSERT_TRUE(split->isCollapsed());
    ASSERT_EQ(delegate.asked.size(), 1u);
    EXPECT_EQ(delegate.asked[0].split, split.get());
    EXPECT_EQ(delegate.asked[0].secondary, secondary.get());
    EXPECT_EQ(delegate.asked[0].primary, primary.get());
    // While collapsed the split view reports just the primary, whichever way the delegate
    // answered.
    EXPECT_EQ(split->viewControllers(), std::vector<UIViewControllerPtr>({ primary }));
    EXPECT_EQ(stackNames(*primary), row.collapsedStack);
    EXPECT_FALSE(secondaryColumn()->isVisible());
    EXPECT_EQ(primaryColumn()->width(), kNarrow);
    const auto front = QString::fromLatin1(row.inFront) == "list" ? list : detail;
    EXPECT_TRUE(showsInside(widgetOf(front), primaryColumn()));
    EXPECT_FALSE(widgetOf(front == list ? detail : list)->isVisible());
    EXPECT_EQ(log, row.collapseLog);

    resize(kWide);
    ASSERT_FALSE(split->isCollapsed());
    // Both rows end alike. After a fold the detail has to leave the primary's stack and return to
    // the secondary; after a drop the secondary comes back with the detail it had.
    EXPECT_EQ(split->viewControllers(), std::vector<UIViewControllerPtr>({ primary, secondary }));
    EXPECT_EQ(stackNames(*primary), QStringList({ "list" }));
    EXPECT_EQ(stackNames(*secondary), QStringList({ "detail" }));
    EXPECT_TRUE(showsInside(widgetOf(list), primaryColumn()));
    EXPECT_TRUE(showsInside(widgetOf(detail), secondaryColumn()));
    EXPECT_EQ(primaryColumn()->width(), 280);
    EXPECT_EQ(log.last(), "detail didAppear");
    EXPECT_TRUE(detail->isAppearing());
    EXPECT_TRUE(list->isAppearing());
}

// In the first row the list stays in front and logs nothing. In the second the detail leaves its
// own column first and then comes in over the list like a push, with both "will" calls ahead of
// both "did" calls. The lambda makes the row's name part of the test's name, so names must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Delegate, SplitViewCollapseTest,
    ::testing::Values(CollapseCase { "DelegateDropsTheSecondary", true, { "list" }, "list",
                          { "detail willDisappear", "detail didDisappear" } },
        CollapseCase { "SecondaryFoldsOntoThePrimary", false, { "list", "detail" }, "detail",
            { "detail willDisappear", "detail didDisappear", "list willDisappear",
                "detail willAppear", "list didDisappear", "detail didAppear" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplitViewTest, WhileCollapsedTheDetailHasABackButtonAndNoDisplayModeButton)
{
    detail->navigationItem().setLeftBarButtonItem(split->displayModeButtonItem());
    show(kWide);
    resize(kNarrow);

    // After the fold the detail sits on the primary's stack, so its buttons are looked up in the
    // primary's bar. The back button carries the title of the controller below, which
    // LoggingController sets to its name.
    QToolButton* back = barButton(*primary, "backButton");
    ASSERT_TRUE(back && back->isVisible());
    EXPECT_EQ(back->text(), "list");
    EXPECT_FALSE(barButton(*primary, "leftBarButtonItem")->isVisible());

    resize(kWide);
    EXPECT_FALSE(barButton(*primary, "backButton")->isVisible());
    EXPECT_FALSE(barButton(*secondary, "backButton")->isVisible());
    EXPECT_TRUE(barButton(*secondary, "leftBarButtonItem")->isVisible());
}

TEST_F(SplitViewTest, GoingBackWhileCollapsedThenWideningShowsTheDetailAgain)
{
    show(kWide);
    resize(kNarrow);
    log.clear();

    QTest::mouseClick(barButton(*primary, "backButton"), Qt::LeftButton);
    EXPECT_EQ(stackNames(*primary), QStringList({ "list" }));
    EXPECT_TRUE(showsInside(widgetOf(list), primaryColumn()));
    EXPECT_EQ(log,
        QStringList({ "detail willDisappear", "list willAppear", "detail didDisappear",
            "list didAppear" }));

    // The detail is no longer on the primary's stack, so separating cannot fetch it from there; it
    // has to return to the secondary all the same.
    resize(kWide);
    EXPECT_EQ(split->viewControllers(), std::vector<UIViewControllerPtr>({ primary, secondary }));
    EXPECT_EQ(stackNames(*secondary), QStringList({ "detail" }));
    EXPECT_TRUE(showsInside(widgetOf(detail), secondaryColumn()));
}

TEST_F(SplitViewTest, ShowDetailReplacesTheSecondaryAfterTheOldDetailWasToldItDisappears)
{
    show(kWide);
    log.clear();
    auto other = make("other");
    auto otherNavigation = std::make_shared<UINavigationController>(other);

    split->showDetailViewController(otherNavigation, nullptr);

    // A swap interleaves the calls: both "will" calls, then both "did" calls, the leaving
    // controller first in each pair.
    EXPECT_EQ(log,
        QStringList({ "detail willDisappear", "other willAppear", "detail didDisappear",
            "other didAppear" }));
    EXPECT_EQ(
        split->viewControllers(), std::vector<UIViewControllerPtr>({ primary, otherNavigation }));
    // The fixture still holds the old navigation controller, so its state can be read after the
    // split view has let go of it.
    EXPECT_EQ(secondary->parentViewController(), nullptr);
    EXPECT_EQ(other->splitViewController(), split.get());
    EXPECT_TRUE(showsInside(widgetOf(other), secondaryColumn()));
    // Hiding the old view would not be enough: its widget has to be out of the split view's widget
    // tree.
    EXPECT_FALSE(splitWidget()->isAncestorOf(widgetOf(detail)));
    EXPECT_TRUE(showsInside(widgetOf(list), primaryColumn()));
}

TEST_F(SplitViewTest, ANewDetailKeepsTheDisplayModeButtonUnlessItHasALeftItemOfItsOwn)
{
    detail->navigationItem().setLeftBarButtonItem(split->displayModeButtonItem());
    show(kWide);
    // With the sidebar hidden first, the later click has something to bring back, which shows that
    // the button works in the new detail's bar and is not just present there.
    clickDisplayModeButton();
    ASSERT_FALSE(primaryColumn()->isVisible());
    auto other = make("other");
    auto otherNavigation = std::make_shared<UINavigationController>(other);

    split->showDetailViewController(otherNavigation, nullptr);
    EXPECT_EQ(other->navigationItem().leftBarButtonItem(), split->displayModeButtonItem());
    // clickDisplayModeButton() would look in the bar of the secondary that was just replaced.
    QTest::mouseClick(barButton(*otherNavigation, "leftBarButtonItem"), Qt::LeftButton);
    EXPECT_TRUE(showsInside(widgetOf(list), primaryColumn()));

    auto own = UIBarButtonItem::initWithTitle("Own", nullptr, "own:");
    auto third = make("third");
    // Set before the detail is shown, since a left item that is already there has to win over the
    // display-mode button.
    third->navigationItem().setLeftBarButtonItem(own);
    split->showDetailViewController(std::make_shared<UINavigationController>(third), nullptr);
    EXPECT_EQ(third->navigationItem().leftBarButtonItem(), own);
}

TEST_F(SplitViewTest, ShowDetailWhileCollapsedPushesOntoThePrimaryAndSeparatesWhenWide)
{
    // With the secondary dropped, the collapse leaves the list alone, so the stacks below grow
    // from { list } and not from { list, detail }.
    delegate.handles = true;
    show(kWide);
    resize(kNarrow);
    auto first = make("first");
    auto second = make("second");
    auto firstNavigation = std::make_shared<UINavigationController>(first);
    auto secondNavigation = std::make_shared<UINavigationController>(second);

    split->showDetailViewController(firstNavigation, nullptr);
    EXPECT_EQ(stackNames(*primary), QStringList({ "list", "first" }));
    // The contents move over to the primary's stack; the navigation controller that brought them
    // is left empty and is not pushed itself.
    EXPECT_TRUE(firstNavigation->viewControllers().empty());
    EXPECT_TRUE(showsInside(widgetOf(first), primaryColumn()));
    EXPECT_EQ(split->viewControllers(), std::vector<UIViewControllerPtr>({ primary }));

    // A second detail takes the first one's place instead of piling up on it.
    log.clear();
    split->showDetailViewController(secondNavigation, nullptr);
    EXPECT_EQ(stackNames(*primary), QStringList({ "list", "second" }));
    EXPECT_EQ(log,
        QStringList({ "first willDisappear", "second willAppear", "first didDisappear",
            "second didAppear" }));

    resize(kWide);
    // The navigation controller shown last becomes the secondary and gets "second" back from the
    // primary's stack.
    EXPECT_EQ(
        split->viewControllers(), std::vector<UIViewControllerPtr>({ primary, secondNavigation }));
    EXPECT_EQ(stackNames(*primary), QStringList({ "list" }));
    EXPECT_EQ(stackNames(*secondNavigation), QStringList({ "second" }));
    EXPECT_TRUE(showsInside(widgetOf(second), secondaryColumn()));
    EXPECT_TRUE(showsInside(widgetOf(list), primaryColumn()));
}

// Colours of the desktop, light and dark, set explicitly so the test does not depend on the
// style in use.
QPalette desktopPalette(bool dark)
{
    // A grey's lightness equals its channel value, so Window is 239 (0xEF) in light and 48 (0x30)
    // in dark. Both leave room for the shift of at most 24 that the tests allow: a light sidebar
    // from 215 to 238, a dark one from 49 to 72.
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(0x30, 0x30, 0x30) : QColor(0xEF, 0xEF, 0xEF));
    palette.setColor(
        QPalette::WindowText, dark ? QColor(0xE8, 0xE8, 0xE8) : QColor(0x10, 0x10, 0x10));
    palette.setColor(QPalette::Base, dark ? QColor(0x20, 0x20, 0x20) : Qt::white);
    palette.setColor(QPalette::Mid, dark ? QColor(0x50, 0x50, 0x50) : QColor(0xB0, 0xB0, 0xB0));
    return palette;
}

struct SidebarCase {
    const char* name;
    bool dark;
    UISplitViewControllerBackgroundStyle style;
    int lightnessShift; // sign of sidebar minus window lightness; 0: the same colour
};

void PrintTo(const SidebarCase& row, std::ostream* out)
{
    *out << row.name;
}

// Samples rendered pixels and not palette entries, so the checks cover what the widgets finally
// paint. The columns' geometry serves directly as coordinates in the grabbed picture of the split
// view.
class SidebarLookTest : public SplitViewTest {
protected:
    // What the window shows at a point of the split view, as rendered.
    QColor pixelAt(QPoint point) { return splitWidget()->grab().toImage().pixelColor(point); }
    QPoint insidePrimary() { return primaryColumn()->geometry().center(); }
    QPoint insideSecondary() { return secondaryColumn()->geometry().center(); }
    // Four pixels in from the column's corner, which lands in the navigation bar at its top.
    QPoint inPrimaryBar() { return primaryColumn()->geometry().topLeft() + QPoint(4, 4); }
};

class SplitViewSidebarTest : public SidebarLookTest,
                             public ::testing::WithParamInterface<SidebarCase> { };

TEST_P(SplitViewSidebarTest, ThePrimaryColumnTakesTheSidebarLook)
{
    const SidebarCase& row = GetParam();
    QApplication::setPalette(desktopPalette(row.dark));
    split->setPrimaryBackgroundStyle(row.style);
    detail->navigationItem().setLeftBarButtonItem(split->displayModeButtonItem());
    detail->navigationItem().setRightBarButtonItem(
        UIBarButtonItem::initWithTitle("Share", nullptr, "share:"));
    show(kWide);

    const QColor window = desktopPalette(row.dark).color(QPalette::Window);
    const QColor sidebar = pixelAt(insidePrimary());
    EXPECT_EQ(pixelAt(insideSecondary()), window);
    // The navigation bar must not stand out from the column it belongs to.
    EXPECT_EQ(pixelAt(inPrimaryBar()), sidebar);
    const int shift = sidebar.lightness() - window.lightness();
    // Reduces the difference to its sign: -10 gives 0 - 1 = -1, 10 gives 1 - 0 = 1, and 0 stays 0.
    // A failure prints the raw difference.
    EXPECT_EQ((shift > 0) - (shift < 0), row.lightnessShift) << shift;
    EXPECT_LE(std::abs(shift), 24) << "a sidebar is only a shade apart";

    // One column is no sidebar.
    resize(kNarrow);
    EXPECT_EQ(pixelAt(insidePrimary()), window);
}

INSTANTIATE_TEST_SUITE_P(Palettes, SplitViewSidebarTest,
    ::testing::Values(
        SidebarCase { "Light", false, UISplitViewControllerBackgroundStyle::Sidebar, -1 },
        SidebarCase { "Dark", true, UISplitViewControllerBackgroundStyle::Sidebar, 1 },
        SidebarCase { "NoStyle", false, UISplitViewControllerBackgroundStyle::None, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SidebarLookTest, TheSidebarFollowsTheDesktopFromLightToDark)
{
    QApplication::setPalette(desktopPalette(false));
    split->setPrimaryBackgroundStyle(UISplitViewControllerBackgroundStyle::Sidebar);
    show(kWide);
    // Pins down the starting point: the sidebar is darker than the window here and has to be
    // lighter after the switch.
    ASSERT_LT(pixelAt(insidePrimary()).lightness(),
        desktopPalette(false).color(QPalette::Window).lightness());

    QApplication::setPalette(desktopPalette(true));
    const QColor darkWindow = desktopPalette(true).color(QPalette::Window);
    // Open widgets learn of a new palette through events, so the dark window colour is awaited and
    // the sidebar sampled after that.
    EXPECT_TRUE(waitFor([&] { return pixelAt(insideSecondary()) == darkWindow; }));
    const QColor sidebar = pixelAt(insidePrimary());
    EXPECT_GT(sidebar.lightness(), darkWindow.lightness());
    EXPECT_LE(sidebar.lightness() - darkWindow.lightness(), 24);
}

} // namespace
