/*
 * Exercises the View menu's two Touch Bar commands across several windows. Showing or hiding, and
 * the arrangement made in the customisation palette, belong to the application: a command chosen
 * in one window must change every open strip, be written to the user defaults, and be picked up by
 * windows opened later. The tests therefore open two windows, act in one, check both, and then
 * open a third. Strips are polled after palette changes, whereas hiding and showing must take
 * effect at once.
 */
#include "TouchBarTestSupport.h"

#include "foundation/NSUserDefaults.h"

namespace {

// The defaults key ends with the bar's customization identifier, so the two have to change
// together.
const QString configurationKey
    = QStringLiteral("NSTouchBar Configuration quorvane.kestrelpad.main");

using TouchBarMenu = TouchBarWindowTest;

TEST_F(TouchBarMenu, HideAndShowTouchBarReachEveryWindowAndAreSaved)
{
    fillStore({ "one", "two" });
    auto first = openShownWindow();
    clickRow(*first, 0);
    auto second = openShownWindow();
    clickRow(*second, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stripOf(*first)->isVisible(); }));
    ASSERT_TRUE(stripOf(*second)->isVisible());
    EXPECT_EQ(shownCommand(*second, "view", UIStandardAction::toggleTouchBarShown),
        (Shown { "Hide Touch Bar", true }));

    choose(*second, "view", UIStandardAction::toggleTouchBarShown);
    EXPECT_FALSE(stripOf(*first)->isVisible());
    EXPECT_FALSE(stripOf(*second)->isVisible());
    // The stored flag runs opposite to the key's name: it is true while the strips are hidden and
    // false once they are shown again.
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults()->boolForKey(NSTouchBar::shownKey()));
    EXPECT_EQ(shownCommand(*first, "view", UIStandardAction::toggleTouchBarShown),
        (Shown { "Show Touch Bar", true }));
    // A window opened later follows the saved setting.
    auto third = openShownWindow();
    clickRow(*third, 0);
    // Hiding affects only the widget; the strip still has the list's bar, so it can be shown
    // without a change of focus.
    EXPECT_TRUE(stripOf(*third)->touchBar());
    EXPECT_FALSE(stripOf(*third)->isVisible());

    // Chosen in a different window from the one that hid the strips, which shows that the command
    // toggles one common state.
    choose(*first, "view", UIStandardAction::toggleTouchBarShown);
    for (const auto& scene : { first, second, third })
        EXPECT_TRUE(stripOf(*scene)->isVisible());
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->boolForKey(NSTouchBar::shownKey()));
}

TEST_F(TouchBarMenu, CustomizeTouchBarIsOfferedOnlyWhenTheApplicationEnablesIt)
{
    // Set before the window opens, since the menu item is expected or not according to the setting
    // at that time. The fixture's SetUp turns it on again for the next test.
    NSTouchBar::setAutomaticCustomizeTouchBarMenuItemEnabled(false);
    fillStore({ "one" });
    auto plain = openShownWindow();
    EXPECT_FALSE(
        actionOf(menuOf(*plain, "view"), UIStandardAction::toggleTouchBarCustomizationPalette));

    NSTouchBar::setAutomaticCustomizeTouchBarMenuItemEnabled(true);
    // The second window is opened after the switch, and only its menu is expected to offer the
    // command.
    auto enabled = openShownWindow();
    clickRow(*enabled, 0);
    QMenu* view = menuOf(*enabled, "view");
    QAction* customize = actionOf(view, UIStandardAction::toggleTouchBarCustomizationPalette);
    ASSERT_TRUE(customize);
    // It closes the View menu, after the Touch Bar's other command.
    EXPECT_EQ(view->actions().back(), customize);
    EXPECT_EQ(shownCommand(*enabled, "view", UIStandardAction::toggleTouchBarCustomizationPalette),
        (Shown { "Customize Touch Bar…", true }));
    // The editor's text makes no bar: there is nothing to customise.
    focusText(*enabled);
    // Only the flag differs from the check above: the command keeps its place and title but is no
    // longer available.
    EXPECT_EQ(shownCommand(*enabled, "view", UIStandardAction::toggleTouchBarCustomizationPalette),
        (Shown { "Customize Touch Bar…", false }));
}

