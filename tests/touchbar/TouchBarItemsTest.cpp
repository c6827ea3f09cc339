/*
 * Checks which Touch Bar items the list offers, how the strip lays them out and when the strip
 * changes them. The first tests compare the bar the list makes as delegate with the widgets shown
 * for it, then ask that delegate directly for single items, known and unknown. The later ones move
 * the focus and watch the strip's bar follow the first responder. Each test fills the store before
 * it opens its window, and those that read strip buttons after a click or a focus change first
 * wait for them, since layout happens in the event loop.
 */
#include "TouchBarTestSupport.h"

#include "mac/NSButtonTouchBarItem.h"
#include "mac/NSGroupTouchBarItem.h"

namespace {

using TouchBarItems = TouchBarWindowTest;

TEST_F(TouchBarItems, TheListsBarShowsNewEntryThenTheGroupOfFiveInTheMiddle)
{
    fillStore({ "one", "two" });
    auto scene = openShownWindow();
    clickRow(*scene, 0);
    TouchBarStrip* strip = stripOf(*scene);
    ASSERT_TRUE(strip);
    // stripButton gives null until a button is visible and has a size, so this waits for the
    // layout that the position checks below depend on.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::ranges::all_of(
            QStringList({ addEntryItem, copyItem, favoriteItem, deleteItem }),
            [&](const QString& identifier) { return stripButton(*scene, identifier); });
    }));

    const auto bar = strip->touchBar();
    ASSERT_TRUE(bar);
    auto list = listOf(*scene);
    EXPECT_EQ(bar->delegate(), static_cast<NSTouchBarDelegate*>(list.get()));
    EXPECT_EQ(bar->defaultItemIdentifiers(), QStringList({ addEntryItem, entryOptionsItem }));
    EXPECT_EQ(bar->principalItemIdentifier(), entryOptionsItem);
    EXPECT_EQ(bar->customizationIdentifier(), "quorvane.kestrelpad.main");
    EXPECT_EQ(bar->customizationAllowedItemIdentifiers(),
        QStringList({ addEntryItem, entryOptionsItem }));

    // The group counts as one item here: shownItems skips widgets whose parent is itself named as
    // an item, so copy, favorite and delete appear only in the shownIn check of the group.
    EXPECT_EQ(shownItems(*scene), QStringList({ addEntryItem, entryOptionsItem }));
    const QWidget* group = strip->findChild<QWidget*>(entryOptionsItem);
    ASSERT_TRUE(group);
    EXPECT_EQ(shownIn(group),
        QStringList({ fixedSpaceItem, copyItem, favoriteItem, fixedSpaceItem, deleteItem }));
    EXPECT_EQ(stripButton(*scene, addEntryItem)->text(), "New Entry");
    EXPECT_EQ(stripButton(*scene, copyItem)->text(), "Copy");
    EXPECT_EQ(stripButton(*scene, favoriteItem)->text(), "Favorite");
    EXPECT_EQ(stripButton(*scene, deleteItem)->text(), "Delete");
    // The principal item sits in the middle of the strip; the button before it at its start.
    const int groupMiddle = group->mapTo(strip, group->rect().center()).x();
    EXPECT_NEAR(groupMiddle, strip->width() / 2, 3);
    // Compares the button's left edge: in a strip 800 wide it must lie below 100.
    EXPECT_LT(stripButton(*scene, addEntryItem)->mapTo(strip, QPoint()).x(), strip->width() / 8);
}

TEST_F(TouchBarItems, TheDelegateMakesNewLabelledItemsWithTheListAsTarget)
{
    fillStore({ "one" });
    auto scene = openShownWindow();
    auto list = listOf(*scene);
    auto bar = list->makeTouchBar();
    EXPECT_NE(bar, list->makeTouchBar());

    auto add = std::dynamic_pointer_cast<NSButtonTouchBarItem>(
        list->makeItemForIdentifier(bar.get(), addEntryItem));
    ASSERT_TRUE(add);
    EXPECT_EQ(add->identifier(), addEntryItem);
    EXPECT_EQ(add->title(), "New Entry");
    EXPECT_EQ(add->customizationLabel(), "Add a new entry");
    EXPECT_EQ(add->target(), list);
    EXPECT_EQ(add->action(), "addEntry:");
    // Asking twice for one identifier gives two separate items, so no caller may rely on getting
    // an earlier one back.
    EXPECT_NE(add, list->makeItemForIdentifier(bar.get(), addEntryItem));

    auto group = std::dynamic_pointer_cast<NSGroupTouchBarItem>(
        list->makeItemForIdentifier(bar.get(), entryOptionsItem));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->customizationLabel(), "Entry Options");
    const auto& members = group->items();
    // Stops the test on a wrong count, because the checks below index up to members[4].
    ASSERT_EQ(members.size(), 5U);
    // One space item stands in both places.
    EXPECT_EQ(members[0], members[3]);
    EXPECT_EQ(members[0]->identifier(), fixedSpaceItem);
    EXPECT_FALSE(std::dynamic_pointer_cast<NSButtonTouchBarItem>(members[0]));
    const std::vector<std::pair<QString, SEL>> buttons = { { copyItem, "copySelectedEntry" },
        { favoriteItem, "favoriteSelectedEntry" }, { deleteItem, "deleteSelectedEntry" } };
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Skips the spaces at 0 and 3: i = 0 and 1 read members 1 and 2, and i = 2 reads member 4.
        auto button = std::dynamic_pointer_cast<NSButtonTouchBarItem>(members[i < 2 ? i + 1 : 4]);
        ASSERT_TRUE(button) << i;
        EXPECT_EQ(button->identifier(), buttons[i].first);
        EXPECT_EQ(button->action(), buttons[i].second);
        EXPECT_EQ(button->target(), list);
        // Only the group carries a customization label; its buttons leave theirs empty.
        EXPECT_EQ(button->customizationLabel(), "");
    }
}

