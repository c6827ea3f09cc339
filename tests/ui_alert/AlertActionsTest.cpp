/*
 * Checks what an alert shows and what choosing its actions does, in the action sheet and alert
 * styles. A test builds the alert through the fixture, presents it, and then reads the sheet's
 * widgets or clicks them as a user would. Handlers leave their traces in the fixture's calls, and
 * they run after the alert has been dismissed, so results are waited for instead of read straight
 * after a click. Some tests change an action, the action list or the palette while the alert is on
 * screen, to see that the shown buttons follow.
 */
#include "AlertTestSupport.h"

#include "support/WarningLog.h"

#include "ui/UIColor.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>

namespace {

// The parameter is the style, so each test body runs once as a sheet and once as an alert,
// branching only where the layouts differ.
class AlertStyles : public AlertTest,
                    public ::testing::WithParamInterface<UIAlertControllerStyle> { };

TEST_P(AlertStyles, ShowsTitleMessageAndOneButtonPerActionWithCancelLast)
{
    makeStandardAlert(GetParam());
    EXPECT_EQ(alert->preferredStyle(), GetParam());
    EXPECT_EQ(alert->title(), QStringLiteral("Add Photo"));
    EXPECT_EQ(alert->message(), QStringLiteral("Add a photo to your entry"));
    QStringList added;
    for (const auto& action : alert->actions())
        added << action->title();
    // actions() keeps the order of adding, with Cancel second. The buttons below differ from it in
    // one way: Cancel moves to the end, while the others keep their order.
    EXPECT_EQ(added, (QStringList { "Delete", "Cancel", "Take Photo", "Choose Photo" }));
    present();

    QStringList shown;
    for (QPushButton* button : sheet()->buttons()) {
        EXPECT_TRUE(button->isVisible());
        shown << button->text();
    }
    EXPECT_EQ(shown, (QStringList { "Delete", "Take Photo", "Choose Photo", "Cancel" }));

    // The title in bold over the message, then the buttons: one below the other in a sheet,
    // in a row in an alert; the cancel button set apart by more than the others' spacing.
    const auto labels = sheet()->findChildren<QLabel*>();
    // Has to stop the test on failure, since the labels are indexed right after. They come in the
    // order they were added to the sheet, title first.
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("Add Photo"));
    EXPECT_TRUE(labels[0]->font().bold());
    EXPECT_EQ(labels[1]->text(), QStringLiteral("Add a photo to your entry"));
    EXPECT_FALSE(labels[1]->font().bold());
    EXPECT_LT(labels[0]->geometry().bottom(), labels[1]->geometry().top());
    const std::vector<QPushButton*> buttons = sheet()->buttons();
    const bool column = GetParam() == UIAlertControllerStyle::ActionSheet;
    // Measures along the direction the buttons run in, and needs i to be at least 1. QRect's
    // bottom() and right() name the last pixel inside: a button at top 0 with height 30 has bottom
    // 29, so a neighbour starting at 30 gives a gap of 1.
    auto gapBefore = [&](size_t i) {
        const QRect previous = buttons[i - 1]->geometry();
        const QRect next = buttons[i]->geometry();
        return column ? next.top() - previous.bottom() : next.left() - previous.right();
    };
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Holds for a row as well: no button may stand beside the message.
        EXPECT_LT(labels[1]->geometry().bottom(), buttons[i]->geometry().top());
        if (i == 0)
            continue;
        EXPECT_GT(gapBefore(i), 0);
        if (column)
            EXPECT_EQ(buttons[i]->x(), buttons[0]->x());
        else
            EXPECT_EQ(buttons[i]->y(), buttons[0]->y());
    }
    // Button 3 is Cancel, and the gap before button 2 is the ordinary spacing. With an ordinary
    // gap of 7, for instance, Cancel would need at least 12.
    EXPECT_GT(gapBefore(3), gapBefore(2) + 4);
    // A sheet draws a line between the cancel button and the others.
    int lines = 0;
    // QLabel is itself a QFrame, so the search also returns the title and message; the shape picks
    // out the drawn line.
    for (const QFrame* frame : sheet()->findChildren<QFrame*>()) {
        if (frame->frameShape() != QFrame::HLine)
            continue;
        ++lines;
        EXPECT_GT(frame->geometry().top(), buttons[2]->geometry().bottom());
        EXPECT_LT(frame->geometry().bottom(), buttons[3]->geometry().top());
    }
    EXPECT_EQ(lines, column ? 1 : 0);

    // Destructive in red; the others in the palette's button text.
    const QColor red = UIColor::systemRedColor()->resolvedColor(sheet()->palette());
    EXPECT_EQ(buttons[0]->palette().color(QPalette::Active, QPalette::ButtonText), red);
    for (size_t i = 1; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->palette().color(QPalette::Active, QPalette::ButtonText),
            sheet()->palette().color(QPalette::Active, QPalette::ButtonText));
}

