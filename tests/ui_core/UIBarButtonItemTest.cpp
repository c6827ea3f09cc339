/*
 * Checks where a bar button item sends its action and how its state shows in widgets. An item
 * sends to its target while that is alive and otherwise starts at the responder handed to
 * trigger(); the handlers log their names in calls so that a test can tell the two routes apart.
 * The last two tests go through Qt, by way of the QAction that WindowCommands keeps for an item
 * and the tool button in a navigation bar.
 */
#include "UiCoreSupport.h"

#include "ui/UIBarButtonItem.h"
#include "ui/UIImage.h"
#include "ui/UINavigationController.h"
#include "ui/UIView.h"
#include "ui/UIViewController.h"
#include "ui/WindowCommands.h"

#include <QAction>

#include <QTest>
#include <QToolButton>

namespace {

class BarButtonItemTest : public GuiTest {
protected:
    // Makes a responder that logs its name when sent "share:".
    std::shared_ptr<NamedResponder> responder(const QString& name)
    {
        // The caller has to hold the returned pointer, since trigger() is handed only a plain
        // pointer to the start of the chain.
        auto made = std::make_shared<NamedResponder>(name);
        made->on("share:", [this, name](const NSObjectPtr& sender) {
            calls << name;
            senders.push_back(sender);
        });
        return made;
    }

    QStringList calls;
    std::vector<NSObjectPtr> senders;
};

TEST_F(BarButtonItemTest, SendsItsActionToItsTargetWithItselfAsSender)
{
    auto target = responder("target");
    auto chain = responder("chain");
    auto item = UIBarButtonItem::initWithTitle(QStringLiteral("Share"), target, "share:");

    // The chain could answer as well, so a log with "target" alone shows that the target goes
    // first.
    item->trigger(chain.get());

    EXPECT_EQ(calls, QStringList { "target" });
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], item);
}

TEST_F(BarButtonItemTest, WithoutATargetTheActionTravelsTheResponderChain)
{
    auto view = std::make_shared<Answering<UIView>>();
    auto superview = std::make_shared<Answering<UIView>>();
    // The inner view has no handler, so the action has to climb one step.
    superview->addSubview(view);
    superview->on("share:", [this](const NSObjectPtr&) { calls << "superview"; });
    auto item = UIBarButtonItem::initWithImage(
        UIImage::systemImageNamed("square.and.arrow.up"), nullptr, "share:");

    item->trigger(view.get());
    // With neither a target nor a place to start, the action goes nowhere; the log below keeps its
    // single entry from the call before.
    item->trigger(nullptr);

    EXPECT_EQ(calls, QStringList { "superview" });
}

TEST_F(BarButtonItemTest, ATargetThatWentAwayLeavesTheActionToTheChain)
{
    auto target = responder("target");
    auto chain = responder("chain");
    auto item = UIBarButtonItem::initWithTitle(QStringLiteral("Share"), target, "share:");
    // Drops the only reference the test has. If the item kept its target alive, the log would read
    // "target" instead of "chain".
    target.reset();

    item->trigger(chain.get());
    EXPECT_EQ(calls, QStringList { "chain" });
}

TEST_F(BarButtonItemTest, ADisabledItemOrOneWithoutActionDoesNothing)
{
    auto target = responder("target");
    auto item = UIBarButtonItem::initWithTitle(QStringLiteral("Share"), target, "share:");
    item->setEnabled(false);
    // The start of the chain is the target itself, so both routes lead to a handler that answers
    // and only the disabled state can stop the action.
    item->trigger(target.get());
    EXPECT_TRUE(calls.isEmpty());

    item->setEnabled(true);
    // Enabled again first, so that the missing action is the only reason left for silence.
    item->setAction({});
    item->trigger(target.get());
    EXPECT_TRUE(calls.isEmpty());
}

// What a window shows for the item follows every visible change, and only real changes.
TEST_F(BarButtonItemTest, EveryVisibleChangeIsReported)
{
    auto item = UIBarButtonItem::initWithTitle(QStringLiteral("Share"), nullptr, "share:");
    QWidget window;
    QAction* action = WindowCommands::of(&window)->actionForItem(item);
    ASSERT_NE(action, nullptr);
    // Asking again for the same item must give the same action, not a second one.
    EXPECT_EQ(WindowCommands::of(&window)->actionForItem(item), action);
    int changes = 0;
    QObject::connect(action, &QAction::changed, action, [&changes] { ++changes; });

    item->setTitle(QStringLiteral("Send"));
    EXPECT_EQ(action->text(), QStringLiteral("Send"));
    item->setImage(UIImage::systemImageNamed("plus"));
    EXPECT_FALSE(action->icon().isNull());
    item->setEnabled(false);
    EXPECT_FALSE(action->isEnabled());
    // Compared with a count taken just before, because one setter may cause more than one changed
    // signal.
    const int beforeRepeat = changes;
    item->setEnabled(false);
    EXPECT_EQ(changes, beforeRepeat);
    item->setHidden(true);
    EXPECT_FALSE(action->isVisible());
    // Title, image, enabled state and visibility make four changes. It is a lower bound for the
    // same reason.
    EXPECT_GE(changes, 4);
}

// Clicking the button of a navigation bar triggers the item, and a disabled item cannot be
// clicked at all.
TEST_F(BarButtonItemTest, ClickingTheBarButtonTriggersTheItemUnlessDisabled)
{
    class Top : public Answering<UIViewController> { };
    auto top = std::make_shared<Top>();
    // The item has no target, so a click reaches this handler only if the chain it starts from
    // leads to the top controller.
    top->on("share:", [this](const NSObjectPtr& sender) {
        calls << "top";
        senders.push_back(sender);
    });
    auto navigation = std::make_shared<UINavigationController>(top);
    auto item = UIBarButtonItem::initWithTitle(QStringLiteral("Share"), nullptr, "share:");
    top->navigationItem().setRightBarButtonItem(item);
    navigation->view()->widget()->resize(500, 300);
    navigation->view()->widget()->show();
    // The click below needs a window that is on screen and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(navigation->view()->widget()));
    auto* button = navigation->navigationBar()->findChild<QToolButton*>(
        QStringLiteral("rightBarButtonItem"));
    ASSERT_NE(button, nullptr);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(calls, QStringList { "top" });
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], item);

    // The button must follow the item after it was made, without being set up again.
    item->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    // Still the one entry from the first click.
    EXPECT_EQ(calls, QStringList { "top" });
}

} // namespace
