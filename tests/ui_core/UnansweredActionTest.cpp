/*
 * Sends actions that nobody handles through real widgets, a clicked bar button or a hover, and
 * checks that each leaves exactly one warning with the expected words. Each table row carries a
 * closure that builds its own objects, triggers the action and lets the objects go, while the test
 * body holds the log and counts afterwards. A last test sends an action that is handled and
 * expects no warning about it.
 */
#include "UiCoreSupport.h"
#include "support/WarningLog.h"

#include "ui/UIBarButtonItem.h"
#include "ui/UIGestureRecognizer.h"
#include "ui/UINavigationController.h"
#include "ui/UIView.h"
#include "ui/UIViewController.h"

#include <QEnterEvent>
#include <QTest>
#include <QToolButton>

namespace {

class Top : public Answering<UIViewController> { };

// Shows a navigation controller whose top controller has the item as its right button, and
// clicks the button.
void clickBarButton(const std::shared_ptr<UIBarButtonItem>& item)
{
    auto top = std::make_shared<Top>();
    auto navigation = std::make_shared<UINavigationController>(top);
    top->navigationItem().setRightBarButtonItem(item);
    navigation->view()->widget()->resize(500, 300);
    navigation->view()->widget()->show();
    // A failed ASSERT returns from this function only; the test body still goes on to count
    // warnings.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(navigation->view()->widget()));
    auto* button = navigation->navigationBar()->findChild<QToolButton*>(
        QStringLiteral("rightBarButtonItem"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

struct UnansweredCase {
    // Ends up as the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // Sends the action through real widgets; the words the warning must contain.
    std::function<void()> send;
    QStringList words;
};

void PrintTo(const UnansweredCase& row, std::ostream* out)
{
    *out << row.name;
}

class UnansweredAction : public GuiTest, public ::testing::WithParamInterface<UnansweredCase> { };

TEST_P(UnansweredAction, IsReportedOnStandardError)
{
    WarningLog log;

    GetParam().send();
    // No event loop runs here, so deletions queued by deleteLater need this push to happen before
    // the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // One, not at least one: an action reported twice fails just as a silent one does.
    EXPECT_EQ(WarningLog::mentioning(GetParam().words).size(), 1)
        << WarningLog::warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Senders, UnansweredAction,
    ::testing::Values(UnansweredCase { "barButtonAlongTheChain",
                          [] {
                              clickBarButton(UIBarButtonItem::initWithTitle(
                                  QStringLiteral("Send"), nullptr, "sendNote:"));
                          },
                          { "no responder", "sendNote:" } },
        UnansweredCase { "barButtonToADeafTarget",
            [] {
                // Has no selector registered; this local pointer keeps it alive until the click is
                // over.
                auto deaf = std::make_shared<NamedResponder>(QStringLiteral("deaf"));
                clickBarButton(
                    UIBarButtonItem::initWithTitle(QStringLiteral("Send"), deaf, "sendNote:"));
            },
            { "does not respond", "sendNote:" } },
        UnansweredCase { "hoverToADeafTarget",
            [] {
                auto view = std::make_shared<UIView>();
                view->widget()->resize(100, 100);
                auto deaf = std::make_shared<NamedResponder>(QStringLiteral("deaf"));
                view->addGestureRecognizer(
                    UIHoverGestureRecognizer::initWithTarget(deaf, "hoverNote:"));
                view->widget()->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(view->widget()));
                const QPointF at(50, 50);
                // The view is its own window, so local and window positions are both (50, 50);
                // only the global one needs mapping.
                QEnterEvent event(at, at, view->widget()->mapToGlobal(at));
                QApplication::sendEvent(view->widget(), &event);
            },
            { "does not respond", "hoverNote:" } }),
    [](const auto& info) { return std::string(info.param.name); });

class AnsweredAction : public GuiTest { };

TEST_F(AnsweredAction, IsNotReported)
{
    WarningLog log;
    auto top = std::make_shared<Top>();
    int sent = 0;
    top->on("sendNote:", [&sent](const NSObjectPtr&) { ++sent; });
    top->loadViewIfNeeded();

    // Sent from the view though the handler sits on its controller, so the action has to travel up
    // to be answered.
    EXPECT_TRUE(top->view()->sendAction("sendNote:", nullptr));

    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(WarningLog::mentioning({ "sendNote:" }).isEmpty());
}

} // namespace