TEST_P(AlertStyles, IsAccessibleAsTheTitleWithButtonsNamedByTheirActions)
{
    makeAlert(GetParam(),
        { { QStringLiteral("Save & Close"), UIAlertActionStyle::Default },
            { QStringLiteral("Cancel"), UIAlertActionStyle::Cancel } });
    present();

    QAccessibleInterface* sheetInterface = QAccessible::queryAccessibleInterface(sheet());
    ASSERT_NE(sheetInterface, nullptr);
    EXPECT_EQ(sheetInterface->text(QAccessible::Name), QStringLiteral("Add Photo"));
    EXPECT_EQ(shownWindow->windowTitle(), QStringLiteral("Add Photo"));
    QStringList names;
    for (QPushButton* button : sheet()->buttons()) {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(interface, nullptr);
        EXPECT_EQ(interface->role(), QAccessible::Button);
        names << interface->text(QAccessible::Name);
    }
    // An ampersand is shown as written, not taken as a shortcut mark.
    EXPECT_EQ(names, (QStringList { "Save & Close", "Cancel" }));
    // The button holds the ampersand doubled, Qt's way of writing a literal one, while the
    // accessible name above has it single again.
    EXPECT_EQ(sheet()->buttons()[0]->text(), QStringLiteral("Save && Close"));
}

INSTANTIATE_TEST_SUITE_P(Styles, AlertStyles,
    ::testing::Values(UIAlertControllerStyle::ActionSheet, UIAlertControllerStyle::Alert),
    [](const auto& info) { return std::string(styleName(info.param)); });

TEST_F(AlertTest, AnActionSheetWithoutTitleOrMessageShowsOnlyItsButtons)
{
    makeAlert(UIAlertControllerStyle::ActionSheet,
        { { QStringLiteral("Choose Photo"), UIAlertActionStyle::Default } }, std::nullopt,
        std::nullopt);
    // The two absences read differently: the title comes back as an empty string, the message as
    // no value at all.
    EXPECT_EQ(alert->title(), QString());
    EXPECT_EQ(alert->message(), std::nullopt);
    present();
    // Labels may exist as long as they are hidden; the loop also passes when there are none.
    for (const QLabel* label : sheet()->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible());
    ASSERT_EQ(sheet()->buttons().size(), 1u);
    EXPECT_TRUE(sheet()->buttons()[0]->isVisible());
}

TEST_F(AlertTest, ASecondCancelActionIsRefusedWithAWarning)
{
    // Created first, so that it is in place when the second cancel action is added.
    WarningLog log;
    makeAlert(UIAlertControllerStyle::ActionSheet,
        { { QStringLiteral("Cancel"), UIAlertActionStyle::Cancel },
            { QStringLiteral("Never mind"), UIAlertActionStyle::Cancel } });
    // The first cancel action stays and the later one is dropped, so the alert is still usable
    // after the warning.
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), QStringLiteral("Cancel"));
    EXPECT_EQ(WarningLog::mentioning({ "cancel", "Never mind" }).size(), 1);
}

TEST_F(AlertTest, AnActionAddedWhileShownStandsBeforeTheCancelAction)
{
    makeStandardAlert(UIAlertControllerStyle::ActionSheet);
    present();
    // The handler borrows presenterClicks as its counter. That works because this test never
    // clicks the presenter's own button.
    alert->addAction(UIAlertAction::actionWithTitle(QStringLiteral("Scan"),
        UIAlertActionStyle::Default, [this](const UIAlertActionPtr&) { ++presenterClicks; }));
    QStringList shown;
    for (QPushButton* button : sheet()->buttons())
        shown << button->text();
    EXPECT_EQ(shown, (QStringList { "Delete", "Take Photo", "Choose Photo", "Scan", "Cancel" }));
    // A button added to a sheet already on screen may become visible only after further events, so
    // it is waited for before the click.
    ASSERT_EVENTUALLY(button("Scan")->isVisible());
    clickAsUser(button("Scan"));
    ASSERT_EVENTUALLY_EQ(presenterClicks, 1);
}

struct ChoiceCase {
    UIAlertControllerStyle style;
    QString title;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to describe the
// row; without it a failure would print the raw bytes of the struct.
void PrintTo(const ChoiceCase& row, std::ostream* out)
{
    *out << styleName(row.style) << ' ' << row.title.toStdString();
}

class AlertChoice : public AlertTest, public ::testing::WithParamInterface<ChoiceCase> { };

TEST_P(AlertChoice, ClickingAnActionRunsItsHandlerOnceAfterTheAlertHasGone)
{
    makeStandardAlert(GetParam().style);
    present();
    // A QPointer, because the button is destroyed along with the alert's window and a plain
    // pointer would be left dangling.
    QPointer<QPushButton> chosen = button(GetParam().title);
    ASSERT_TRUE(chosen);
    ASSERT_EVENTUALLY(chosen->isVisible());

    clickAsUser(chosen);

    // The presentation has ended by the time the click returns, on both sides of the link. The
    // handler comes later, which is why only its call is waited for.
    EXPECT_EQ(content->presentedViewController(), nullptr);
    EXPECT_EQ(alert->presentingViewController(), nullptr);
    ASSERT_EVENTUALLY_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, GetParam().title);
    EXPECT_TRUE(calls[0].afterDismissal);
    // Windows released with deleteLater() go when their DeferredDelete event is handled. Sending
    // those events here makes the deletion happen now, so the null check has a definite moment.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shownWindow.isNull());

