/*
 * Checks the life cycle of a view controller: when its view loads, in what order appearance calls
 * reach it and its children, and how presenting another controller opens and closes a modal
 * window. The logging controllers of a test write into one shared journal, and comparing the whole
 * journal catches a missing, repeated or misplaced call alike. Setup steps can log entries of
 * their own, so tests clear the journal just before the step they examine. The presentation tests
 * build on the same fixture and add a presenter whose view is already on the screen.
 */
#include "UiCoreSupport.h"

#include "ui/UINavigationController.h"
#include "ui/UIView.h"
#include "ui/UIViewController.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// Logs its life-cycle calls into a shared journal, each prefixed with its name.
class LoggingController : public Answering<UIViewController> {
public:
    LoggingController(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name))
        , m_journal(journal)
    { }

    void loadView() override
    {
        // Written before the base call, so the entry comes ahead of anything that call may cause
        // to be logged.
        log("loadView");
        UIViewController::loadView();
    }
    void viewDidLoad() override
    {
        // The view has to count as loaded by the time this runs; otherwise the entry reads
        // differently and the comparison with the expected journal fails.
        log(isViewLoaded() ? "viewDidLoad" : "viewDidLoad without a view");
        // Using the view while it loads must not load it again.
        view();
    }
    void viewWillAppear(bool animated) override
    {
        // The flag becomes part of the entry, so comparing journals also checks that it was handed
        // on unchanged, to children as well as to the parent.
        log(animated ? "willAppear animated" : "willAppear");
    }
    void viewDidAppear(bool animated) override
    {
        log(animated ? "didAppear animated" : "didAppear");
    }
    void viewWillDisappear(bool animated) override
    {
        log(animated ? "willDisappear animated" : "willDisappear");
    }
    void viewDidDisappear(bool animated) override
    {
        log(animated ? "didDisappear animated" : "didDisappear");
    }

private:
    void log(const std::string& what) { m_journal.push_back(m_name + ' ' + what); }

    std::string m_name;
    // A reference, so that calls to several controllers land in one list in the order they happen.
    // The journal has to outlive each controller that logs into it.
    std::vector<std::string>& m_journal;
};

using Journal = std::vector<std::string>;

class ViewControllerTest : public GuiTest {
protected:
    std::shared_ptr<LoggingController> make(const std::string& name)
    {
        return std::make_shared<LoggingController>(name, journal);
    }

    Journal journal;
};

TEST_F(ViewControllerTest, TheViewLoadsOnceOnFirstUse)
{
    auto controller = make("c");
    EXPECT_FALSE(controller->isViewLoaded());
    EXPECT_TRUE(journal.empty());

    UIView* view = controller->view();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(controller->isViewLoaded());
    EXPECT_EQ(view->viewController(), controller.get());
    EXPECT_EQ(controller->view(), view);
    controller->loadViewIfNeeded();
    // Two entries after three requests for the view: neither the second view() nor
    // loadViewIfNeeded() loaded it again.
    EXPECT_EQ(journal, (Journal { "c loadView", "c viewDidLoad" }));
}

TEST_F(ViewControllerTest, ALoadViewThatSetsNoViewGetsAPlainOne)
{
    class Lazy : public UIViewController {
    public:
        // Leaves the controller without a view, so view() has to supply one itself and tie it to
        // the controller.
        void loadView() override { }
    };
    auto lazy = std::make_shared<Lazy>();
    ASSERT_NE(lazy->view(), nullptr);
    EXPECT_EQ(lazy->view()->viewController(), lazy.get());
}

TEST_F(ViewControllerTest, AppearanceTransitionsReachTheChildrenAfterTheParent)
{
    auto parent = make("parent");
    auto child = make("child");
    parent->addChildViewController(child);
    EXPECT_EQ(child->parentViewController(), parent.get());
    journal.clear();

    parent->beginAppearanceTransition(true, true);
    // A second begin in the same direction must change nothing: willAppear is logged once for each
    // controller, and a single end completes the transition.
    parent->beginAppearanceTransition(true, true);
    parent->endAppearanceTransition();
    // The child's view loads only when the transition reaches it, which is after the parent's
    // willAppear.
    EXPECT_EQ(journal,
        (Journal { "parent loadView", "parent viewDidLoad", "parent willAppear animated",
            "child loadView", "child viewDidLoad", "child willAppear animated",
            "parent didAppear animated", "child didAppear animated" }));
    EXPECT_TRUE(parent->isAppearing());
    EXPECT_TRUE(child->isAppearing());

    journal.clear();
    parent->beginAppearanceTransition(false, false);
    parent->endAppearanceTransition();
    // There is no open transition left to end, so this must add nothing. If it did, the journal
    // would hold six entries instead of four.
    parent->endAppearanceTransition();
    EXPECT_EQ(journal,
        (Journal { "parent willDisappear", "child willDisappear", "parent didDisappear",
            "child didDisappear" }));
    EXPECT_FALSE(child->isAppearing());
}

