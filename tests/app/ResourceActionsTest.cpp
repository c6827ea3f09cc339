/*
 * Checks that the actions a window sends find something to answer them. SetUp opens a window on
 * two entries, and the collect functions walk its menus, bar items, gesture recognizers, add
 * buttons and toolbar, appending sender, action and answer to one shared vector. The answers are
 * worked out during that walk, so they describe the window as it stood then, and the tests only
 * read them. One test looks up each row of the action table in the vector; the other goes through
 * the vector itself, which also covers actions the table lacks.
 */
#include "AppTestSupport.h"

#include "app/AppDelegate.h"
#include "resources/AppActions.h"

#include "mac/NSToolbar.h"
#include "mac/NSToolbarItem.h"

#include "ui/UIBarButtonItem.h"
#include "ui/UICommand.h"
#include "ui/UIGestureRecognizer.h"
#include "ui/UIMenu.h"
#include "ui/UIMenuSystem.h"
#include "ui/UINavigationController.h"
#include "ui/UIStandardActions.h"
#include "ui/UITitlebar.h"
#include "ui/UITextView.h"
#include "ui/UIView.h"

#include <QToolButton>

#include <iostream>
#include <set>
#include <vector>

namespace {

// One action that something in a window sends, and whether anything answers it there.
struct SentAction {
    std::string sender;
    SEL action;
    bool answered;
};

// A target answers by itself; without one, the action travels the chain from `from`.
bool answers(const NSObjectPtr& target, UIResponder* from, const SEL& action)
{
    // A responder is asked whether it can perform the action, which may depend on its current
    // state; any other object is asked merely whether it has the selector. With neither a target
    // nor a `from`, the action counts as unanswered.
    if (target) {
        if (auto* responder = dynamic_cast<UIResponder*>(target.get()))
            return responder->canPerformAction(action, nullptr);
        return target->respondsToSelector(action);
    }
    return from && from->targetForAction(action, nullptr);
}

// Cut, copy and the like are asked of the chain from a text, the only place they act.
void collectCommands(
    const UIMenu& menu, UIResponder* chainStart, UIResponder* text, std::vector<SentAction>& sent)
{
    for (const auto& element : menu.children()) {
        // Submenus are followed to any depth. An element that is neither a menu nor a command adds
        // nothing.
        if (auto submenu = std::dynamic_pointer_cast<UIMenu>(element)) {
            collectCommands(*submenu, chainStart, text, sent);
        } else if (auto command = std::dynamic_pointer_cast<UICommand>(element)) {
            UIResponder* from
                = UIStandardAction::isTextEditingAction(command->action()) ? text : chainStart;
            // The null target sends each command along the chain, starting from the text or the
            // window's chain start as chosen above.
            sent.push_back({ "menu command " + command->title().toStdString(), command->action(),
                answers(nullptr, from, command->action()) });
        }
    }
}

void collectBarItems(const UIViewControllerPtr& controller, std::vector<SentAction>& sent)
{
    // Ends the walk on a null controller, so callers can pass a root or child without testing it.
    if (!controller)
        return;
    if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(controller)) {
        // A bar item sends from the bar's top controller.
        if (auto top = navigation->topViewController()) {
            const std::pair<const char*, std::shared_ptr<UIBarButtonItem>> items[] {
                { "left", top->navigationItem().leftBarButtonItem() },
                { "right", top->navigationItem().rightBarButtonItem() },
            };
            for (const auto& [side, item] : items) {
                // An item without an action has nothing to send and is left out, rather than
                // recorded as unanswered.
                if (item && !item->action().empty())
                    sent.push_back(
                        { std::string(side) + " bar item of " + top->description().toStdString(),
                            item->action(), answers(item->target(), top.get(), item->action()) });
            }
        }
        // The children are searched for further navigation and split controllers. A plain
        // controller adds nothing when reached this way, so the top controller's items are not
        // recorded twice.
        for (const auto& child : navigation->viewControllers())
            collectBarItems(child, sent);
    } else if (auto split = std::dynamic_pointer_cast<UISplitViewController>(controller)) {
        for (const auto& child : split->viewControllers())
            collectBarItems(child, sent);
    }
}

void collectRecognizers(UIView& view, std::vector<SentAction>& sent)
{
    // No chain start is passed, so a recognizer without a target is recorded as unanswered.
    for (const auto& recognizer : view.gestureRecognizers())
        sent.push_back({ "gesture recognizer of " + view.description().toStdString(),
            recognizer->action(), answers(recognizer->target(), nullptr, recognizer->action()) });
    for (const auto& subview : view.subviews())
        collectRecognizers(*subview, sent);
}

// Every item the toolbar allows, as the toolbar would make it: its bar button item's action, and
// the toolbar item's own.
void collectToolbarItems(NSToolbar& toolbar, std::vector<SentAction>& sent)
{
    for (const NSString& identifier : toolbar.allowedIdentifiers()) {
        auto item = toolbar.paletteItem(identifier);
        // An allowed identifier for which the toolbar makes no item is skipped.
        if (!item)
            continue;
        const std::string sender = "toolbar item " + identifier.toStdString();
        if (const auto& barButtonItem = item->barButtonItem())
            sent.push_back({ sender, barButtonItem->action(),
                answers(barButtonItem->target(), nullptr, barButtonItem->action()) });
        // One toolbar item can add two records: its bar button item's action under the plain
        // sender name, and its own action under the name ending in "itself".
        if (!item->action().empty())
            sent.push_back({ sender + " itself", item->action(),
                answers(item->target(), nullptr, item->action()) });
    }
}

