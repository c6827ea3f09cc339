/*
 * Drives a shown alert by keyboard alone and checks which action ends up chosen. Each row lists
 * keys pressed one after the other from the same starting focus, the last of which presses the
 * focused button. The chosen action is read from the recorded handler calls, once the alert has
 * been dismissed.
 */
#include "AlertTestSupport.h"

namespace {

struct KeysCase {
    const char* name;
    UIAlertControllerStyle style;
    std::vector<Qt::Key> keys;
    QString chosen;
};

void PrintTo(const KeysCase& row, std::ostream* out)
{
    *out << row.name;
}

class AlertKeyboard : public AlertTest, public ::testing::WithParamInterface<KeysCase> { };

// The sheet shows Delete, Take Photo, Choose Photo, Cancel; Take Photo has the focus.
TEST_P(AlertKeyboard, MovesBetweenTheActionsAndPressesTheFocusedOne)
{
    const KeysCase& row = GetParam();
    makeStandardAlert(row.style);
    present();
    // Every row counts its steps from this button, so no key is sent before it has the focus.
    ASSERT_EVENTUALLY(button("Take Photo")->hasFocus());

    for (Qt::Key key : row.keys) {
        // Only the last key may close the window. If an earlier one did, the test stops here
        // instead of using a null pointer.
        ASSERT_FALSE(shownWindow.isNull());
        QTest::keyClick(shownWindow->windowHandle(), key);
    }

    // Three Downs, for example, go from Take Photo to Choose Photo, to Cancel and round to Delete,
    // which Return then presses. Two Ups go to Delete and round to Cancel.
    ASSERT_EVENTUALLY_EQ(calledTitles(), QStringList { row.chosen });
    EXPECT_TRUE(calls[0].afterDismissal);
    EXPECT_EQ(content->presentedViewController(), nullptr);
}

// Tab follows the shown order, not the order of adding: two Tabs from Take Photo reach Cancel,
// although it was added before Take Photo.
INSTANTIATE_TEST_SUITE_P(Keys, AlertKeyboard,
    ::testing::Values(KeysCase { "ReturnPressesTheFirstDefault",
                          UIAlertControllerStyle::ActionSheet, { Qt::Key_Return }, "Take Photo" },
        KeysCase { "EnterAfterDown", UIAlertControllerStyle::ActionSheet,
            { Qt::Key_Down, Qt::Key_Enter }, "Choose Photo" },
        KeysCase { "SpaceAfterTwoDowns", UIAlertControllerStyle::ActionSheet,
            { Qt::Key_Down, Qt::Key_Down, Qt::Key_Space }, "Cancel" },
        KeysCase { "DownWrapsToTheTop", UIAlertControllerStyle::ActionSheet,
            { Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return }, "Delete" },
        KeysCase {
            "Up", UIAlertControllerStyle::ActionSheet, { Qt::Key_Up, Qt::Key_Return }, "Delete" },
        KeysCase { "UpWrapsToTheBottom", UIAlertControllerStyle::ActionSheet,
            { Qt::Key_Up, Qt::Key_Up, Qt::Key_Return }, "Cancel" },
        KeysCase { "Tab", UIAlertControllerStyle::ActionSheet, { Qt::Key_Tab, Qt::Key_Return },
            "Choose Photo" },
        KeysCase { "TabFollowsTheShownOrder", UIAlertControllerStyle::ActionSheet,
            { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return }, "Cancel" },
        KeysCase { "Backtab", UIAlertControllerStyle::ActionSheet,
            { Qt::Key_Backtab, Qt::Key_Return }, "Delete" },
        KeysCase { "AlertReturn", UIAlertControllerStyle::Alert, { Qt::Key_Return }, "Take Photo" },
        KeysCase { "AlertDown", UIAlertControllerStyle::Alert, { Qt::Key_Down, Qt::Key_Return },
            "Choose Photo" },
        KeysCase { "AlertTab", UIAlertControllerStyle::Alert,
            { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space }, "Cancel" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