TEST_F(ViewControllerTest, OnlyTheChildrenThatShowAreTold)
{
    class OneChildShows : public LoggingController {
    public:
        using LoggingController::LoggingController;
        std::vector<UIViewControllerPtr> visibleChildViewControllers() const override
        {
            // front() needs at least one child, so the test adds both before it starts a
            // transition.
            return { childViewControllers().front() };
        }
    };
    auto parent = std::make_shared<OneChildShows>("parent", journal);
    auto shown = make("shown");
    auto hidden = make("hidden");
    parent->addChildViewController(shown);
    parent->addChildViewController(hidden);
    parent->loadViewIfNeeded();
    // The shown views are loaded ahead of time, which leaves only appearance calls in the journal.
    // The hidden child's view stays unloaded, so reaching that child by mistake could add load
    // entries as well.
    shown->loadViewIfNeeded();
    journal.clear();

    parent->beginAppearanceTransition(true, false);
    parent->endAppearanceTransition();

    EXPECT_EQ(journal,
        (Journal {
            "parent willAppear", "shown willAppear", "parent didAppear", "shown didAppear" }));
}

TEST_F(ViewControllerTest, ChildrenLeaveTheirParent)
{
    auto parent = make("parent");
    auto child = make("child");
    auto other = make("other");
    parent->addChildViewController(child);
    // The child is not removed from its first parent beforehand; adding it elsewhere has to take
    // it out of the old list.
    other->addChildViewController(child);
    EXPECT_TRUE(parent->childViewControllers().empty());
    EXPECT_EQ(child->parentViewController(), other.get());

    child->removeFromParentViewController();
    EXPECT_EQ(child->parentViewController(), nullptr);
    EXPECT_TRUE(other->childViewControllers().empty());

    // A parent that dies leaves its children without a parent, not with a dangling one.
    auto orphan = make("orphan");
    parent->addChildViewController(orphan);
    parent.reset();
    EXPECT_EQ(orphan->parentViewController(), nullptr);
    // The responder chain must forget the dead parent too, or an action sent up from the orphan
    // would reach freed memory.
    EXPECT_EQ(orphan->nextResponder(), nullptr);
}

TEST_F(ViewControllerTest, TitleAndNavigationItemChangesShowInTheNavigationBar)
{
    auto top = make("top");
    auto navigation = std::make_shared<UINavigationController>(top);
    navigation->view()->widget()->resize(600, 400);
    navigation->view()->widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(navigation->view()->widget()));
    EXPECT_EQ(top->navigationController(), navigation.get());

    // The bar is already showing at this point, so the new title has to travel to it as a change.
    top->setTitle(QStringLiteral("Mar 05 2024, 03:07"));
    EXPECT_EQ(top->title(), QStringLiteral("Mar 05 2024, 03:07"));
    // The bar's widgets are found by object name. Renaming one makes findChild() return null, and
    // the assertion after the lookup stops the test.
    auto* title
        = navigation->navigationBar()->findChild<QLabel*>(QStringLiteral("navigationTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Mar 05 2024, 03:07"));

    auto* right = navigation->navigationBar()->findChild<QToolButton*>(
        QStringLiteral("rightBarButtonItem"));
    ASSERT_NE(right, nullptr);
    // isVisibleTo() asks whether the button would show whenever the bar does. The button exists
    // from the start but stays hidden until there is an item for it.
    EXPECT_FALSE(right->isVisibleTo(navigation->navigationBar()));
    top->navigationItem().setRightBarButtonItem(
        UIBarButtonItem::initWithTitle(QStringLiteral("Share"), nullptr, "share:"));
    EXPECT_TRUE(right->isVisibleTo(navigation->navigationBar()));
    EXPECT_EQ(right->text(), QStringLiteral("Share"));
}

TEST_F(ViewControllerTest, ANavigationItemTellsItsOwnerOfEveryChange)
{
    UINavigationItem item;
    int changes = 0;
    item.onChange = [&changes] { ++changes; };
    item.setTitle(QStringLiteral("Title"));
    item.setLeftBarButtonItem(
        UIBarButtonItem::initWithTitle(QStringLiteral("Left"), nullptr, "left:"));
    // Clearing a right item that was never set is still reported, which brings the count to three.
    item.setRightBarButtonItem(nullptr);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(item.title(), QStringLiteral("Title"));
    EXPECT_EQ(item.leftBarButtonItem()->title(), QStringLiteral("Left"));
}

