/*
 * Builds one fixed tree, a window in a scene with a container controller, a child controller and
 * two nested views, and checks how actions and first responder status move through it. The fixture
 * lists the links as name and pointer pairs in chain order. The chain tests walk nextResponder()
 * against that list, or let chosen links answer "act:" and read the log to see who was reached.
 * The remaining tests cover who may become first responder, how the previous one gives way and
 * what the window reports when it is gone.
 */
#include "UiCoreSupport.h"

#include "ui/UIApplication.h"
#include "ui/UIScene.h"
#include "ui/UIView.h"
#include "ui/UIViewController.h"
#include "ui/UIWindow.h"

#include <QLineEdit>
#include <QTest>

#include <map>
#include <vector>

namespace {

// A view over a QLineEdit, a widget that accepts keyboard focus, so that a test can see the Qt
// focus follow the first responder.
class FocusableView : public Answering<UIView> {
public:
    FocusableView()
        : Answering<UIView>(new QLineEdit)
    { }
    bool canBecomeFirstResponder() const override { return true; }
    bool resignFirstResponder() override
    {
        // Counted before the refusal is looked at, so a refused request counts as well.
        ++resigned;
        return refuseToResign ? false : UIView::resignFirstResponder();
    }
    int resigned = 0;
    bool refuseToResign = false;
};

// The controllers' own views must answer through Answering<UIView> too.
class AnsweringController : public Answering<UIViewController> {
public:
    void loadView() override { setView(std::make_shared<Answering<UIView>>()); }
};

// A window with a container controller, a child controller inside it and two plain views
// inside the child's view; every link of the chain can answer selectors.
class ResponderChainTest : public GuiTest {
protected:
    void SetUp() override
    {
        window = std::make_shared<Answering<UIWindow>>();
        scene = std::make_shared<Answering<UIScene>>();
        delegate = std::make_shared<NamedResponder>("delegate");
        // The scene goes in as a plain pointer; the fixture's own member keeps it for the length
        // of the test.
        window->setScene(scene.get());
        UIApplication::sharedApplication()->setDelegate(delegate);

        root = std::make_shared<AnsweringController>();
        child = std::make_shared<Answering<UIViewController>>();
        root->addChildViewController(child);
        root->view()->addSubview(child->viewPtr());
        middle = std::make_shared<Answering<UIView>>();
        leaf = std::make_shared<FocusableView>();
        child->view()->addSubview(middle);
        middle->addSubview(leaf);
        window->setRootViewController(root);

        // Nearest first, because the chain test compares the walk with this order. A controller
        // comes right after its own view and before the superview of that view: child view, child,
        // root view, root.
        links = { { "leaf", leaf.get() }, { "middle", middle.get() },
            { "child view", child->view() }, { "child", child.get() },
            { "root view", root->view() }, { "root", root.get() }, { "window", window.get() },
            { "scene", scene.get() }, { "application", UIApplication::sharedApplication().get() },
            { "delegate", delegate.get() } };
    }

    void TearDown() override
    {
        // The application object is shared by all tests in the process, so the delegate has to be
        // taken off it here. The pointers in links must not be followed after the resets below.
        UIApplication::sharedApplication()->setDelegate(nullptr);
        window.reset();
        root.reset();
        child.reset();
        middle.reset();
        leaf.reset();
        GuiTest::TearDown();
    }

    // Makes the named link answer "act:" by logging its name.
    void answer(const std::string& name)
    {
        // The name is captured by value because the handler runs after this call has returned. The
        // cast for "root view" below holds only because AnsweringController::loadView() makes that
        // view an Answering<UIView>; the child controller has no such override, so "child view"
        // has no branch.
        const auto log = [this, name](const NSObjectPtr& sender) {
            calls.push_back(name);
            senders.push_back(sender);
        };
        if (name == "delegate")
            delegate->on("act:", log);
        else if (name == "scene")
            scene->on("act:", log);
        else if (name == "window")
            window->on("act:", log);
        else if (name == "root")
            root->on("act:", log);
        else if (name == "root view")
            static_cast<Answering<UIView>*>(root->view())->on("act:", log);
        else if (name == "child")
            child->on("act:", log);
        else if (name == "middle")
            middle->on("act:", log);
        else if (name == "leaf")
            leaf->on("act:", log);
        else
            FAIL() << "no such link " << name;
    }

