/*
 * Checks how mouse presses and context-menu events travel through the interactions attached to a
 * view before they reach its widget. Interactions and widget write their names into one shared
 * log, so the order of delivery and the point where an event stops can be read from a single list.
 * Each interaction carries out a configured act on a press, such as consuming it, removing an
 * interaction or releasing the view in the middle of delivery. The parameterised test presses
 * twice to see both the immediate and the lasting effect of an act. A second fixture repeats the
 * check on a table, whose events arrive at its viewport.
 */
#include "UiCoreSupport.h"

#include "ui/UIInteraction.h"
#include "ui/UITableView.h"
#include "ui/UIView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A widget that notes the presses that reach it.
class PressWidget : public QWidget {
public:
    // Keeps a reference to the log, which therefore has to outlive the widget.
    explicit PressWidget(Log& log)
        : m_log(log)
    { }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_log.push_back("widget");
        // An accepted press is not passed on to a parent widget.
        event->accept();
    }

private:
    Log& m_log;
};

// What an interaction does with a press it receives.
enum class Act { Pass, Consume, RemoveItself, RemoveTheOther, ReleaseTheView };

// Notes the presses it is handed, with their receiver and position, and then carries out its act.
// Returning true keeps the press from later interactions and from the widget; false lets it go on.
class ActingInteraction : public UIInteraction {
public:
    ActingInteraction(std::string name, Log& log)
        : m_name(std::move(name))
        , m_log(log)
    { }

    bool handleEvent(QWidget* receiver, QEvent* event) override
    {
        // Releases, paints and other events pass through unlogged, so the logs hold one entry for
        // a press. The check also makes the cast to QMouseEvent below valid.
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        m_log.push_back(m_name);
        receivers.push_back(receiver);
        positions.push_back(static_cast<QMouseEvent*>(event)->position().toPoint());
        switch (act) {
        case Act::Pass:
            return false;
        case Act::Consume:
            return true;
        case Act::RemoveItself:
            // Runs while the view is still handing out the event. The fixture's shared pointer
            // keeps this object alive, so returning from here after the removal is sound.
            view()->removeInteraction(this);
            return false;
        case Act::RemoveTheOther:
            view()->removeInteraction(other);
            return false;
        case Act::ReleaseTheView:
            // Calling an empty std::function would throw, so an interaction without a release
            // callback just passes.
            if (release)
                release();
            return false;
        }
        return false;
    }

    Act act = Act::Pass;
    // Not owned; the fixture holds both interactions for as long as they point at each other.
    UIInteraction* other = nullptr;
    std::function<void()> release;
    std::vector<QWidget*> receivers;
    std::vector<QPoint> positions;

private:
    std::string m_name;
    Log& m_log;
};

struct InteractionCase {
    const char* name;
    Act first;
    Act second;
    // Who sees the first press and then a second one, in order.
    Log firstPress;
    // Differs from the first press when an interaction took itself out during that one.
    Log secondPress;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in messages
// instead of its raw bytes.
void PrintTo(const InteractionCase& row, std::ostream* out)
{
    *out << row.name;
}

// A shown view whose widget notes presses, with two interactions attached in order.
class InteractionEventTest : public GuiTest, public ::testing::WithParamInterface<InteractionCase> {
protected:
    void SetUp() override
    {
        view = std::make_shared<UIView>(new PressWidget(log));
        view->widget()->resize(200, 100);
        first = std::make_shared<ActingInteraction>("first", log);
        second = std::make_shared<ActingInteraction>("second", log);
        // Each knows the other, so either one can be given the act that removes its neighbour. The
        // order of the two additions below is the order the expected logs rely on.
        first->other = second.get();
        second->other = first.get();
        view->addInteraction(first);
        view->addInteraction(second);
        view->widget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->widget()));
    }

    void TearDown() override
    {
        view.reset();
        GuiTest::TearDown();
    }

    // Clears the log first, so the result covers this press alone. The release completes the click
    // and leaves no button held down for the next one.
    Log press(QWidget* widget, const QPoint& at)
    {
        log.clear();
        QTest::mousePress(widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
        return log;
    }

    // Declared before the view and the interactions, and so destroyed after them, since they and
    // the widget write to it by reference.
    Log log;
    std::shared_ptr<UIView> view;
    std::shared_ptr<ActingInteraction> first;
    std::shared_ptr<ActingInteraction> second;
};

