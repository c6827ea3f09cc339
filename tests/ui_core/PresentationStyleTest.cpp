/*
 * Checks how a view controller is shown in each modal style, how the user or code closes it, and
 * where a popover appears. The shared fixture has a presenter window, an unrelated window and a
 * presented controller that journals its appearance calls; its helper sets the style, hooks the
 * dismissal callback, presents and then empties the journal. Tables of rows drive the tests of
 * window properties, user dismissal and anchors. The placement arithmetic is tested apart from any
 * window, with fixed rectangles. The last test follows the responder chain from a popover back to
 * the presenter's window.
 */
#include "UiCoreSupport.h"
#include "support/UserClicks.h"
#include "support/Eventually.h"

#include "ui/PopoverPlacement.h"
#include "ui/UIBarButtonItem.h"
#include "ui/UINavigationController.h"
#include "ui/UIPopoverPresentationController.h"
#include "ui/UIView.h"
#include "ui/UIViewController.h"
#include "ui/UIWindow.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QMainWindow>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Logs its appearance calls into a journal.
class Presented : public UIViewController {
public:
    // The journal is held by reference and belongs to the fixture, which must keep it longer than
    // this controller.
    explicit Presented(Journal& journal)
        : m_journal(journal)
    { }

    void loadView() override
    {
        auto view = std::make_shared<UIView>();
        // The popover tests rely on this minimum: a shown window must be at least 160 by 90.
        view->widget()->setMinimumSize(160, 90);
        button = new QPushButton(QStringLiteral("Inside"), view->widget());
        // Naming the button as context ties the connection to it, so it ends when the button is
        // destroyed.
        QObject::connect(button, &QPushButton::clicked, button, [this] { ++clicks; });
        setView(view);
    }
    void viewWillAppear(bool animated) override { log("willAppear", animated); }
    void viewDidAppear(bool animated) override { log("didAppear", animated); }
    void viewWillDisappear(bool animated) override { log("willDisappear", animated); }
    void viewDidDisappear(bool animated) override { log("didDisappear", animated); }

    // The button is a child of the view's widget and is destroyed with it; the QPointer then reads
    // as null instead of dangling.
    QPointer<QPushButton> button;
    int clicks = 0;

private:
    // Adds the suffix for animated calls alone, so "willDisappear" and "willDisappear animated"
    // tell the two kinds apart in one string.
    void log(const char* what, bool animated)
    {
        m_journal.push_back(std::string(what) + (animated ? " animated" : ""));
    }

    Journal& m_journal;
};

// The result also serves as a test name, so the names must stay unique and alphanumeric. The
// question mark is reached just for a value that is not one of the listed enumerators.
const char* styleName(UIModalPresentationStyle style)
{
    switch (style) {
    case UIModalPresentationStyle::Automatic:
        return "Automatic";
    case UIModalPresentationStyle::FullScreen:
        return "FullScreen";
    case UIModalPresentationStyle::PageSheet:
        return "PageSheet";
    case UIModalPresentationStyle::FormSheet:
        return "FormSheet";
    case UIModalPresentationStyle::Popover:
        return "Popover";
    }
    return "?";
}