    std::shared_ptr<Answering<UIWindow>> window;
    std::shared_ptr<Answering<UIScene>> scene;
    std::shared_ptr<NamedResponder> delegate;
    std::shared_ptr<AnsweringController> root;
    std::shared_ptr<Answering<UIViewController>> child;
    std::shared_ptr<Answering<UIView>> middle;
    std::shared_ptr<FocusableView> leaf;
    // Plain pointers, owned elsewhere. The names are the keys that the rows of Registration use.
    std::vector<std::pair<std::string, UIResponder*>> links;
    // A handler installed by answer() appends to both calls and senders, so equal indexes belong
    // to the same delivery.
    std::vector<std::string> calls;
    std::vector<NSObjectPtr> senders;
};

TEST_F(ResponderChainTest, RunsFromViewThroughControllersWindowSceneApplicationToDelegate)
{
    std::vector<std::string> walked;
    for (UIResponder* responder = leaf.get(); responder; responder = responder->nextResponder()) {
        const auto found = std::find_if(links.begin(), links.end(),
            [responder](const auto& link) { return link.second == responder; });
        // A responder missing from the list is kept as "unknown", so that a failure shows where in
        // the chain it sits.
        walked.push_back(found == links.end() ? "unknown" : found->first);
        // Ten links are expected; without this limit a cycle would keep the walk going forever.
        ASSERT_LT(walked.size(), 20u) << "the chain loops";
    }
    std::vector<std::string> expected;
    for (const auto& link : links)
        expected.push_back(link.first);
    EXPECT_EQ(walked, expected);
}

// The links that answer "act:" and the one that must get it. With child, root and window
// answering, an action sent from the leaf has to stop at child.
struct Registration {
    std::vector<std::string> answering;
    std::string reached;
};

// Lets GoogleTest print a row by its expected link instead of dumping its bytes.
void PrintTo(const Registration& row, std::ostream* out)
{
    *out << row.reached;
}

class ActionTarget : public ResponderChainTest,
                     public ::testing::WithParamInterface<Registration> { };

TEST_P(ActionTarget, IsTheNearestResponderThatRegisteredTheSelector)
{
    for (const auto& name : GetParam().answering)
        answer(name);
    auto sender = std::make_shared<NamedResponder>("sender");

    // The lookup comes first and only names a target; the handlers run in sendAction() below.
    UIResponder* target = leaf->targetForAction("act:", sender);
    const auto expected = std::find_if(links.begin(), links.end(),
        [](const auto& link) { return link.first == GetParam().reached; });
    // Stops the test on a misspelt row before the end iterator is dereferenced.
    ASSERT_NE(expected, links.end());
    EXPECT_EQ(target, expected->second);

    EXPECT_TRUE(leaf->sendAction("act:", sender));
    // Comparing the whole log also proves that the farther links in the row were not called and
    // that the nearest one ran once.
    EXPECT_EQ(calls, std::vector<std::string> { GetParam().reached });
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], sender);
}

INSTANTIATE_TEST_SUITE_P(Chain, ActionTarget,
    ::testing::Values(Registration { { "leaf", "delegate" }, "leaf" },
        Registration { { "middle", "root" }, "middle" },
        Registration { { "child", "root", "window" }, "child" },
        Registration { { "root view", "root" }, "root view" },
        Registration { { "root", "window", "delegate" }, "root" },
        Registration { { "window", "scene" }, "window" },
        Registration { { "scene", "delegate" }, "scene" },
        Registration { { "delegate" }, "delegate" }),
    [](const ::testing::TestParamInfo<Registration>& info) {
        // GoogleTest allows only letters, digits and underscores here, so "root view" becomes
        // "rootview". The names must also be unique, which they are while each row reaches a
        // different link.
        std::string name = info.param.reached;
        std::erase(name, ' ');
        return name;
    });

TEST_F(ResponderChainTest, AnActionNobodyRegisteredReachesNothing)
{
    // One link does answer a selector, so the result below depends on the selector and not on an
    // empty chain.
    answer("root");
    EXPECT_EQ(leaf->targetForAction("other:", nullptr), nullptr);
    EXPECT_FALSE(leaf->sendAction("other:", nullptr));
    EXPECT_TRUE(calls.empty());
}