TEST_P(InteractionEventTest, PressesReachTheInteractionsInOrderUntilOneConsumesThem)
{
    const InteractionCase& row = GetParam();
    first->act = row.first;
    second->act = row.second;

    EXPECT_EQ(press(view->widget(), QPoint(30, 40)), row.firstPress);
    EXPECT_EQ(press(view->widget(), QPoint(30, 40)), row.secondPress);
    // Guards the two front() calls below, which are undefined on an empty vector.
    ASSERT_FALSE(first->positions.empty());
    EXPECT_EQ(first->positions.front(), QPoint(30, 40));
    EXPECT_EQ(first->receivers.front(), view->widget());
}

// An interaction that removes itself does not cut the current press short: the first press reads
// first, second, widget, and the next one second, widget. Removing the neighbour works at once, so
// second is missing even from the press during which it was removed. The names become part of the
// test names and must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Acts, InteractionEventTest,
    ::testing::Values(InteractionCase { "NoneConsumes", Act::Pass, Act::Pass,
                          { "first", "second", "widget" }, { "first", "second", "widget" } },
        InteractionCase { "FirstConsumes", Act::Consume, Act::Pass, { "first" }, { "first" } },
        InteractionCase { "SecondConsumes", Act::Pass, Act::Consume, { "first", "second" },
            { "first", "second" } },
        InteractionCase { "FirstRemovesItself", Act::RemoveItself, Act::Pass,
            { "first", "second", "widget" }, { "second", "widget" } },
        InteractionCase { "FirstRemovesTheSecond", Act::RemoveTheOther, Act::Pass,
            { "first", "widget" }, { "first", "widget" } }),
    [](const auto& info) { return std::string(info.param.name); });

using InteractionLifetimeTest = InteractionEventTest;

// The alias gives this test a suite name of its own, as one suite cannot mix TEST_F and TEST_P. It
// runs without a row, so GetParam must not be called here.
TEST_F(InteractionLifetimeTest, AnInteractionReleasingItsViewLetsTheEventFinishFirst)
{
    // Both watch without owning: the QPointer turns null when the widget is destroyed, the weak
    // pointer expires with the view.
    QPointer<QWidget> widget = view->widget();
    std::weak_ptr<UIView> watch = view;
    first->act = Act::ReleaseTheView;
    first->release = [this] { view.reset(); };

    // The view is released by the first interaction, yet the second and the widget still get the
    // press. The helper then sends a release to the same widget, so that must not be destroyed
    // during the press either.
    EXPECT_EQ(press(widget, QPoint(10, 10)), (Log { "first", "second", "widget" }));
    // Gone once the event loop gets back to deferred deletions, the widget with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(widget.isNull());
    EXPECT_EQ(first->view(), nullptr);
}

// A scrolling view: Qt delivers pointer and context-menu events to its viewport.
class ScrollingViewInteractionTest : public GuiTest {
protected:
    void SetUp() override
    {
        table = std::make_shared<UITableView>();
        interaction = std::make_shared<ActingInteraction>("table", log);
        table->addInteraction(interaction);
        table->widget()->resize(200, 200);
        table->widget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table->widget()));
    }

    void TearDown() override
    {
        table.reset();
        GuiTest::TearDown();
    }

    Log log;
    std::shared_ptr<UITableView> table;
    std::shared_ptr<ActingInteraction> interaction;
};

TEST_F(ScrollingViewInteractionTest, InteractionsSeeTheViewportsEventsInItsCoordinates)
{
    // Consumes context-menu events and lets everything else by, so the press below goes past it
    // while the menu event stops here.
    class MenuInteraction : public UIInteraction {
    public:
        bool handleEvent(QWidget* receiver, QEvent* event) override
        {
            if (event->type() != QEvent::ContextMenu)
                return false;
            receivers.push_back(receiver);
            positions.push_back(static_cast<QContextMenuEvent*>(event)->pos());
            return true;
        }
        std::vector<QWidget*> receivers;
        std::vector<QPoint> positions;
    };
    auto menu = std::make_shared<MenuInteraction>();
    table->addInteraction(menu);

    QTest::mousePress(table->viewport(), Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, QPoint(20, 30));
    // Uses another point than the press, so the two recorded positions cannot be mistaken for each
    // other.
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, QPoint(25, 35), table->viewport()->mapToGlobal(QPoint(25, 35)));
    QApplication::sendEvent(table->viewport(), &event);

    // A single entry also shows that the press is not delivered twice, once for the viewport and
    // once for the table around it.
    EXPECT_EQ(log, (Log { "table" }));
    EXPECT_EQ(interaction->receivers, (std::vector<QWidget*> { table->viewport() }));
    EXPECT_EQ(interaction->positions, (std::vector<QPoint> { QPoint(20, 30) }));
    EXPECT_EQ(menu->receivers, (std::vector<QWidget*> { table->viewport() }));
    EXPECT_EQ(menu->positions, (std::vector<QPoint> { QPoint(25, 35) }));
}

} // namespace
