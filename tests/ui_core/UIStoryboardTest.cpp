/*
 * Checks how a storyboard builds controllers from registered scene factories and how a segue
 * brings one of them up. Before each test the fixture registers a storyboard under the name "Test"
 * and takes the source controller from it, so that the source can find its way back to the scenes.
 * Performing a segue finds it by identifier, makes the destination either directly or through a
 * creation action, and shows it in the way its kind asks for. The source overrides the call for
 * the detail kind and records controller and sender, so these tests need no window.
 */
#include "UiCoreSupport.h"

#include "ui/UIStoryboard.h"
#include "ui/UIView.h"
#include "ui/UIViewController.h"

namespace {

class Scene : public UIViewController {
public:
    explicit Scene(QString sceneName)
        : name(std::move(sceneName))
    { }
    QString name;
};

// A source controller that records what its segues show instead of showing it.
class Source : public Scene {
public:
    using Scene::Scene;
    void showDetailViewController(
        const UIViewControllerPtr& controller, const NSObjectPtr& sender) override
    {
        shown.push_back(controller);
        senders.push_back(sender);
    }
    std::vector<UIViewControllerPtr> shown;
    std::vector<NSObjectPtr> senders;
};

UIStoryboard::SceneFactory makes(const QString& name)
{
    // The name is captured by value because the factory is called long after makes() has returned.
    // Each call builds a new Scene, which is why two lookups of one identifier give different
    // controllers.
    return [name](UIStoryboard&) { return std::make_shared<Scene>(name); };
}

class StoryboardTest : public GuiTest {
protected:
    void SetUp() override
    {
        UIStoryboard::Definition definition;
        definition.initialScene = QStringLiteral("Root");
        definition.scenes.insert(QStringLiteral("Root"), makes(QStringLiteral("Root")));
        definition.scenes.insert(QStringLiteral("Detail"), makes(QStringLiteral("Detail")));
        definition.scenes.insert(QStringLiteral("Source"),
            [](UIStoryboard&) { return std::make_shared<Source>(QStringLiteral("Source")); });
        // Registering under a name already in use replaces the scenes, so a test starts with these
        // three even after another test has swapped them.
        UIStoryboard::registerStoryboard(QStringLiteral("Test"), std::move(definition));
        storyboard = UIStoryboard::storyboardWithName(QStringLiteral("Test"));
        ASSERT_TRUE(storyboard);
        // A lookup that gives nothing or another type becomes null here, and the assertion below
        // then keeps the test body from running.
        source = std::dynamic_pointer_cast<Source>(
            storyboard->instantiateViewControllerWithIdentifier(QStringLiteral("Source")));
        ASSERT_TRUE(source);
    }

    // Passing {} as the action leaves the function empty, which selects the path where the segue
    // makes the scene without help.
    void addSegue(UIStoryboardSegueTemplate::CreationAction action,
        UIStoryboardSegueKind kind = UIStoryboardSegueKind::ShowDetail)
    {
        auto segue = std::make_shared<UIStoryboardSegueTemplate>();
        segue->identifier = QStringLiteral("ShowDetailSegue");
        segue->destinationScene = QStringLiteral("Detail");
        segue->kind = kind;
        segue->creationAction = std::move(action);
        source->addSegueTemplate(segue);
    }

    // Gives an empty string for null or for a controller that is not a Scene, so a wrong result
    // fails the comparison instead of crashing.
    static QString nameOf(const UIViewControllerPtr& controller)
    {
        auto scene = std::dynamic_pointer_cast<Scene>(controller);
        return scene ? scene->name : QString();
    }