class UnknownIdentifier : public TouchBarWindowTest,
                          public ::testing::WithParamInterface<const char*> { };

TEST_P(UnknownIdentifier, GivesNoItem)
{
    fillStore({ "one" });
    auto scene = openShownWindow();
    auto list = listOf(*scene);
    auto bar = list->makeTouchBar();
    EXPECT_FALSE(list->makeItemForIdentifier(bar.get(), QString::fromUtf8(GetParam())));
}

// Identifiers match whole and by case: "quorvane.kestrelpad.addEntry" gives nothing, while the
// real one has a capital K. The group's buttons and the space have no item of their own here
// either, as they come only inside the group.
INSTANTIATE_TEST_SUITE_P(Identifiers, UnknownIdentifier,
    ::testing::Values("quorvane.kestrelpad.entryOptions.copy",
        "quorvane.kestrelpad.entryOptions.favorite", "quorvane.kestrelpad.entryOptions.delete",
        "quorvane.kestrelpad.addEntry", "quorvane.Kestrelpad.entryOptions",
        "quorvane.kestrelpad.main", "NSTouchBarItemIdentifierFixedSpaceLarge", ""),
    [](const auto& info) {
        // gtest takes only letters, digits and underscores in these names and refuses an empty
        // one: "quorvane.kestrelpad.main" becomes "quorvanekestrelpadmain", and "" becomes
        // "Empty".
        std::string name = info.param;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name.empty() ? std::string("Empty") : name;
    });

TEST_F(TouchBarItems, TheStripFollowsTheFirstResponder)
{
    fillStore({ "one", "two" });
    auto scene = openShownWindow();
    clickRow(*scene, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stripButton(*scene, addEntryItem); }));
    const auto listBar = stripOf(*scene)->touchBar();

    // The editor's text makes no bar, and nothing on its chain does: the strip stays, empty.
    focusText(*scene);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stripOf(*scene)->touchBar(); }));
    EXPECT_TRUE(shownItems(*scene).isEmpty());
    EXPECT_TRUE(stripOf(*scene)->isVisible());

    focusList(*scene);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stripButton(*scene, deleteItem); }));
    // Asked again: a new bar.
    EXPECT_NE(stripOf(*scene)->touchBar(), listBar);
    EXPECT_EQ(shownItems(*scene), QStringList({ addEntryItem, entryOptionsItem }));
}

// A desktop gives a new window the focus after its first paint. The strip shows the bar that
// focus will bring from the first frame on, and the focus arriving changes none of it.
TEST_F(TouchBarItems, ANewWindowShowsTheStripOfItsComingFocusBeforeTheFocusArrives)
{
    fillStore({ "one", "two" });
    auto scene = openWindow();
    ASSERT_TRUE(scene);
    QMainWindow* window = mainWindowOf(*scene);
    // Laid out as for its first paint; the activation is still queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Nothing above may wait with the event loop running, or the activation could arrive early and
    // the checks below would no longer see the state before the focus.
    ASSERT_FALSE(window->isActiveWindow());
    UIResponder* const firstResponder = scene->keyWindow()->firstResponder();
    const auto bar = stripOf(*scene)->touchBar();
    ASSERT_TRUE(bar);
    // The QPointer turns null if the strip deletes this button, so a rebuilt button cannot pass
    // for it in the last check, even at the same address.
    QPointer<QPushButton> addEntry = stripButton(*scene, addEntryItem);
    ASSERT_TRUE(addEntry);
    EXPECT_TRUE(stripButton(*scene, deleteItem));

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Carries out pending deleteLater calls, so a button replaced during the activation is gone
    // before the comparison.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The focus went where the window had foreseen.
    EXPECT_EQ(scene->keyWindow()->firstResponder(), firstResponder);
    EXPECT_EQ(stripOf(*scene)->touchBar(), bar);
    EXPECT_EQ(stripButton(*scene, addEntryItem), addEntry.data());
}

} // namespace