TEST_F(TouchBarMenu, TheCustomizationIsShownInEveryWindowSavedAndRestored)
{
    fillStore({ "one", "two" });
    auto first = openShownWindow();
    clickRow(*first, 0);
    auto second = openShownWindow();
    clickRow(*second, 0);

    choose(*second, "view", UIStandardAction::toggleTouchBarCustomizationPalette);
    // The palette belongs to the strip of the window where the command was chosen; the other
    // strips have to follow through the shared arrangement.
    ToolbarCustomizationPalette* palette = stripOf(*second)->customizationPalette();
    ASSERT_TRUE(palette);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    EXPECT_EQ(palette->windowTitle(), "Customize Touch Bar");
    EXPECT_EQ(listedIdentifiers(*palette->allowedList()),
        QStringList({ addEntryItem, entryOptionsItem }));
    EXPECT_EQ(palette->allowedList()->item(0)->text(), "Add a new entry");
    EXPECT_EQ(palette->allowedList()->item(1)->text(), "Entry Options");
    EXPECT_EQ(listedIdentifiers(*palette->arrangementList()),
        QStringList({ addEntryItem, entryOptionsItem }));

    // Reorder: "New Entry" moves after the group, in both windows.
    palette->arrangementList()->setCurrentRow(0);
    QTest::mouseClick(paletteButton(*palette, "moveRight"), Qt::LeftButton);
    // Moving row 0 one place right turns add, options into options, add. The moved item stays
    // selected, which the removal below relies on.
    const QStringList reordered = { entryOptionsItem, addEntryItem };
    for (const auto& scene : { first, second })
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownItems(*scene) == reordered; }))
            << shownItems(*scene).join(' ').toStdString();
    // The arrangement is saved with each change, while the palette is still open, not only on
    // Done.
    EXPECT_EQ(
        NSUserDefaults::standardUserDefaults()->stringArrayForKey(configurationKey), reordered);

    // Remove the selected "New Entry"; the strips keep only the group.
    QTest::mouseClick(paletteButton(*palette, "removeFromToolbar"), Qt::LeftButton);
    EXPECT_EQ(listedIdentifiers(*palette->arrangementList()), QStringList({ entryOptionsItem }));
    for (const auto& scene : { first, second })
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return shownItems(*scene) == QStringList({ entryOptionsItem }); }));
    // The button itself must be gone too, not merely left out of the listed items.
    EXPECT_FALSE(stripButton(*first, addEntryItem));

    // Add it back at the front: the allowed item goes after the selected one.
    palette->arrangementList()->setCurrentRow(-1);
    palette->allowedList()->setCurrentRow(0);
    QTest::mouseClick(paletteButton(*palette, "addToToolbar"), Qt::LeftButton);
    EXPECT_EQ(listedIdentifiers(*palette->arrangementList()),
        QStringList({ entryOptionsItem, addEntryItem }));
    // The item just added is selected, so this takes it out again and leaves the group alone as
    // the saved arrangement.
    QTest::mouseClick(paletteButton(*palette, "removeFromToolbar"), Qt::LeftButton);
    QTest::mouseClick(paletteButton(*palette, "done"), Qt::LeftButton);
    // The palette goes away after Done. The old pointer must not be used from here until it is
    // assigned again below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stripOf(*second)->customizationPalette(); }));

    // A window opened later, and a bar made anew, show the saved arrangement.
    auto third = openShownWindow();
    clickRow(*third, 1);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shownItems(*third) == QStringList({ entryOptionsItem }); }));
    // The third window has become active, and focus changes take effect only in the active window.
    // Moving focus to the text and back then makes this window drop its bar and ask for a new one.
    mainWindowOf(*first)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindowOf(*first)));
    focusText(*first);
    focusList(*first);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shownItems(*first) == QStringList({ entryOptionsItem }); }));

    // Restore Default Set brings both items back everywhere.
    choose(*third, "view", UIStandardAction::toggleTouchBarCustomizationPalette);
    palette = stripOf(*third)->customizationPalette();
    ASSERT_TRUE(palette);
    QTest::mouseClick(paletteButton(*palette, "restoreDefaultSet"), Qt::LeftButton);
    // All three windows must follow, including the two where no palette was opened this time.
    for (const auto& scene : { first, second, third })
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return shownItems(*scene) == QStringList({ addEntryItem, entryOptionsItem });
        }));
    palette->close();
}

} // namespace
