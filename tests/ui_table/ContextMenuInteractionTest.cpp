/*
 * Sends right clicks to a view that has a context menu interaction and checks the QMenu that
 * opens, or that none does. The interaction asks MenuDelegate for a configuration, whose closure
 * then supplies the menu tree the test has put into the delegate. The results are read from the
 * delegate's records, from the popup Qt reports as active and from the actions themselves.
 */
#include "ui/UIAction.h"
#include "ui/UIContextMenuInteraction.h"
#include "ui/UIImage.h"
#include "ui/UIView.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Gives the menu it is told to, and records where it was asked for.
class MenuDelegate : public UIContextMenuInteractionDelegate {
public:
    std::shared_ptr<UIContextMenuConfiguration> configurationForMenuAtLocation(
        UIContextMenuInteraction*, const QPointF& location) override
    {
        locations.push_back(location);
        // No configuration at all, which differs from a configuration with an empty menu: here no
        // closure exists that could set suggestedCount.
        if (!menu)
            return nullptr;
        // The closure captures this and reads menu when it runs, so the delegate has to be alive
        // at that time.
        return UIContextMenuConfiguration::configurationWithIdentifier(
            {}, nullptr, [this](const UIContextMenuConfiguration::SuggestedActions& suggested) {
                suggestedCount = int(suggested.size());
                return menu;
            });
    }

    std::shared_ptr<UIMenu> menu;
    std::vector<QPointF> locations;
    // -1 means that the closure has not run, as opposed to 0 for an empty list of suggestions.
    int suggestedCount = -1;
};

class ContextMenuInteractionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        container->widget()->resize(300, 200);
        // The offset of 40, 30 makes the view's and the container's coordinates differ, so mixing
        // them up shows in locationInView().
        view->setFrame(QRectF(40, 30, 200, 100));
        container->addSubview(view);
        view->addInteraction(interaction);
        container->widget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(container->widget()));
    }

    void TearDown() override
    {
        // activePopupWidget() looks at the whole application, so a popup left open here would be
        // found by the next test. Objects handed to deleteLater() are then deleted at once,
        // without waiting for an event loop.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A right click at the point of the view; true when the view's widget never saw it.
    bool rightClick(QPoint point)
    {
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, point, view->widget()->mapToGlobal(point));
        // A new event starts out accepted; cleared first, the flag tells afterwards whether
        // somebody took the click.
        event.ignore();
        QApplication::sendEvent(view->widget(), &event);
        return event.isAccepted();
    }

    // Polls, as the menu need not be up when the click returns. After a timeout it gives what the
    // last poll saw: null when there is no popup or it is not a QMenu.
    static QMenu* openMenu()
    {
        QMenu* menu = nullptr;
        (void)QTest::qWaitFor([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        });
        return menu;
    }

    std::shared_ptr<UIView> container = std::make_shared<UIView>();
    std::shared_ptr<UIView> view = std::make_shared<UIView>();
    std::shared_ptr<MenuDelegate> delegate = std::make_shared<MenuDelegate>();
    std::shared_ptr<UIContextMenuInteraction> interaction
        = std::make_shared<UIContextMenuInteraction>(delegate);
};

TEST_F(ContextMenuInteractionTest, ShowsTheMenuTreeAndRunsTheChosenHandler)
{
    int opened = 0;
    int disabledRuns = 0;
    auto open = UIAction::actionWithTitle(QStringLiteral("Open"),
        UIImage::systemImageNamed(QStringLiteral("photo")), {}, [&](UIAction&) { ++opened; });
    auto disabled = UIAction::actionWithTitle(
        QStringLiteral("Unavailable"), nullptr, {}, [&](UIAction&) { ++disabledRuns; });
    disabled->setAttributes(UIMenuElementAttributes::Disabled);
    auto hidden = UIAction::actionWithTitle(QStringLiteral("Hidden"), nullptr, {}, nullptr);
    hidden->setAttributes(UIMenuElementAttributes::Hidden);
    auto checked = UIAction::actionWithTitle(QStringLiteral("Checked"), nullptr, {}, nullptr);
    checked->setState(UIMenuElementState::On);
    // DisplayInline puts the group's children straight into the parent menu, set off by
    // separators, and its title does not show.
    auto inlined = UIMenu::menuWithTitle(
        QStringLiteral("Group"), nullptr, {}, UIMenuOptions::DisplayInline, { checked });
    auto submenu = UIMenu::menuWithTitle(QStringLiteral("More"),
        UIImage::systemImageNamed(QStringLiteral("ellipsis")), {}, UIMenuOptions::None,
        { disabled });
    delegate->menu = UIMenu::menuWithTitle({}, { open, inlined, submenu, hidden });

    EXPECT_TRUE(rightClick(QPoint(12, 34)));
    ASSERT_EQ(delegate->locations.size(), 1u);
    EXPECT_EQ(delegate->locations[0], QPointF(12, 34));
    // The view's origin is added to the click: 12 + 40 = 52 and 34 + 30 = 64.
    EXPECT_EQ(interaction->locationInView(container.get()), QPointF(52, 64));
    EXPECT_EQ(delegate->suggestedCount, 0);
    QMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu, interaction->visibleMenu());

    QStringList shown;
    for (QAction* action : menu->actions())
        shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(shown, (QStringList { "Open", "-", "Checked", "-", "More" }));
    // Positions count the separators too: 0 is Open, 2 is Checked and 4 is More.
    EXPECT_FALSE(menu->actions()[0]->icon().isNull());
    EXPECT_TRUE(menu->actions()[2]->isChecked());
    QMenu* more = menu->actions()[4]->menu();
    ASSERT_TRUE(more);
    EXPECT_FALSE(menu->actions()[4]->icon().isNull());
    ASSERT_EQ(more->actions().size(), 1);
    EXPECT_FALSE(more->actions()[0]->isEnabled());
    // Goes past the menu, so the action itself has to refuse to run while disabled.
    disabled->perform();
    EXPECT_EQ(disabledRuns, 0);

    const QPoint centre = menu->actionGeometry(menu->actions()[0]).center();
    // A menu tracks the entry under the pointer, so the pointer goes there before the click.
    QTest::mouseMove(menu, centre);
    QTest::mouseClick(menu, Qt::LeftButton, {}, centre);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !interaction->visibleMenu(); }));
}

TEST_F(ContextMenuInteractionTest, NoConfigurationOrNoDelegateLeavesTheClickToTheView)
{
    // The delegate's menu is still null: it is asked and notes the location, but gives no
    // configuration.
    EXPECT_FALSE(rightClick(QPoint(5, 5)));
    EXPECT_EQ(delegate->locations.size(), 1u);
    // Now a configuration exists, but its menu has nothing to show, and the click still has to be
    // left to the view.
    delegate->menu = UIMenu::menuWithTitle({}, {});
    EXPECT_FALSE(rightClick(QPoint(5, 5)));
    delegate.reset();
    EXPECT_FALSE(rightClick(QPoint(5, 5)));
    EXPECT_FALSE(QApplication::activePopupWidget());
}

} // namespace