    std::shared_ptr<UIStoryboard> storyboard;
    std::shared_ptr<Source> source;
};

TEST_F(StoryboardTest, IsFoundByItsRegisteredNameOnly)
{
    EXPECT_EQ(storyboard->name(), QStringLiteral("Test"));
    EXPECT_EQ(UIStoryboard::storyboardWithName(QStringLiteral("Test")), storyboard);
    EXPECT_FALSE(UIStoryboard::storyboardWithName(QStringLiteral("Unknown")));
}

TEST_F(StoryboardTest, InstantiatesScenesByIdentifierAndKnowsItsOwnStoryboard)
{
    auto detail = storyboard->instantiateViewControllerWithIdentifier(QStringLiteral("Detail"));
    EXPECT_EQ(nameOf(detail), QStringLiteral("Detail"));
    EXPECT_EQ(detail->storyboard(), storyboard.get());
    EXPECT_NE(
        storyboard->instantiateViewControllerWithIdentifier(QStringLiteral("Detail")), detail);
    EXPECT_EQ(nameOf(storyboard->instantiateInitialViewController()), QStringLiteral("Root"));
    EXPECT_FALSE(storyboard->instantiateViewControllerWithIdentifier(QStringLiteral("Nowhere")));
}

TEST_F(StoryboardTest, RegisteringAgainKeepsControllersPointingAtALiveStoryboard)
{
    // The fixture's own reference goes first, so it cannot be what keeps the storyboard alive
    // through the second registration.
    storyboard.reset();
    UIStoryboard::Definition replacement;
    replacement.scenes.insert(QStringLiteral("Detail"), makes(QStringLiteral("New detail")));
    UIStoryboard::registerStoryboard(QStringLiteral("Test"), std::move(replacement));

    ASSERT_NE(source->storyboard(), nullptr);
    auto detail
        = source->storyboard()->instantiateViewControllerWithIdentifier(QStringLiteral("Detail"));
    // The source was made before the replacement, yet it reaches the new factory: the name is "New
    // detail", not "Detail".
    EXPECT_EQ(nameOf(detail), QStringLiteral("New detail"));
}

TEST_F(StoryboardTest, ASegueWithoutCreationActionShowsTheDecodedScene)
{
    addSegue({});
    auto sender = std::make_shared<NamedResponder>("cell");

    source->performSegueWithIdentifier(QStringLiteral("ShowDetailSegue"), sender);

    ASSERT_EQ(source->shown.size(), 1u);
    EXPECT_EQ(nameOf(source->shown[0]), QStringLiteral("Detail"));
    EXPECT_EQ(source->senders[0], sender);
}

TEST_F(StoryboardTest, ACreationActionMakesTheDestinationFromTheDecoder)
{
    QString decodedScene;
    NSObjectPtr actionSender;
    QString actionIdentifier;
    UIViewController* actionSource = nullptr;
    // Capturing by reference works because the action runs inside performSegueWithIdentifier(),
    // while these locals still exist.
    addSegue([&](UIViewController& from, NSCoder& coder, const NSObjectPtr& sender,
                 const NSString& identifier) {
        actionSource = &from;
        decodedScene = coder.sceneIdentifier();
        actionSender = sender;
        actionIdentifier = identifier;
        auto destination = coder.decodeViewController();
        // The cast relies on the "Detail" factory making a Scene. The new name shows that the
        // controller returned here is the one shown, as an untouched one would still be called
        // "Detail".
        std::static_pointer_cast<Scene>(destination)->name = QStringLiteral("Made by the action");
        return destination;
    });
    auto sender = std::make_shared<NamedResponder>("cell");

    source->performSegueWithIdentifier(QStringLiteral("ShowDetailSegue"), sender);

    EXPECT_EQ(actionSource, source.get());
    EXPECT_EQ(decodedScene, QStringLiteral("Detail"));
    EXPECT_EQ(actionSender, sender);
    EXPECT_EQ(actionIdentifier, QStringLiteral("ShowDetailSegue"));
    ASSERT_EQ(source->shown.size(), 1u);
    EXPECT_EQ(nameOf(source->shown[0]), QStringLiteral("Made by the action"));
}

TEST_F(StoryboardTest, ACreationActionThatMakesNothingCancelsTheSegue)
{
    int calls = 0;
    addSegue([&calls](UIViewController&, NSCoder&, const NSObjectPtr&, const NSString&) {
        ++calls;
        return UIViewControllerPtr();
    });

    source->performSegueWithIdentifier(QStringLiteral("ShowDetailSegue"), nullptr);

    // Tells a cancelled segue from one that never ran, since both leave the list of shown
    // controllers empty.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(source->shown.empty());
}

TEST_F(StoryboardTest, AnUnknownSegueDoesNothing)
{
    addSegue({});
    source->performSegueWithIdentifier(QStringLiteral("NoSuchSegue"), nullptr);
    EXPECT_TRUE(source->shown.empty());
}

TEST_F(StoryboardTest, APresentingSegueShowsTheDestinationModally)
{
    addSegue({}, UIStoryboardSegueKind::Present);
    source->performSegueWithIdentifier(QStringLiteral("ShowDetailSegue"), nullptr);

    // This kind does not pass through the recording override, so the result is read from the
    // presentation itself.
    EXPECT_EQ(nameOf(source->presentedViewController()), QStringLiteral("Detail"));
    source->dismissViewControllerAnimated(false);
}

} // namespace
