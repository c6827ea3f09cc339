/*
 * Checks where an alert appears, which windows it blocks, and how it shares its presenter's life.
 * Action sheets are popups placed by an anchor, while alerts are modal to the presenter's window
 * and have no popover. Further tests present another controller from inside a handler, and take
 * the presenter away while the alert is up. They work on the fixture's navigation and content
 * controllers and its second window, with onHandler as the hook that runs test code inside an
 * action's handler.
 */
#include "AlertTestSupport.h"

#include "ui/UIPopoverPresentationController.h"

#include <QScreen>
#include <QToolButton>

namespace {

enum class Anchor { PointInSourceView, RectInSourceView, BarButtonItem, None };

struct AnchorCase {
    const char* name;
    Anchor anchor;
};

void PrintTo(const AnchorCase& row, std::ostream* out)
{
    *out << row.name;
}

class AlertAnchor : public AlertTest, public ::testing::WithParamInterface<AnchorCase> { };

TEST_P(AlertAnchor, AnActionSheetShowsBelowItsAnchorOrCentredOnTheWindow)
{
    makeStandardAlert(UIAlertControllerStyle::ActionSheet);
    UIPopoverPresentationController* popover = alert->popoverPresentationController();
    ASSERT_NE(popover, nullptr);
    // In global coordinates, like the window geometry it is compared with. It stays empty when the
    // row sets no anchor, and the sheet is then expected at the window's centre.
    std::optional<QRect> anchor;
    QWidget* source = sourceView->widget();
    switch (GetParam().anchor) {
    case Anchor::PointInSourceView:
        // As the photo sources do: a point at the middle of the view.
        popover->setSourceRect(QRectF(50, 15, 0, 0));
        popover->setSourceView(sourceView);
        // A rectangle of no size: the sheet's top must be at the point itself and its middle below
        // it.
        anchor = QRect(source->mapToGlobal(QPoint(50, 15)), QSize(0, 0));
        break;
    case Anchor::RectInSourceView:
        popover->setSourceRect(QRectF(10, 5, 40, 20));
        popover->setSourceView(sourceView);
        anchor = QRect(source->mapToGlobal(QPoint(10, 5)), QSize(40, 20));
        break;
    case Anchor::BarButtonItem: {
        // The anchor is the tool button that stands for the item in the navigation bar, so it must
        // be found and visible before its rectangle means anything.
        popover->setBarButtonItem(item);
        auto* button = navigation->view()->widget()->findChild<QToolButton*>(
            QStringLiteral("rightBarButtonItem"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        anchor = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        break;
    }
    case Anchor::None:
        break;
    }

    present();
    EXPECT_EQ(shownWindow->windowType(), Qt::Popup);
    const QRect shown = shownWindow->geometry();
    EXPECT_GE(shown.width(), 260);
    // The whole sheet has to be on the screen, not just its top edge.
    EXPECT_TRUE(shownWindow->screen()->availableGeometry().contains(shown));
    if (anchor) {
        // y plus height is the first row below the anchor, whereas QRect's bottom() would be one
        // less. An anchor at y 100 with height 20 puts the sheet's top at 120.
        EXPECT_EQ(shown.top(), anchor->y() + anchor->height());
        // One pixel of tolerance, as halving an odd width rounds.
        EXPECT_LE(std::abs(shown.center().x() - (anchor->x() + anchor->width() / 2)), 1);
    } else {
        const QPoint centre = navigation->view()->widget()->frameGeometry().center();
        // The sum of both distances, so each axis may be off by one.
        EXPECT_LE((shown.center() - centre).manhattanLength(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Anchors, AlertAnchor,
    ::testing::Values(AnchorCase { "PointInSourceView", Anchor::PointInSourceView },
        AnchorCase { "RectInSourceView", Anchor::RectInSourceView },
        AnchorCase { "BarButtonItem", Anchor::BarButtonItem },
        AnchorCase { "NoAnchor", Anchor::None }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertTest, AnAlertHasNoPopoverAndIsModalToItsWindowOnly)
{
    makeStandardAlert(UIAlertControllerStyle::Alert);
    EXPECT_EQ(alert->popoverPresentationController(), nullptr);
    present();
    EXPECT_EQ(shownWindow->windowModality(), Qt::WindowModal);
    // The parent is the navigation controller's widget, although content is the presenter: window
    // modality blocks the window of the parent.
    EXPECT_EQ(shownWindow->parentWidget(), navigation->view()->widget());

    clickAsUser(other->button);
    EXPECT_EQ(other->clicks, 1);
    // Swallowed by the modal alert: it neither reaches the button nor dismisses the alert, unlike
    // a click outside a sheet.
    clickAsUser(presenterButton);
    EXPECT_EQ(presenterClicks, 0);
    EXPECT_EQ(content->presentedViewController(), alert);
    EXPECT_TRUE(calls.empty());

    clickAsUser(button("Choose Photo"));
    ASSERT_EVENTUALLY_EQ(calledTitles(), QStringList { "Choose Photo" });
    // The same click counts once the alert has gone, so its modality has ended with it.
    clickAsUser(presenterButton);
    EXPECT_EQ(presenterClicks, 1);
}

TEST_F(AlertTest, AnActionSheetBlocksNoWindow)
{
    makeStandardAlert(UIAlertControllerStyle::ActionSheet);
    present();
    EXPECT_EQ(shownWindow->windowModality(), Qt::NonModal);
    EXPECT_FALSE(QApplication::activeModalWidget());
    // The click that closes it is the popup's; the next one reaches the other window.
    clickAsUser(other->button);
    ASSERT_EVENTUALLY_EQ(calledTitles(), QStringList { "Cancel" });
    clickAsUser(other->button);
    // At least one, so the check also holds where the closing click is passed on to the button.
    ASSERT_EVENTUALLY(other->clicks >= 1);
}

enum class Ending { Chosen, Cancelled };

struct FollowUpCase {
    const char* name;
    UIAlertControllerStyle style;
    Ending ending;
};

void PrintTo(const FollowUpCase& row, std::ostream* out)
{
    *out << row.name;
}

class AlertFollowUp : public AlertTest, public ::testing::WithParamInterface<FollowUpCase> { };

// The photo sources present the image picker from the presenter of their sheet.
TEST_P(AlertFollowUp, AHandlerPresentsFromTheSamePresenter)
{
    const FollowUpCase& row = GetParam();
    makeStandardAlert(row.style);
    auto next = std::make_shared<UIViewController>();
    // Gives the otherwise empty view a size, so that its window has an area to be exposed.
    next->view()->widget()->setMinimumSize(200, 120);
    bool presentedInHandler = false;
    // Captures locals by reference, so it must run before the test returns; the wait for calls
    // below sees to that on success.
    onHandler = [&](const UIAlertActionPtr&) {
        content->presentViewController(next, true);
        // The presenter can take the next controller here only because the alert has already left
        // its place. The result is kept in a flag and checked outside the handler.
        presentedInHandler = content->presentedViewController() == next;
    };
    present();

    if (row.ending == Ending::Chosen)
        clickAsUser(button("Choose Photo"));
    else
        QTest::keyClick(shownWindow->windowHandle(), Qt::Key_Escape);

    ASSERT_EVENTUALLY_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].afterDismissal);
    EXPECT_TRUE(presentedInHandler);
    EXPECT_EQ(content->presentedViewController(), next);
    QWidget* nextWindow = next->view()->widget()->window();
    // The view must have been put into a window made for it, not shown as a window itself.
    ASSERT_NE(nextWindow, next->view()->widget());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(nextWindow));
    // Leaves the presenter with nothing presented before next goes out of scope.
    content->dismissViewControllerAnimated(false);
}

INSTANTIATE_TEST_SUITE_P(Endings, AlertFollowUp,
    ::testing::Values(
        FollowUpCase { "SheetChosen", UIAlertControllerStyle::ActionSheet, Ending::Chosen },
        FollowUpCase { "SheetCancelled", UIAlertControllerStyle::ActionSheet, Ending::Cancelled },
        FollowUpCase { "AlertChosen", UIAlertControllerStyle::Alert, Ending::Chosen }),
    [](const auto& info) { return std::string(info.param.name); });

enum class Loss { PresenterReleased, PresenterWindowDeleted, PresenterReleasedByHandler };

struct LossCase {
    const char* name;
    UIAlertControllerStyle style;
    Loss loss;
};

void PrintTo(const LossCase& row, std::ostream* out)
{
    *out << row.name;
}

class AlertPresenterLoss : public AlertTest, public ::testing::WithParamInterface<LossCase> { };

TEST_P(AlertPresenterLoss, ThePresenterGoingAwayTakesTheAlertWithIt)
{
    const LossCase& row = GetParam();
    makeStandardAlert(row.style);
    present();
    switch (row.loss) {
    case Loss::PresenterReleased:
        // Both pointers are dropped, since either one could keep the presenter alive.
        navigation.reset();
        content.reset();
        break;
    case Loss::PresenterWindowDeleted:
        // Here the widgets go while the controllers that own the view stay alive, the reverse of
        // the other cases.
        delete navigation->view()->widget();
        break;
    case Loss::PresenterReleasedByHandler:
        // The presenter is released in the middle of the handler's own call, so the code that
        // called it cannot count on the presenter afterwards.
        onHandler = [this](const UIAlertActionPtr&) {
            navigation.reset();
            content.reset();
        };
        clickAsUser(button("Take Photo"));
        ASSERT_EVENTUALLY_EQ(calledTitles(), QStringList { "Take Photo" });
        break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EVENTUALLY(shownWindow.isNull());
    // A window deleted under its controllers ends no presentation; it only must not crash.
    if (row.loss == Loss::PresenterWindowDeleted)
        return;
    // The alert outlives its presenter, as the fixture still holds it, and must not keep a link to
    // it.
    EXPECT_EQ(alert->presentingViewController(), nullptr);
    QCoreApplication::processEvents();
    // Losing the presenter is not a cancellation: no handler runs for it, not even Cancel's. The
    // one call counted is the click on Take Photo.
    EXPECT_EQ(calls.size(), row.loss == Loss::PresenterReleasedByHandler ? 1u : 0u);

    // The alert can be shown again by another presenter.
    auto presenter = std::make_shared<UIViewController>();
    presenter->view()->widget()->setGeometry(300, 300, 400, 300);
    presenter->view()->widget()->show();
    // The same alert object is presented again, which works only if the lost presentation left no
    // state behind.
    presenter->presentViewController(alert, false);
    QPointer<QWidget> again = presentedWindow();
    ASSERT_FALSE(again.isNull());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again));
    QTest::keyClick(again->windowHandle(), Qt::Key_Escape);
    // Where a handler released the presenter, onHandler is still set and runs again here;
    // resetting empty pointers does nothing.
    ASSERT_EVENTUALLY_EQ(calls.back().title, QStringLiteral("Cancel"));
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Losses, AlertPresenterLoss,
    ::testing::Values(LossCase { "SheetPresenterReleased", UIAlertControllerStyle::ActionSheet,
                          Loss::PresenterReleased },
        LossCase {
            "AlertPresenterReleased", UIAlertControllerStyle::Alert, Loss::PresenterReleased },
        LossCase { "SheetPresenterWindowDeleted", UIAlertControllerStyle::ActionSheet,
            Loss::PresenterWindowDeleted },
        LossCase { "SheetPresenterReleasedByHandler", UIAlertControllerStyle::ActionSheet,
            Loss::PresenterReleasedByHandler },
        LossCase { "AlertPresenterReleasedByHandler", UIAlertControllerStyle::Alert,
            Loss::PresenterReleasedByHandler }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