TEST_F(ResponderChainTest, AResponderThatCannotPerformIsPassedOver)
{
    class Refusing : public Answering<UIView> {
    public:
        bool canPerformAction(const SEL&, const NSObjectPtr&) const override { return false; }
    };
    auto refusing = std::make_shared<Refusing>();
    // The handler is registered although canPerformAction() says no. The action must therefore go
    // past this view and past the leaf, which answers nothing, up to middle.
    refusing->on("act:", [this](const NSObjectPtr&) { calls.push_back("refusing"); });
    leaf->addSubview(refusing);
    answer("middle");

    EXPECT_TRUE(refusing->sendAction("act:", nullptr));
    EXPECT_EQ(calls, std::vector<std::string> { "middle" });
}

TEST_F(ResponderChainTest, FirstResponderNeedsWillingnessAndAWindow)
{
    // Willing, but in no window. The middle view below is the opposite case, in the window but not
    // willing, and the leaf meets both conditions.
    auto loose = std::make_shared<FocusableView>();
    EXPECT_FALSE(loose->becomeFirstResponder());
    EXPECT_FALSE(loose->isFirstResponder());

    EXPECT_FALSE(middle->canBecomeFirstResponder());
    EXPECT_FALSE(middle->becomeFirstResponder());
    EXPECT_EQ(window->firstResponder(), nullptr);

    EXPECT_TRUE(leaf->becomeFirstResponder());
    EXPECT_TRUE(leaf->isFirstResponder());
    EXPECT_EQ(window->firstResponder(), leaf.get());
    EXPECT_TRUE(leaf->resignFirstResponder());
    EXPECT_FALSE(leaf->isFirstResponder());
    EXPECT_EQ(window->firstResponder(), nullptr);
}

TEST_F(ResponderChainTest, ActionsFromTheFirstResponderTravelItsChain)
{
    window->makeKeyAndVisible();
    answer("child");
    answer("delegate");
    ASSERT_TRUE(leaf->becomeFirstResponder());

    UIResponder* first = window->firstResponder();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->sendAction("act:", nullptr));
    // The delegate answers too, but child is nearer to the leaf.
    EXPECT_EQ(calls, std::vector<std::string> { "child" });
    // The first responder also holds the keyboard focus of its window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->widget()));
    // A widget has focus only while its window is active, hence the wait before this check.
    EXPECT_TRUE(leaf->widget()->hasFocus());
    window->close();
}

TEST_F(ResponderChainTest, BecomingFirstResponderAsksThePreviousOneToResign)
{
    auto other = std::make_shared<FocusableView>();
    middle->addSubview(other);
    ASSERT_TRUE(leaf->becomeFirstResponder());

    leaf->refuseToResign = true;
    // The new view must fail as a whole when the old one refuses, leaving the leaf in place.
    EXPECT_FALSE(other->becomeFirstResponder());
    EXPECT_TRUE(leaf->isFirstResponder());

    leaf->refuseToResign = false;
    EXPECT_TRUE(other->becomeFirstResponder());
    // One request was refused and one granted, and resignFirstResponder() counts both.
    EXPECT_EQ(leaf->resigned, 2);
    EXPECT_FALSE(leaf->isFirstResponder());
    EXPECT_TRUE(other->isFirstResponder());
}

TEST_F(ResponderChainTest, AControllerBecomesFirstResponderInItsViewsWindow)
{
    class Willing : public UIViewController {
    public:
        bool canBecomeFirstResponder() const override { return true; }
    };
    auto willing = std::make_shared<Willing>();
    // Its view is not in any window yet, so being willing is not enough.
    EXPECT_FALSE(willing->becomeFirstResponder());
    root->addChildViewController(willing);
    root->view()->addSubview(willing->viewPtr());

    EXPECT_TRUE(willing->becomeFirstResponder());
    // The window reports the controller itself, not its view.
    EXPECT_EQ(window->firstResponder(), willing.get());
}

TEST_F(ResponderChainTest, AFirstResponderThatDiedIsNotReturned)
{
    auto doomed = std::make_shared<FocusableView>();
    middle->addSubview(doomed);
    ASSERT_TRUE(doomed->becomeFirstResponder());
    ASSERT_EQ(window->firstResponder(), doomed.get());

    // The view leaves the tree and then loses the test's own reference, so a window that kept a
    // bare pointer would still return an address here.
    doomed->removeFromSuperview();
    doomed.reset();

    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_FALSE(leaf->isFirstResponder());
}

} // namespace
