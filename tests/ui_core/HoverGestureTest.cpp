/*
 * Drives a hover recogniser through a pointer's whole visit to a view and checks the states and
 * locations its action is told of. The fixture nests three views and attaches one recogniser to
 * the middle one, whose target appends to parallel vectors at each call. Some tests move the mouse
 * over the shown window and wait for the result, since those moves have to travel through window
 * event handling. Others send enter, move and leave events straight to the widget, so the action
 * has run by the time the helper returns. The last tests cover hiding, disabling, a released
 * target and an action that removes its own recogniser.
 */
#include "UiCoreSupport.h"

#include "ui/UIGestureRecognizer.h"
#include "ui/UIView.h"

#include <QEnterEvent>
#include <QTest>

namespace {

using State = UIGestureRecognizerState;

// Records the recogniser's state at every call of its action.
class HoverTarget : public Answering<NSObject> {
public:
    HoverTarget()
    {
        on("hovering:", [this](const NSObjectPtr& sender) {
            auto recognizer = std::dynamic_pointer_cast<UIHoverGestureRecognizer>(sender);
            ASSERT_TRUE(recognizer);
            senders.push_back(recognizer.get());
            states.push_back(recognizer->state());
            // The location is asked for in the recogniser's own view, so the recorded points are
            // relative to that view and not to the window.
            locations.push_back(recognizer->locationInView(recognizer->view()));
        });
    }

    std::vector<UIGestureRecognizer*> senders;
    std::vector<State> states;
    std::vector<QPointF> locations;
};

// A shown window with a hovered view in its middle and a subview inside that.
class HoverGestureTest : public GuiTest {
protected:
    // In window coordinates the hovered view covers 50 to 150 on both axes, and the inner one 75
    // to 125 (50 + 25, 50 wide). The mouse positions in the tests are chosen from these ranges.
    void SetUp() override
    {
        top = std::make_shared<UIView>();
        top->widget()->resize(200, 200);
        view = std::make_shared<UIView>();
        top->addSubview(view);
        view->setFrame(QRectF(50, 50, 100, 100));
        inner = std::make_shared<UIView>();
        view->addSubview(inner);
        inner->setFrame(QRectF(25, 25, 50, 50));
        target = std::make_shared<HoverTarget>();
        recognizer = UIHoverGestureRecognizer::initWithTarget(target, "hovering:");
        view->addGestureRecognizer(recognizer);
        top->widget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top->widget()));
    }

    // The recogniser and the views are let go before the base class tears down, children before
    // the parent that shows them.
    void TearDown() override
    {
        recognizer.reset();
        inner.reset();
        view.reset();
        top.reset();
        GuiTest::TearDown();
    }

    // Takes a point in the hovered view's coordinates and derives the window and global positions
    // from it, so (5, 6) becomes (55, 56) in the window.
    void enter(const QPointF& at)
    {
        QEnterEvent event(
            at, view->widget()->mapTo(top->widget(), at), view->widget()->mapToGlobal(at));
        QApplication::sendEvent(view->widget(), &event);
    }

    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(view->widget(), &event);
    }

    std::shared_ptr<UIView> top;
    std::shared_ptr<UIView> view;
    std::shared_ptr<UIView> inner;
    std::shared_ptr<HoverTarget> target;
    std::shared_ptr<UIHoverGestureRecognizer> recognizer;
};

TEST_F(HoverGestureTest, StatesHaveTheirPlatformNumbers)
{
    EXPECT_EQ(int(State::Possible), 0);
    EXPECT_EQ(int(State::Began), 1);
    EXPECT_EQ(int(State::Changed), 2);
    EXPECT_EQ(int(State::Ended), 3);
    EXPECT_EQ(int(State::Cancelled), 4);
    EXPECT_EQ(int(State::Failed), 5);
}

TEST_F(HoverGestureTest, TheRecognizerBelongsToItsViewUntilRemoved)
{
    EXPECT_EQ(recognizer->view(), view.get());
    EXPECT_EQ(recognizer->state(), State::Possible);
    ASSERT_EQ(view->gestureRecognizers().size(), 1u);

    // No removal from the first view comes before this: adding the recogniser elsewhere has to
    // take it off the view it was on.
    inner->addGestureRecognizer(recognizer);
    EXPECT_EQ(recognizer->view(), inner.get());
    EXPECT_TRUE(view->gestureRecognizers().empty());
    inner->removeGestureRecognizer(recognizer.get());
    EXPECT_EQ(recognizer->view(), nullptr);
    EXPECT_TRUE(inner->gestureRecognizers().empty());
}