// A presenter whose view lies in a shown window.
class PresentationTest : public ViewControllerTest {
protected:
    void SetUp() override
    {
        presenter = make("presenter");
        presenter->view()->widget()->resize(300, 200);
        presenter->view()->widget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(presenter->view()->widget()));
        presented = make("presented");
        presented->setTitle(QStringLiteral("Photos"));
        // Drops what loading and showing the presenter logged. The presented controller has no
        // view yet, so its load entries still appear when it is first presented.
        journal.clear();
    }

    void TearDown() override
    {
        presented.reset();
        presenter.reset();
        ViewControllerTest::TearDown();
    }

    // Finds the window the presented view lies in, or null when it lies in none. The check for a
    // loaded view comes first because view() would load it and add entries to the journal. A
    // widget without a parent is its own window() in Qt, so that case counts as no modal window.
    QWidget* modalWindow() const
    {
        if (!presented->isViewLoaded() || !presented->view()->widget())
            return nullptr;
        QWidget* window = presented->view()->widget()->window();
        return window == presented->view()->widget() ? nullptr : window;
    }

    std::shared_ptr<LoggingController> presenter;
    std::shared_ptr<LoggingController> presented;
};

TEST_F(PresentationTest, PresentingShowsAModalWindowAndDismissingHidesIt)
{
    int completions = 0;
    presenter->presentViewController(presented, true, [&completions] { ++completions; });

    EXPECT_EQ(presenter->presentedViewController(), presented);
    EXPECT_EQ(presented->presentingViewController(), presenter.get());
    // Checked right after the call: the completion has run before presentViewController() returns,
    // even when animated.
    EXPECT_EQ(completions, 1);
    QWidget* window = modalWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Photos"));
    EXPECT_EQ(window->parentWidget(), presenter->view()->widget()->window());
    EXPECT_EQ(journal,
        (Journal { "presented loadView", "presented viewDidLoad", "presented willAppear animated",
            "presented didAppear animated" }));
    // Actions from the presented controller travel on to its presenter.
    EXPECT_EQ(presented->nextResponder(), presenter.get());

    journal.clear();
    // A QPointer turns null when its widget is deleted, whereas the plain pointer above would be
    // left dangling.
    QPointer<QWidget> watch = window;
    presenter->dismissViewControllerAnimated(true, [&completions] { ++completions; });

    EXPECT_EQ(completions, 2);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(presented->presentingViewController(), nullptr);
    EXPECT_EQ(journal,
        (Journal { "presented willDisappear animated", "presented didDisappear animated" }));
    EXPECT_TRUE(watch.isNull() || !watch->isVisible());
    // deleteLater() normally waits for the event loop. Sending the deferred deletions by hand
    // makes the window go now, so the next line can insist on it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(PresentationTest, ThePresentedControllerCanDismissItselfAndBePresentedAgain)
{
    presenter->presentViewController(presented, false);
    presented->dismissViewControllerAnimated(false);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);

    // The same controller and view go into a modal window a second time, so closing the first one
    // may neither destroy the view nor leave it hidden.
    presenter->presentViewController(presented, false);
    ASSERT_NE(modalWindow(), nullptr);
    EXPECT_TRUE(modalWindow()->isVisible());
    EXPECT_TRUE(presented->view()->widget()->isVisible());
    presenter->dismissViewControllerAnimated(false);
}

TEST_F(PresentationTest, ClosingTheModalWindowDismissesTheController)
{
    presenter->presentViewController(presented, false);
    auto* dialog = qobject_cast<QDialog*>(modalWindow());
    ASSERT_NE(dialog, nullptr);
    journal.clear();

    // QDialog ends in reject() both for Escape and for the close button, so this call stands for
    // the user closing the window.
    dialog->reject();

    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(journal, (Journal { "presented willDisappear", "presented didDisappear" }));
}

TEST_F(PresentationTest, OneControllerAtATime)
{
    auto second = make("second");
    presenter->presentViewController(presented, false);
    // A request made while another controller is up is dropped: it neither replaces the first nor
    // leaves the second with a presenter.
    presenter->presentViewController(second, false);
    EXPECT_EQ(presenter->presentedViewController(), presented);
    EXPECT_EQ(second->presentingViewController(), nullptr);
    presenter->dismissViewControllerAnimated(false);
}

TEST_F(PresentationTest, APresenterThatGoesAwayTakesTheModalWindowWithIt)
{
    presenter->presentViewController(presented, false);
    QPointer<QWidget> window = modalWindow();
    ASSERT_FALSE(window.isNull());

    // The fixture still holds the presented controller, which therefore outlives both its
    // presenter and the modal window.
    presenter.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(presented->presentingViewController(), nullptr);
    EXPECT_EQ(presented->nextResponder(), nullptr);
    // No presenter is left to ask, so the call has nothing to dismiss and only has to return.
    presented->dismissViewControllerAnimated(false);
}

} // namespace
