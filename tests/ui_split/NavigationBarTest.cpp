/*
 * Checks that the navigation bar mirrors the top controller's navigation item and keeps following
 * it after it is shown. The fixture puts one root controller into a navigation controller; a test
 * sets up titles and items, calls show() to place the stack in a real window, then changes the
 * model and reads the bar's label and buttons. Clicks travel back through the target and selector
 * of an item, and appearance calls are collected in a shared log. TearDown() ends with a check
 * that no top-level widget is left.
 */
#include "StubControllers.h"

#include "ui/UIImage.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

// Answers "tapped:" by recording the sender.
class Target : public NSObject {
public:
    Target()
    {
        // The name has to match the one given to the bar items, colon included.
        registerSelector(
            "tapped:", [this](const NSObjectPtr& sender) { senders.push_back(sender); });
    }

    // Holds the senders themselves, so a test can compare them with the item it created.
    std::vector<NSObjectPtr> senders;
};

class NavigationBarTest : public ::testing::Test {
protected:
    // The controllers write their appearance calls here, so it is declared before them and
    // outlives them.
    QStringList log;
    std::shared_ptr<Target> target = std::make_shared<Target>();
    std::shared_ptr<LoggingController> root = std::make_shared<LoggingController>("Journal", log);
    std::shared_ptr<UINavigationController> navigation
        = std::make_shared<UINavigationController>(root);
    // Empty until show(), which lets a test prepare items before the bar first appears.
    std::shared_ptr<UIWindow> window;

    void TearDown() override
    {
        // The window lets go of the stack first, then the fixture drops its own references. A
        // widget kept alive by a leaked reference would show up in the check below.
        window.reset();
        navigation.reset();
        root.reset();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    void show(int width = 480)
    {
        window = std::make_shared<UIWindow>();
        window->setRootViewController(navigation);
        window->mainWindow()->resize(width, 320);
        window->makeKeyAndVisible();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->mainWindow()));
    }

    QWidget* bar() const { return navigation->navigationBar(); }
    QLabel* title() const { return bar()->findChild<QLabel*>("navigationTitle"); }
    QToolButton* button(const char* name) const { return barButton(*navigation, name); }
};

TEST_F(NavigationBarTest, ShowsTheTitleCentredAndFollowsItsChanges)
{
    // With a button on one side only, a title centred in the remaining space would be off the
    // bar's middle and fail. One pixel is allowed for rounding.
    root->navigationItem().setLeftBarButtonItem(
        UIBarButtonItem::initWithTitle("Edit", target, "tapped:"));
    show();
    EXPECT_EQ(title()->text(), "Journal");
    EXPECT_NEAR(title()->geometry().center().x(), bar()->rect().center().x(), 1);

    // From here the changes come after the bar is visible, so they pass only if the bar updates
    // itself.
    root->setTitle("Entries");
    EXPECT_EQ(title()->text(), "Entries");
    // The navigation item's own title wins over the controller's.
    root->navigationItem().setTitle("All Entries");
    EXPECT_EQ(title()->text(), "All Entries");
}

TEST_F(NavigationBarTest, ALongTitleIsShortenedBetweenTheItems)
{
    // Eight times 18 characters make 144, far more than fits in the 360 pixels given to show()
    // below.
    root->setTitle(QString("A very long title ").repeated(8));
    root->navigationItem().setLeftBarButtonItem(
        UIBarButtonItem::initWithTitle("Left", target, "tapped:"));
    root->navigationItem().setRightBarButtonItem(
        UIBarButtonItem::initWithTitle("Right", target, "tapped:"));
    show(360);

    // The shortened text ends in an ellipsis, while the tooltip keeps the full title.
    EXPECT_TRUE(title()->text().endsWith(QChar(0x2026)));
    EXPECT_GT(title()->geometry().left(), button("leftBarButtonItem")->geometry().right());
    EXPECT_LT(title()->geometry().right(), button("rightBarButtonItem")->geometry().left());
    EXPECT_EQ(title()->toolTip(), root->title());
}