    // The presenter's window takes clicks again, and nothing runs twice.
    clickAsUser(presenterButton);
    ASSERT_EVENTUALLY_EQ(presenterClicks, 1);
    // Gives a wrongly repeated handler the chance to run before the count is checked again.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Actions, AlertChoice,
    ::testing::Values(ChoiceCase { UIAlertControllerStyle::ActionSheet, "Delete" },
        ChoiceCase { UIAlertControllerStyle::ActionSheet, "Take Photo" },
        ChoiceCase { UIAlertControllerStyle::ActionSheet, "Choose Photo" },
        ChoiceCase { UIAlertControllerStyle::ActionSheet, "Cancel" },
        ChoiceCase { UIAlertControllerStyle::Alert, "Choose Photo" },
        ChoiceCase { UIAlertControllerStyle::Alert, "Cancel" }),
    [](const auto& info) {
        std::string name
            = std::string(styleName(info.param.style)) + info.param.title.toStdString();
        // GoogleTest allows no spaces in test names, so "Take Photo" becomes "TakePhoto" after the
        // style's name.
        std::erase(name, ' ');
        return name;
    });

TEST_F(AlertTest, ADisabledActionShowsDisabledAndNeverRuns)
{
    makeStandardAlert(UIAlertControllerStyle::ActionSheet);
    // Indexes the order of adding: Delete 0, Cancel 1, Take Photo 2. In the shown order Take Photo
    // would be button 1.
    alert->actions()[2]->setEnabled(false);
    present();
    QPushButton* takePhoto = button("Take Photo");
    EXPECT_FALSE(takePhoto->isEnabled());
    // The focus goes to the first default action that can be chosen.
    ASSERT_EVENTUALLY(button("Choose Photo")->hasFocus());

    clickAsUser(takePhoto);
    QCoreApplication::processEvents();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(content->presentedViewController(), alert);

    // Enabling works on the shown alert and on the same button: the pointer fetched earlier is
    // still used for the click.
    alert->actions()[2]->setEnabled(true);
    EXPECT_TRUE(takePhoto->isEnabled());
    clickAsUser(takePhoto);
    ASSERT_EVENTUALLY_EQ(calledTitles(), QStringList { "Take Photo" });
}

TEST_F(AlertTest, ALongMessageWrapsInsideANarrowSheet)
{
    const QString message = QStringLiteral("The photo will be added at the end of the entry's "
                                           "gallery. ")
                                .repeated(8);
    makeAlert(UIAlertControllerStyle::ActionSheet,
        { { QStringLiteral("Choose Photo"), UIAlertActionStyle::Default } },
        QStringLiteral("Add Photo"), message);
    present();
    // The width is capped, so the long message can only grow downwards.
    EXPECT_LE(shownWindow->width(), 480);
    const auto labels = sheet()->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    QLabel* shownMessage = labels[1];
    // All of it shows: the label is as tall as its wrapped text needs, above the button.
    EXPECT_GE(shownMessage->height(), shownMessage->heightForWidth(shownMessage->width()));
    // More than three lines tall, which shows that the text really wrapped and was not cut to one
    // line.
    EXPECT_GT(shownMessage->height(), 3 * shownMessage->fontMetrics().height());
    EXPECT_LT(shownMessage->geometry().bottom(), sheet()->buttons()[0]->geometry().top());
    EXPECT_LE(sheet()->buttons()[0]->geometry().bottom(), sheet()->height());
}

TEST_F(AlertTest, TheDestructiveRedFollowsThePalette)
{
    // The application palette is shared by the whole process, so it is kept here and put back at
    // the end.
    const QPalette saved = QApplication::palette();
    makeStandardAlert(UIAlertControllerStyle::ActionSheet);
    present();
    QPushButton* destructive = button("Delete");
    // Copied before the palette changes, to compare with afterwards.
    const QColor lightRed = destructive->palette().color(QPalette::Active, QPalette::ButtonText);

    QApplication::setPalette(QPalette(QColor(0x35, 0x35, 0x38), QColor(0x2b, 0x2b, 0x2d)));
    // Delivers the events posted by the palette change, so the sheet's palette is the new one when
    // the red is resolved from it.
    QCoreApplication::sendPostedEvents();
    const QColor darkRed = UIColor::systemRedColor()->resolvedColor(sheet()->palette());
    // Without a difference between the two reds, a button that never updated would pass the next
    // check.
    EXPECT_NE(darkRed, lightRed);
    ASSERT_EVENTUALLY_EQ(
        destructive->palette().color(QPalette::Active, QPalette::ButtonText), darkRed);
    // The other roles still come from the palette.
    EXPECT_EQ(
        destructive->palette().color(QPalette::Button), sheet()->palette().color(QPalette::Button));
    QApplication::setPalette(saved);
    QCoreApplication::sendPostedEvents();
}

} // namespace