// The gallery's add button sends along the chain from its view.
void collectButtons(QMainWindow& window, std::vector<SentAction>& sent)
{
    // Buttons are found by object name at any depth in the window. The action is fixed here, not
    // read from the button, and a button that maps to no view is recorded as unanswered.
    for (auto* button : window.findChildren<QToolButton*>(QStringLiteral("addPhotoButton"))) {
        UIView* view = UIView::fromWidget(button);
        sent.push_back({ "gallery add button", AppAction::addImage,
            view && view->targetForAction(AppAction::addImage, nullptr) });
    }
}

// A window of the application as a user first sees it, with an entry in the editor; every
// action its menus, bar items, buttons and recognizers send, asked of its responder chain.
class ResourceActions : public AppWindowTest {
protected:
    void SetUp() override
    {
        // The base SetUp clears the store, so it has to run before the entries are assigned. The
        // entries and the delegate are then in place before the window opens.
        AppWindowTest::SetUp();
        application->setDelegate(std::make_shared<AppDelegate>());
        DataService::shared().entries = { entryWithText("first"), entryWithText("second") };
        scene = openWindow();
        // A fatal failure in SetUp keeps the test body from running, so the collectors and tests
        // can dereference the scene and editor freely.
        ASSERT_TRUE(scene);
        QMainWindow* window = mainWindowOf(*scene);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(editorOf(*scene));

        collectCommands(*UIMenuSystem::mainSystem().menu(),
            scene->keyWindow()->responderChainStart(), editorOf(*scene)->textView.get(), sent);
        collectBarItems(scene->keyWindow()->rootViewController(), sent);
        collectRecognizers(*scene->keyWindow(), sent);
        collectButtons(*window, sent);
        ASSERT_TRUE(scene->titlebar() && scene->titlebar()->toolbar());
        collectToolbarItems(*scene->titlebar()->toolbar(), sent);
    }

    void TearDown() override
    {
        // The fixture's own reference is dropped first; otherwise it could keep the scene and its
        // widgets alive while the base TearDown waits for them to disappear.
        scene.reset();
        application->setDelegate(nullptr);
        AppWindowTest::TearDown();
    }

    std::shared_ptr<UIWindowScene> scene;
    std::vector<SentAction> sent;
};

struct ActionCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* name;
    SEL action;
    // False for an action whose responder is still to come: it is listed, not failed.
    bool expectedResponder;
};

void PrintTo(const ActionCase& row, std::ostream* out)
{
    *out << row.name;
}

// Every row currently expects a responder, so the set of pending actions is empty and each action
// the window sends has to be answered.
const std::vector<ActionCase> actionCases {
    { "newWindow", UIStandardAction::newWindow, true },
    { "closeWindow", UIStandardAction::performClose, true },
    { "quit", UIStandardAction::terminate, true },
    { "preferences", AppAction::showPreferences, true },
    { "toggleSidebar", UIStandardAction::toggleSidebar, true },
    { "addEntry", AppAction::addEntry, true },
    { "deleteEntry", AppAction::deleteEntry, true },
    { "previousEntry", AppAction::goToPrevious, true },
    { "nextEntry", AppAction::goToNext, true },
    { "share", AppAction::share, true },
    { "addImage", AppAction::addImage, true },
    { "undo", UIStandardAction::undo, true },
    { "redo", UIStandardAction::redo, true },
    { "cut", UIStandardAction::cut, true },
    { "copy", UIStandardAction::copy, true },
    { "paste", UIStandardAction::paste, true },
    { "selectAll", UIStandardAction::selectAll, true },
    { "customizeToolbar", UIStandardAction::runToolbarCustomizationPalette, true },
    { "toolbarAddEntry", "addEntry", true },
    { "toolbarDeleteEntry", "deleteEntry", true },
    { "toolbarShareEntry", "shareEntry:", true },
};

// Each row runs with a new fixture, and so with a window and a collected list of its own.
class SentFromAWindow : public ResourceActions,
                        public ::testing::WithParamInterface<ActionCase> { };

TEST_P(SentFromAWindow, IsAnsweredUnlessPending)
{
    const ActionCase& row = GetParam();
    int senders = 0;
    for (const SentAction& action : sent) {
        if (action.action != row.action)
            continue;
        ++senders;
        // Equality works in both directions: a row marked false fails as soon as something does
        // answer, which forces the table to be updated. If several senders share an action, each
        // one is checked.
        EXPECT_EQ(action.answered, row.expectedResponder)
            << action.sender << " sends " << row.action;
        if (!row.expectedResponder)
            std::cerr << "pending: " << action.sender << " sends " << row.action
                      << ", which no responder answers yet\n";
    }
    // Without this check, a row whose action nothing sends would pass with an empty loop.
    EXPECT_GT(senders, 0) << "nothing in the window sends " << row.action;
}

INSTANTIATE_TEST_SUITE_P(Resources, SentFromAWindow, ::testing::ValuesIn(actionCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceActions, EveryActionButThePendingOnesHasAResponder)
{
    std::set<SEL> pending;
    for (const ActionCase& row : actionCases) {
        if (!row.expectedResponder)
            pending.insert(row.action);
    }
    int recognizers = 0;
    for (const SentAction& action : sent) {
        // Adds 1 per match. The prefix has to agree with the sender text built in
        // collectRecognizers, or the count stays at 0 and the last expectation fails.
        recognizers += action.sender.starts_with("gesture recognizer");
        // An action missing from the table is not pending either, so a newly added sender is
        // checked here without a row of its own.
        if (!pending.contains(action.action)) {
            EXPECT_TRUE(action.answered)
                << action.sender << " sends " << action.action << ", which no responder answers";
        }
    }
    // The hover recognizers of the list's rows and the gallery's header are among them.
    EXPECT_GT(recognizers, 0);
}

} // namespace
