/*
 * Checks that every listed way of leaving an alert without choosing dismisses it and counts as
 * Cancel. One test body presents the alert, performs the row's gesture, and waits for the
 * presenter to be free and for the cancel handler to have run. It then checks that no other
 * handler ran and that the window is gone.
 */
#include "AlertTestSupport.h"

namespace {

enum class Gesture { Escape, ClickInPresenterWindow, ClickInOtherWindow, CloseWindow };

struct CancelCase {
    const char* name;
    UIAlertControllerStyle style;
    Gesture gesture;
    // When false, the alert has one default action only: the gesture must still dismiss it, but no
    // handler may run.
    bool withCancelAction;
};

void PrintTo(const CancelCase& row, std::ostream* out)
{
    *out << row.name;
}

class AlertCancel : public AlertTest, public ::testing::WithParamInterface<CancelCase> { };

TEST_P(AlertCancel, DismissesTheAlertAndRunsOnlyTheCancelHandler)
{
    const CancelCase& row = GetParam();
    if (row.withCancelAction)
        makeStandardAlert(row.style);
    else
        makeAlert(row.style, { { QStringLiteral("Choose Photo"), UIAlertActionStyle::Default } });
    present();

    switch (row.gesture) {
    case Gesture::Escape:
        // Sent to the native window, so the key takes Qt's usual route to the focused widget.
        QTest::keyClick(shownWindow->windowHandle(), Qt::Key_Escape);
        break;
    case Gesture::ClickInPresenterWindow:
        clickAsUser(content->view()->widget(), QPoint(10, 10));
        break;
    case Gesture::ClickInOtherWindow:
        clickAsUser(other->button);
        break;
    case Gesture::CloseWindow:
        shownWindow->close();
        break;
    }

    ASSERT_EVENTUALLY_EQ(content->presentedViewController(), nullptr);
    EXPECT_EQ(alert->presentingViewController(), nullptr);
    if (row.withCancelAction) {
        // Waited for before calls[0] is read, since the handler may run after the dismissal.
        ASSERT_EVENTUALLY_EQ(calledTitles(), QStringList { "Cancel" });
        EXPECT_TRUE(calls[0].afterDismissal);
    }
    // Lets a stray handler run first, so that the exact count would catch it.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.size(), row.withCancelAction ? 1u : 0u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shownWindow.isNull());
}

INSTANTIATE_TEST_SUITE_P(Gestures, AlertCancel,
    ::testing::Values(
        CancelCase { "SheetEscape", UIAlertControllerStyle::ActionSheet, Gesture::Escape, true },
        CancelCase { "SheetClickInItsWindow", UIAlertControllerStyle::ActionSheet,
            Gesture::ClickInPresenterWindow, true },
        CancelCase { "SheetClickInAnotherWindow", UIAlertControllerStyle::ActionSheet,
            Gesture::ClickInOtherWindow, true },
        CancelCase { "SheetEscapeWithoutCancelAction", UIAlertControllerStyle::ActionSheet,
            Gesture::Escape, false },
        CancelCase { "AlertEscape", UIAlertControllerStyle::Alert, Gesture::Escape, true },
        CancelCase { "AlertClosed", UIAlertControllerStyle::Alert, Gesture::CloseWindow, true }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