TEST_F(NavigationBarTest, BarButtonsSendTheirActionAndFollowTheirItem)
{
    auto share = UIBarButtonItem::initWithImage(
        UIImage::systemImageNamed("square.and.arrow.up"), target, "tapped:");
    // The item has both picture and title: the bar shows the picture alone and moves the title to
    // the tooltip.
    share->setTitle("Share");
    root->navigationItem().setRightBarButtonItem(share);
    show();
    QToolButton* shareButton = button("rightBarButtonItem");
    ASSERT_TRUE(shareButton->isVisible());
    EXPECT_EQ(shareButton->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(shareButton->toolTip(), "Share");
    EXPECT_FALSE(button("leftBarButtonItem")->isVisible());

    QTest::mouseClick(shareButton, Qt::LeftButton);
    ASSERT_EQ(target->senders.size(), 1u);
    // The action receives the bar button item, not the widget that was clicked.
    EXPECT_EQ(target->senders[0], share);

    share->setEnabled(false);
    EXPECT_FALSE(shareButton->isEnabled());
    // A click on the disabled button must not reach the target, so the count stays at 1.
    QTest::mouseClick(shareButton, Qt::LeftButton);
    EXPECT_EQ(target->senders.size(), 1u);

    // Hiding leaves the item in place, so the same button returns when it is shown again.
    share->setHidden(true);
    EXPECT_FALSE(shareButton->isVisible());
    share->setHidden(false);
    EXPECT_TRUE(shareButton->isVisible());

    // Removing the item hides its button but does not delete it, so the pointer can still be used
    // below.
    root->navigationItem().setRightBarButtonItem(nullptr);
    EXPECT_FALSE(shareButton->isVisible());
    // An item no bar shows any more changes without touching the bar.
    share->setEnabled(true);
    EXPECT_FALSE(shareButton->isVisible());
}

TEST_F(NavigationBarTest, TheBackButtonNamesThePreviousControllerAndPops)
{
    show();
    // The root has nothing before it to go back to.
    EXPECT_FALSE(button("backButton")->isVisible());
    auto pushed = std::make_shared<LoggingController>("Entry", log);
    navigation->pushViewController(pushed, true);
    EXPECT_EQ(title()->text(), "Entry");
    QToolButton* back = button("backButton");
    ASSERT_TRUE(back->isVisible());
    EXPECT_EQ(back->text(), "Journal");
    EXPECT_FALSE(back->icon().pixmap(QSize(16, 16)).isNull());
    // The root is covered by the pushed controller at this point, yet its new title has to reach
    // the back button.
    root->setTitle("Entries");
    EXPECT_EQ(back->text(), "Entries");
    // Drops the calls logged by showing and pushing, so that the list below holds those of the pop
    // alone.
    log.clear();

    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(navigation->viewControllers(), std::vector<UIViewControllerPtr>({ root }));
    // Both "will" calls come before both "did" calls, and within each pair the leaving controller
    // goes first.
    EXPECT_EQ(log,
        QStringList({ "Entry willDisappear", "Journal willAppear", "Entry didDisappear",
            "Journal didAppear" }));
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(title()->text(), "Entries");
    // The test still holds the popped controller, so its link to the stack has to be cleared and
    // not just die with it.
    EXPECT_EQ(pushed->parentViewController(), nullptr);
}

TEST_F(NavigationBarTest, AControllerTakenIntoAnotherStackLeavesTheFirst)
{
    auto item = UIBarButtonItem::initWithTitle("Sidebar", target, "tapped:");
    auto moved = std::make_shared<LoggingController>("Entry", log);
    moved->navigationItem().setLeftBarButtonItem(item);
    navigation->pushViewController(moved, false);
    show();
    auto other = std::make_shared<UINavigationController>();
    // Builds the second stack's view without a window, so that its bar exists and can be asked for
    // its buttons.
    other->loadViewIfNeeded();

    // The controller is not popped from the first stack beforehand: handing it to the second one
    // has to remove it there.
    other->setViewControllers({ moved }, false);

    EXPECT_EQ(navigation->viewControllers(), std::vector<UIViewControllerPtr>({ root }));
    EXPECT_EQ(moved->navigationController(), other.get());
    EXPECT_FALSE(button("leftBarButtonItem")->isVisible());
    // Changed after the move, so the new text may appear in the second bar only; the first must no
    // longer listen to this item.
    item->setTitle("Hide");
    EXPECT_EQ(barButton(*other, "leftBarButtonItem")->text(), "Hide");
    EXPECT_NE(button("leftBarButtonItem")->text(), "Hide");

    // The item outlives the bar that showed it.
    other.reset();
    // The bar that followed the item is gone now, so this change must not call back into it.
    item->setTitle("Show");
    EXPECT_EQ(item->title(), "Show");
}

} // namespace
