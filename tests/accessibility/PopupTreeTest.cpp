/*
 * Opens each popup of the main window in turn and reads its accessibility tree. The popups table
 * pairs a way to open one with the title expected of it, and the single parameterized test runs
 * once per row: it fills the store, selects the first entry, opens the popup, checks its tree and
 * dismisses it with Escape.
 */
#include "AccessibilityTree.h"

#include "commands/CommandsTestSupport.h"

#include "foundation/NSDateFormatter.h"
#include "list/EntryTableViewCell.h"

#include <QMenu>
#include <QToolButton>

#include <functional>
#include <ostream>

namespace {

// The window that shows over the main window: a sheet, a popover or a menu.
QWidget* shownPopup(const QWidget* mainWindow)
{
    // A menu registers with Qt as the active popup; a sheet may be an ordinary top-level window,
    // which the loop below finds by being visible.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != mainWindow && window->isVisible())
            return window;
    }
    return nullptr;
}

// A popup the window opens from one of its controls, and the name it must carry.
struct Popup {
    const char* name;
    std::function<void(const UIWindowScene&)> open;
    // A function rather than a string, because the table is built before the store is filled and
    // the row menu's title comes from the first entry.
    std::function<QString()> title;
};

void PrintTo(const Popup& popup, std::ostream* out)
{
    *out << popup.name;
}

// The inherited helpers are made public here because the lambdas in the popups table are not
// members of the fixture.
class Popups : public CommandWindowTest, public ::testing::WithParamInterface<Popup> {
public:
    using AppWindowTest::mainWindowOf;
    using CommandWindowTest::clickRow;
    using CommandWindowTest::listOf;

    static QString firstRowName()
    {
        return EntryTableViewCell::accessibilityLabelForEntry(
            std::as_const(DataService::shared().entries)[0]);
    }

    static void clickButton(const UIWindowScene& scene, const char* name)
    {
        auto* button = mainWindowOf(scene)->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

const Popup popups[] = {
    { "ShareSheet",
        [](const UIWindowScene& scene) { Popups::clickButton(scene, "rightBarButtonItem"); },
        [] { return QStringLiteral("Share"); } },
    { "AddPhotoSheet",
        [](const UIWindowScene& scene) { Popups::clickButton(scene, "addPhotoButton"); },
        [] { return QStringLiteral("Add Photo"); } },
    { "RowMenu",
        [](const UIWindowScene& scene) {
            // The keyboard's menu key opens the selected row's menu.
            QTest::keyClick(Popups::listOf(scene)->tableView()->widget(), Qt::Key_F10,
                Qt::ShiftModifier);
        },
        &Popups::firstRowName },
};

TEST_P(Popups, CarryTheirTitlesAndNameEveryControl)
{
    fillStore({ QStringLiteral("a day by the lake") });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    // The row menu needs this, as its key opens the menu of the selected row.
    clickRow(*scene, 0);
    GetParam().open(*scene);
    QWidget* popup = nullptr;
    // The predicate stores what it finds, so popup is set once the wait succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (popup = shownPopup(mainWindowOf(*scene))); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(popup);
    EXPECT_EQ(root->text(QAccessible::Name), GetParam().title());
    const auto elements = accessibleElements(root);
    EXPECT_EQ(unnamedInteractiveElements(elements), QStringList());
    EXPECT_EQ(invisibleElements(elements), QStringList());
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup || !popup->isVisible(); }));
}

// The name becomes the end of the test's name, as in
// CarryTheirTitlesAndNameEveryControl/ShareSheet, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Window, Popups, ::testing::ValuesIn(popups),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