// A presenter in a shown window with a button, and another window with a button.
class PresentationStyleTest : public GuiTest {
protected:
    // The presenter's button sits at (300, 250) in a 400 by 300 window, which leaves the upper
    // left free for clicks that must miss it.
    void SetUp() override
    {
        presenter = std::make_shared<UIViewController>();
        QWidget* window = presenter->view()->widget();
        window->setGeometry(100, 100, 400, 300);
        presenterButton = new QPushButton(QStringLiteral("Presenter"), window);
        presenterButton->setGeometry(300, 250, 80, 30);
        QObject::connect(
            presenterButton, &QPushButton::clicked, presenterButton, [this] { ++presenterClicks; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

        other = std::make_unique<OtherWindow>();
        ASSERT_TRUE(other->isExposed());

        presented = std::make_shared<Presented>(journal);
    }

    // Releases the presented controller before its presenter, and both before the unrelated window
    // and the base class.
    void TearDown() override
    {
        presented.reset();
        presenter.reset();
        other.reset();
        GuiTest::TearDown();
    }

    // Style, callback, presentation and journal have to come in this order. Clearing the journal
    // last drops the appearance calls, so tests see just what happens from then on.
    void present(UIModalPresentationStyle style)
    {
        presented->setModalPresentationStyle(style);
        // The style decides which presentation controller there is; a change of it to or from
        // a popover makes a new one, so the owner listens to the one the style made.
        presented->presentationController()->onDidDismiss = [this] {
            ++userDismissals;
            // The owner hears of it once the links are gone.
            dismissedWhileLinked = presenter->presentedViewController() != nullptr
                || presented->presentingViewController() != nullptr;
        };
        presenter->presentViewController(presented, false);
        journal.clear();
    }

    // Returns the window that wraps the presented view. It is null when the view is not loaded,
    // has no widget, or is itself the top-level widget, meaning that nothing wraps it.
    QWidget* presentedWindow() const
    {
        if (!presented->isViewLoaded() || !presented->view()->widget())
            return nullptr;
        QWidget* window = presented->view()->widget()->window();
        return window == presented->view()->widget() ? nullptr : window;
    }

    Journal journal;
    std::shared_ptr<UIViewController> presenter;
    std::shared_ptr<Presented> presented;
    std::unique_ptr<OtherWindow> other;
    QPointer<QPushButton> presenterButton;
    int presenterClicks = 0;
    int userDismissals = 0;
    // Written by the dismissal callback, so it says something only once userDismissals has gone
    // up.
    bool dismissedWhileLinked = false;
};

// One style with the window it should produce. The parent must be the presenter's window or none
// at all, and the last field says whether a click still reaches the presenter's button.
struct WindowCase {
    UIModalPresentationStyle style;
    Qt::WindowType type;
    Qt::WindowModality modality;
    bool ownedByPresenterWindow;
    bool presenterWindowUsable;
};

void PrintTo(const WindowCase& row, std::ostream* out)
{
    *out << styleName(row.style);
}

// Adds a row to the shared fixture; each row gets fresh windows and counters.
class PresentationWindows : public PresentationStyleTest,
                            public ::testing::WithParamInterface<WindowCase> { };

TEST_P(PresentationWindows, EachStyleShowsItsWindowAndBlocksOnlyWhatItShould)
{
    const WindowCase& row = GetParam();
    present(row.style);

    QWidget* window = presentedWindow();
    ASSERT_NE(window, nullptr);
    // Clicks need a window that is really on screen, so this comes before them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowType(), row.type);
    EXPECT_EQ(window->windowModality(), row.modality);
    EXPECT_EQ(window->parentWidget(),
        row.ownedByPresenterWindow ? presenter->view()->widget()->window() : nullptr);
    EXPECT_EQ(presented->popoverPresentationController() != nullptr,
        row.style == UIModalPresentationStyle::Popover);

    // The presented window takes clicks; another window always does, and the presenter's
    // window when nothing is modal to it. A click outside a popover closes it instead (see
    // UserDismissal).
    clickAsUser(presented->button);
    EXPECT_EQ(presented->clicks, 1);
    if (row.style != UIModalPresentationStyle::Popover) {
        clickAsUser(other->button);
        EXPECT_EQ(other->clicks, 1);
        clickAsUser(presenterButton);
        // A window-modal sheet blocks the window that owns it, so the click there must not count,
        // while the unrelated window has just taken one.
        EXPECT_EQ(presenterClicks, row.presenterWindowUsable ? 1 : 0);
        EXPECT_EQ(presenter->presentedViewController(), presented);
    }
    // Closes what is still presented, so that teardown starts with no modal window open.
    presenter->dismissViewControllerAnimated(false);
}

// The three sheet-like styles expect the same dialog, modal to its owner alone. Full screen is a
// separate window without a parent and blocks nothing. The last value of the popover row is not
// looked at, because the test leaves out the outside clicks for that style.
INSTANTIATE_TEST_SUITE_P(Styles, PresentationWindows,
    ::testing::Values(WindowCase { UIModalPresentationStyle::Automatic, Qt::Dialog, Qt::WindowModal,
                          true, false },
        WindowCase {
            UIModalPresentationStyle::PageSheet, Qt::Dialog, Qt::WindowModal, true, false },
        WindowCase {
            UIModalPresentationStyle::FormSheet, Qt::Dialog, Qt::WindowModal, true, false },
        WindowCase { UIModalPresentationStyle::FullScreen, Qt::Window, Qt::NonModal, false, true },
        WindowCase { UIModalPresentationStyle::Popover, Qt::Popup, Qt::NonModal, true, true }),
    [](const auto& info) { return std::string(styleName(info.param.style)); });

// What the user does to the presented window; the test turns each value into a real key press,
// click or close.
enum class UserAction { Escape, ClickInPresenterWindow, ClickInOtherWindow, CloseWindow };

// One action on one style. When dismisses is false the window must stay open and the owner must
// hear nothing.
struct ClosingCase {
    const char* name;
    UIModalPresentationStyle style;
    UserAction action;
    bool dismisses;
};

void PrintTo(const ClosingCase& row, std::ostream* out)
{
    *out << row.name;
}

class UserDismissal : public PresentationStyleTest,
                      public ::testing::WithParamInterface<ClosingCase> { };

TEST_P(UserDismissal, DismissesTheControllerOnceAndTellsItsOwner)
{
    const ClosingCase& row = GetParam();
    present(row.style);
    // A QPointer, because the window is expected to be destroyed later and the test checks that it
    // was.
    QPointer<QWidget> window = presentedWindow();
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Taken before the action, since one action is itself a click on that button. Later the count
    // only has to be higher than this, whether or not the closing click also pressed the button.
    const int otherClicksBefore = other->clicks;

    switch (row.action) {
    case UserAction::Escape:
        // The key goes to the native window handle, so it takes the usual path through the window
        // instead of being handed to a chosen widget.
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        break;
    case UserAction::ClickInPresenterWindow:
        // (10, 10) misses the presenter's button, so presenterClicks stays at 0 and the later
        // click makes it exactly 1.
        clickAsUser(presenter->view()->widget(), QPoint(10, 10));
        break;
    case UserAction::ClickInOtherWindow:
        clickAsUser(other->button);
        break;
    case UserAction::CloseWindow:
        window->close();
        break;
    }

    if (!row.dismisses) {
        EXPECT_EQ(presenter->presentedViewController(), presented);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(userDismissals, 0);
        EXPECT_TRUE(journal.empty());
        // The row is over, but the controller is still shown and has to be dismissed before
        // teardown.
        presenter->dismissViewControllerAnimated(false);
        return;
    }
    // The effect of a user's action may arrive later, so the count is waited for. The checks after
    // it depend on the callback having run.
    ASSERT_EVENTUALLY_EQ(userDismissals, 1);
    EXPECT_FALSE(dismissedWhileLinked);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(presented->presentingViewController(), nullptr);
    // The entries lack the suffix, so a dismissal by the user is expected to be unanimated, with
    // each call made once.
    EXPECT_EQ(journal, (Journal { "willDisappear", "didDisappear" }));
    // The window is deleted later rather than at once; this carries out the pending deletions so
    // the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    // Every window takes clicks again, and nothing is called twice.
    clickAsUser(other->button);
    ASSERT_EVENTUALLY(other->clicks > otherClicksBefore);
    clickAsUser(presenterButton);
    ASSERT_EVENTUALLY_EQ(presenterClicks, 1);
    EXPECT_EQ(userDismissals, 1);
    EXPECT_EQ(journal.size(), 2u);
}

// Escape closes popovers and sheets but leaves a full-screen controller alone, which is the one
// row with false. Closing the window dismisses that style too.
INSTANTIATE_TEST_SUITE_P(Actions, UserDismissal,
    ::testing::Values(ClosingCase { "PopoverEscape", UIModalPresentationStyle::Popover,
                          UserAction::Escape, true },
        ClosingCase { "PopoverClickInItsWindow", UIModalPresentationStyle::Popover,
            UserAction::ClickInPresenterWindow, true },
        ClosingCase { "PopoverClickInAnotherWindow", UIModalPresentationStyle::Popover,
            UserAction::ClickInOtherWindow, true },
        ClosingCase {
            "SheetEscape", UIModalPresentationStyle::PageSheet, UserAction::Escape, true },
        ClosingCase {
            "SheetClosed", UIModalPresentationStyle::FormSheet, UserAction::CloseWindow, true },
        ClosingCase { "FullScreenEscapeKeepsIt", UIModalPresentationStyle::FullScreen,
            UserAction::Escape, false },
        ClosingCase { "FullScreenClosed", UIModalPresentationStyle::FullScreen,
            UserAction::CloseWindow, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresentationStyleTest, DismissalByCodeCutsOnlyTheConnectionsOfThePresentation)
{
    present(UIModalPresentationStyle::Popover);
    QPointer<QWidget> window = presentedWindow();
    ASSERT_FALSE(window.isNull());
    bool destroyed = false;
    QObject watcher;
    // A connection made from outside the presentation. It must still fire after the dismissal,
    // which would fail if every connection of the window were cut. The watcher is declared after
    // the flag and so goes first, ending the connection before the flag is gone.
    QObject::connect(window, &QObject::destroyed, &watcher, [&destroyed] { destroyed = true; });

    int completions = 0;
    presenter->dismissViewControllerAnimated(true, [&completions] { ++completions; });

    // Checked without waiting: even an animated dismissal has called the completion once by the
    // time it returns.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(journal, (Journal { "willDisappear animated", "didDisappear animated" }));
    // The owner's callback reports dismissals by the user, so one made by code leaves the count at
    // 0.
    EXPECT_EQ(userDismissals, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(destroyed);

    // The controller can be presented again, in another style.
    present(UIModalPresentationStyle::PageSheet);
    ASSERT_NE(presentedWindow(), nullptr);
    EXPECT_TRUE(presentedWindow()->isVisible());
    EXPECT_EQ(presentedWindow()->windowModality(), Qt::WindowModal);
    presenter->dismissViewControllerAnimated(false);
    EXPECT_EQ(userDismissals, 0);
}

// The ways of telling a popover what to point at. The last two give no visible anchor and expect
// the popover to be centred on the window.
enum class Anchor {
    PointInView,
    WholeView,
    ViewAtTheScreensEdge,
    BarItem,
    MarkedButton,
    MarkedAction,
    HiddenBarItem,
    None
};

struct AnchorCase {
    const char* name;
    Anchor anchor;
};

void PrintTo(const AnchorCase& row, std::ostream* out)
{
    *out << row.name;
}

// A presenter inside a navigation controller whose bar shows a right item, with a subview to
// point at.
class PopoverAnchor : public PresentationStyleTest,
                      public ::testing::WithParamInterface<AnchorCase> {
protected:
    // The base class goes first because it creates the presented controller. The source view ends
    // up at (50, 40) in the content, 100 wide and 30 high, inside a window of its own apart from
    // the base fixture's presenter.
    void SetUp() override
    {
        PresentationStyleTest::SetUp();
        content = std::make_shared<UIViewController>();
        item = UIBarButtonItem::initWithTitle(QStringLiteral("Share"), nullptr, "share:");
        content->navigationItem().setRightBarButtonItem(item);
        navigation = std::make_shared<UINavigationController>(content);
        QWidget* window = navigation->view()->widget();
        window->setGeometry(200, 150, 600, 400);
        sourceView = std::make_shared<UIView>();
        content->view()->addSubview(sourceView);
        sourceView->setFrame(QRectF(50, 40, 100, 30));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // Dismisses through both controllers before any is released, so no popover is left whichever
    // of them holds the presentation. The call without a presentation is expected to do nothing.
    void TearDown() override
    {
        navigation->dismissViewControllerAnimated(false);
        content->dismissViewControllerAnimated(false);
        sourceView.reset();
        navigation.reset();
        content.reset();
        item.reset();
        PresentationStyleTest::TearDown();
    }

    std::shared_ptr<UIViewController> content;
    std::shared_ptr<UINavigationController> navigation;
    std::shared_ptr<UIBarButtonItem> item;
    UIViewPtr sourceView;
};

TEST_P(PopoverAnchor, ThePopoverShowsNextToItsAnchorOrCentredOnTheWindow)
{
    presented->setModalPresentationStyle(UIModalPresentationStyle::Popover);
    UIPopoverPresentationController* popover = presented->popoverPresentationController();
    ASSERT_NE(popover, nullptr);
    // The expected anchor in global coordinates. Left empty it means that the popover should be
    // centred on the window.
    std::optional<QRect> anchor;
    bool above = false;
    QWidget* anchorWidget = sourceView->widget();
    switch (GetParam().anchor) {
    case Anchor::PointInView:
        // An empty rectangle stands for a point: the anchor has no height, so the popover's top is
        // expected at the point itself.
        popover->setSourceRect(QRectF(10, 20, 0, 0));
        popover->setSourceView(sourceView);
        anchor = QRect(anchorWidget->mapToGlobal(QPoint(10, 20)), QSize(0, 0));
        break;
    case Anchor::WholeView:
        // Without a source rectangle the whole view is the anchor.
        popover->setSourceView(sourceView);
        anchor = QRect(anchorWidget->mapToGlobal(QPoint(0, 0)), anchorWidget->size());
        break;
    case Anchor::ViewAtTheScreensEdge: {
        // In the bottom right corner of the screen there is room only above and to the left.
        QWidget* window = navigation->view()->widget();
        const QRect screen = window->screen()->availableGeometry();
        // Moves the frame, title bar included, into the corner of the available area, and then
        // puts a 20 by 20 view in the corner of the content.
        window->move(screen.right() - window->frameGeometry().width(),
            screen.bottom() - window->frameGeometry().height());
        sourceView->setFrame(QRectF(content->view()->widget()->width() - 20,
            content->view()->widget()->height() - 20, 20, 20));
        // A window system may carry out a move later, so this waits until the view's right edge is
        // within 40 pixels of the screen's. Measured earlier, the anchor would be at the old
        // place.
        ASSERT_EVENTUALLY(anchorWidget->mapToGlobal(QPoint(20, 20)).x() > screen.right() - 40);
        popover->setSourceView(sourceView);
        above = true;
        anchor = QRect(anchorWidget->mapToGlobal(QPoint(0, 0)), anchorWidget->size());
        break;
    }
    case Anchor::MarkedButton:
    case Anchor::MarkedAction: {
        // A button that marks the item it shows, itself or through its action.
        auto* button = new QToolButton(content->view()->widget());
        button->setGeometry(300, 200, 40, 24);
        auto* action = new QAction(QStringLiteral("Share"), button);
        // The mark is the item's address, stored as a const void pointer; it identifies the item
        // and does not keep it alive.
        const QVariant mark = QVariant::fromValue(static_cast<const void*>(item.get()));
        if (GetParam().anchor == Anchor::MarkedButton) {
            button->setProperty("barButtonItem", mark);
        } else {
            action->setProperty("barButtonItem", mark);
            // As default action it gives the button its text, while the mark stays on the action
            // and not on the button, so the search has to look there too.
            button->setDefaultAction(action);
        }
        button->show();
        popover->setBarButtonItem(item);
        anchor = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        break;
    }
    case Anchor::BarItem: {
        popover->setBarButtonItem(item);
        // The bar's own button is found by its object name, and its place on screen gives the
        // expected anchor.
        auto* button = navigation->view()->widget()->findChild<QToolButton*>(
            QStringLiteral("rightBarButtonItem"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        anchor = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        break;
    }
    case Anchor::HiddenBarItem:
        // A hidden item has no button to point at, so the expected anchor stays empty although an
        // item is set.
        item->setHidden(true);
        popover->setBarButtonItem(item);
        break;
    case Anchor::None:
        break;
    }

    // Presents from the content and not through the fixture's helper, which would use the other
    // presenter.
    content->presentViewController(presented, false);
    QWidget* window = presentedWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QRect shown = window->geometry();
    EXPECT_GE(shown.width(), 160);
    EXPECT_GE(shown.height(), 90);
    EXPECT_TRUE(window->screen()->availableGeometry().contains(shown));
    if (above) {
        // Kept on the screen across, so no longer centred on the anchor.
        EXPECT_EQ(shown.y() + shown.height(), anchor->y());
    } else if (anchor) {
        // For the whole source view, 30 high, the popover starts 30 pixels below the anchor's top.
        EXPECT_EQ(shown.top(), anchor->y() + anchor->height());
        // One pixel of difference is allowed because centres of whole-number rectangles are
        // rounded.
        EXPECT_LE(std::abs(shown.center().x() - (anchor->x() + anchor->width() / 2)), 1);
    } else {
        const QPoint centre = navigation->view()->widget()->frameGeometry().center();
        // The Manhattan length adds the differences across and down, so both together may come to
        // two pixels.
        EXPECT_LE((shown.center() - centre).manhattanLength(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Anchors, PopoverAnchor,
    ::testing::Values(AnchorCase { "PointInSourceView", Anchor::PointInView },
        AnchorCase { "WholeSourceView", Anchor::WholeView },
        AnchorCase { "SourceViewAtTheScreensEdge", Anchor::ViewAtTheScreensEdge },
        AnchorCase { "BarButtonItem", Anchor::BarItem },
        AnchorCase { "ButtonMarkedWithTheItem", Anchor::MarkedButton },
        AnchorCase { "ActionMarkedWithTheItem", Anchor::MarkedAction },
        AnchorCase { "HiddenBarButtonItem", Anchor::HiddenBarItem },
        AnchorCase { "NoAnchor", Anchor::None }),
    [](const auto& info) { return std::string(info.param.name); });

// Input and expected result of one placement; an anchor of nullopt asks for centring in the
// fallback rectangle.
struct PlacementCase {
    const char* name;
    std::optional<QRect> anchor;
    QSize size;
    QRect expected;
};

void PrintTo(const PlacementCase& row, std::ostream* out)
{
    *out << row.name;
}

// Needs no windows, so it builds on the plain parameterised test class instead of the shared
// fixture.
class PopoverPlacement : public ::testing::TestWithParam<PlacementCase> { };

TEST_P(PopoverPlacement, StaysOnTheAnchorsScreen)
{
    const PlacementCase& row = GetParam();
    // Fixed rectangles make the results independent of the machine's real screen. The fallback is
    // used by the row without an anchor: 100 + (400 - 200) / 2 and 100 + (300 - 100) / 2 both give
    // 200.
    const QRect screen(0, 0, 1000, 800);
    const QRect fallback(100, 100, 400, 300);
    EXPECT_EQ(popoverPlacement(row.anchor, row.size, screen, fallback), row.expected);
}

// Below and centred: the anchor's middle is 450, less half of 200 gives 350, and 100 + 20 gives
// 120. At y 750 the popover would end at 870, past 800, so it goes to 750 - 100 = 650. When 600
// fits neither the 300 above nor the 480 below, the roomier side below wins and is pushed up to
// 800 - 600 = 200. Across, 870 is pulled back to 800 and -110 up to 0. A size of 1200 by 900 is
// cut to the screen.
INSTANTIATE_TEST_SUITE_P(Cases, PopoverPlacement,
    ::testing::Values(PlacementCase { "BelowAndCentred", QRect(400, 100, 100, 20), QSize(200, 100),
                          QRect(350, 120, 200, 100) },
        PlacementCase {
            "BelowAPoint", QRect(400, 100, 0, 0), QSize(200, 100), QRect(300, 100, 200, 100) },
        PlacementCase { "AboveWhenNoRoomBelow", QRect(400, 750, 100, 20), QSize(200, 100),
            QRect(350, 650, 200, 100) },
        PlacementCase { "OnTheRoomierSideWhenNeitherFits", QRect(400, 300, 100, 20),
            QSize(200, 600), QRect(350, 200, 200, 600) },
        PlacementCase { "KeptInsideOnTheRight", QRect(950, 100, 40, 20), QSize(200, 100),
            QRect(800, 120, 200, 100) },
        PlacementCase { "KeptInsideOnTheLeft", QRect(-30, 100, 40, 20), QSize(200, 100),
            QRect(0, 120, 200, 100) },
        PlacementCase { "NoBiggerThanTheScreen", QRect(400, 100, 100, 20), QSize(1200, 900),
            QRect(0, 0, 1000, 800) },
        PlacementCase {
            "CentredWithoutAnchor", std::nullopt, QSize(200, 100), QRect(200, 200, 200, 100) }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A view that can take the first responder, as a text does.
class Focusable : public UIView {
public:
    bool canBecomeFirstResponder() const override { return true; }
};

} // namespace

TEST_F(PresentationStyleTest, APresentedControllerActsInItsPresentersWindow)
{
    // Uses a root controller in a UIWindow of its own, because the fixture's presenter is shown
    // without one and the test needs a window that tracks a first responder.
    auto root = std::make_shared<UIViewController>();
    auto window = std::make_shared<UIWindow>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->mainWindow()));
    auto focusable = std::make_shared<Focusable>();
    // The focusable view is placed inside the presented view before the presentation, so it is
    // shown in the popover's separate widget window.
    presented->view()->addSubview(focusable);
    presented->setModalPresentationStyle(UIModalPresentationStyle::Popover);
    root->presentViewController(presented, false);

    EXPECT_EQ(presented->responderWindow(), window.get());
    // The popover has its own widget window, yet both the controller and a view within it must
    // resolve to the presenter's UIWindow, which then records the first responder.
    EXPECT_EQ(focusable->responderWindow(), window.get());
    EXPECT_TRUE(focusable->becomeFirstResponder());
    EXPECT_EQ(window->firstResponder(), focusable.get());

    root->dismissViewControllerAnimated(false);
    // Once dismissed there is no presenter to lead to a window, so the lookup ends in null.
    EXPECT_EQ(presented->responderWindow(), nullptr);
    window->close();
}