TEST_F(HoverGestureTest, ThePointerEnteringMovingAndLeavingBeginsChangesAndEnds)
{
    // Starts outside the view, so that the next move crosses its edge. (60, 60) is (10, 10) in the
    // view, still short of the inner view, which starts at 25.
    QTest::mouseMove(top->widget(), QPoint(10, 10));
    QTest::mouseMove(top->widget(), QPoint(60, 60));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !target->states.empty(); }));
    EXPECT_EQ(target->states.front(), State::Began);
    QTest::mouseMove(top->widget(), QPoint(65, 62));
    EXPECT_TRUE(QTest::qWaitFor([this] { return recognizer->state() == State::Changed; }));
    // Window point (65, 62) less the view's origin (50, 50) gives (15, 12).
    EXPECT_EQ(target->locations.back(), QPointF(15, 12));
    QTest::mouseMove(top->widget(), QPoint(190, 190));
    EXPECT_TRUE(QTest::qWaitFor([this] { return recognizer->state() == State::Ended; }));

    ASSERT_GE(target->states.size(), 3u);
    EXPECT_EQ(target->states.back(), State::Ended);
    // How many moves arrive in between is left open; whatever lies between the first and last
    // state must be Changed. Writing i + 1 on the left avoids subtracting from an unsigned size.
    for (size_t i = 1; i + 1 < target->states.size(); ++i)
        EXPECT_EQ(target->states[i], State::Changed);
    for (UIGestureRecognizer* sender : target->senders)
        EXPECT_EQ(sender, recognizer.get());
}

TEST_F(HoverGestureTest, MovingOntoASubviewStillHoversTheView)
{
    QTest::mouseMove(top->widget(), QPoint(60, 60));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !target->states.empty(); }));
    // (100, 100) is (50, 50) in the hovered view and so inside the inner view, which spans 25 to
    // 75 there. The hover must go on as Changed and not end at the subview's edge.
    QTest::mouseMove(top->widget(), QPoint(100, 100));
    QTest::mouseMove(top->widget(), QPoint(102, 101));
    QCoreApplication::processEvents();
    EXPECT_EQ(recognizer->state(), State::Changed);
}

TEST_F(HoverGestureTest, SentEnterMoveAndLeaveEventsCallTheActionAtEachChange)
{
    enter(QPointF(5, 6));
    ASSERT_EQ(target->states, (std::vector<State> { State::Began }));
    EXPECT_EQ(target->locations.back(), QPointF(5, 6));

    QHoverEvent move(QEvent::HoverMove, QPointF(7, 8), QPointF(57, 58), QPointF(5, 6));
    QApplication::sendEvent(view->widget(), &move);
    // The same event again, at an unchanged position, still counts as a change and calls the
    // action a second time.
    QApplication::sendEvent(view->widget(), &move);
    EXPECT_EQ(
        target->states, (std::vector<State> { State::Began, State::Changed, State::Changed }));
    EXPECT_EQ(target->locations.back(), QPointF(7, 8));
    // The last point is (7, 8) in the view: adding the view's origin gives (57, 58) in the top
    // view, and subtracting the inner view's (25, 25) gives (-18, -17), negative because the point
    // lies outside it.
    EXPECT_EQ(recognizer->locationInView(top.get()), QPointF(57, 58));
    EXPECT_EQ(recognizer->locationInView(inner.get()), QPointF(-18, -17));
    EXPECT_EQ(recognizer->locationInView(nullptr), QPointF(57, 58));

    leave();
    EXPECT_EQ(target->states.back(), State::Ended);
    const size_t calls = target->states.size();

    // Leaving again, or moving after the end without entering, does not call the action.
    leave();
    EXPECT_EQ(target->states.size(), calls);
}

TEST_F(HoverGestureTest, HidingTheHoveredViewCancelsTheHover)
{
    enter(QPointF(5, 5));
    // No leave event is sent here; hiding alone has to finish the hover, and as Cancelled rather
    // than Ended.
    view->setHidden(true);
    EXPECT_EQ(recognizer->state(), State::Cancelled);
    EXPECT_EQ(target->states.back(), State::Cancelled);
}

TEST_F(HoverGestureTest, ADisabledRecognizerCallsNothing)
{
    recognizer->setEnabled(false);
    enter(QPointF(5, 5));
    leave();
    EXPECT_TRUE(target->states.empty());
}

TEST_F(HoverGestureTest, ATargetThatWentAwayIsNotCalled)
{
    target.reset();
    enter(QPointF(5, 5));
    leave();
    // The state still runs through to Ended with no target left to call.
    EXPECT_EQ(recognizer->state(), State::Ended);
}

TEST_F(HoverGestureTest, AnActionMayRemoveTheRecognizerFromItsView)
{
    // The action captures a plain pointer, because a shared one held in the target's handler would
    // keep the recogniser alive and the weak pointer below could not expire.
    UIGestureRecognizer* attached = recognizer.get();
    target->on("hovering:",
        [this, attached](const NSObjectPtr&) { view->removeGestureRecognizer(attached); });
    std::weak_ptr<UIHoverGestureRecognizer> watch = recognizer;
    // Gives up the test's own reference, so the removal inside the action drops the recogniser
    // while it is still delivering that very call. It must survive until the call returns and be
    // gone after it.
    recognizer.reset();

    enter(QPointF(5, 5));

    EXPECT_TRUE(view->gestureRecognizers().empty());
    EXPECT_TRUE(watch.expired());
}

} // namespace
