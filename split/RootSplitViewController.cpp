/*
 * Carries out the window's entry commands. The constructor ties action names to member functions,
 * and both the key commands and the menu bar arrive through those names. The list and the editor
 * are looked up among the children for each command, while the entries live in the shared
 * DataService. Stepping and Backspace first write the editor's typed text to the store through
 * listWithEditsWritten; menu Delete works from the list's selected row instead.
 */
#include "RootSplitViewController.h"

#include "editor/EntryTableViewController.h"
#include "list/EntryTableViewCell.h"
#include "list/MainTableViewController.h"
#include "model/DataService.h"
#include "resources/AppActions.h"

#include "foundation/NSDateFormatter.h"
#include "foundation/NSLocalizedString.h"
#include "ui/UICommand.h"
#include "ui/UIKeyCommand.h"
#include "ui/UINavigationController.h"
#include "ui/UITableView.h"

namespace {

// Actions of the controller's own key commands; the Go menu sends the other two.
constexpr const char* addEntryWithSenderAction = "addEntryWithSender:";
constexpr const char* removeEntryWithSenderAction = "removeEntryWithSender:";

// The top of the navigation controller the element is, as a T; none for any other layout.
template <class T> std::shared_ptr<T> topOf(const UIViewControllerPtr& element)
{
    auto* navigation = dynamic_cast<UINavigationController*>(element.get());
    return navigation ? std::dynamic_pointer_cast<T>(navigation->topViewController()) : nullptr;
}

std::shared_ptr<UIKeyCommand> keyCommand(
    const NSString& input, UIKeyModifierFlags flags, const SEL& action, const NSString& title)
{
    auto command = UIKeyCommand::keyCommandWithInput(input, flags, action);
    command->setDiscoverabilityTitle(title);
    return command;
}

// The selected row of the list, when it is a position in the store.
std::optional<long> selectedPosition(MainTableViewController* list)
{
    // Checked before the table is touched, so that asking for the selection does not cause the
    // view to load.
    if (!list || !list->isViewLoaded())
        return std::nullopt;
    const auto selected = list->tableView()->indexPathForSelectedRow();
    // The table and the store can differ for a moment, so the row is checked against the store:
    // with three entries, rows 0 to 2 pass and row 3 counts as no selection. The cast keeps the
    // comparison signed.
    if (!selected || selected->row < 0
        || selected->row >= long(DataService::shared().entries.size()))
        return std::nullopt;
    return selected->row;
}

} // namespace

// Each closure captures this and a member pointer copied from the table, so the local array may go
// away afterwards. An action sent by a key command or menu item needs an entry here to reach its
// method.
RootSplitViewController::RootSplitViewController()
{
    const std::pair<SEL, void (RootSplitViewController::*)(const NSObjectPtr&)> actions[] {
        { addEntryWithSenderAction, &RootSplitViewController::addEntryWithSender },
        { AppAction::goToPrevious, &RootSplitViewController::goToPreviousWithSender },
        { AppAction::goToNext, &RootSplitViewController::goToNextWithSender },
        { removeEntryWithSenderAction, &RootSplitViewController::removeEntryWithSender },
        { AppAction::addEntry, &RootSplitViewController::addEntry },
        { AppAction::deleteEntry, &RootSplitViewController::deleteEntry },
        { AppAction::share, &RootSplitViewController::share },
    };
    for (const auto& [action, method] : actions)
        registerSelector(
            action, [this, method](const NSObjectPtr& sender) { (this->*method)(sender); });
}

void RootSplitViewController::viewDidLoad()
{
    UISplitViewController::viewDidLoad();
    // The storyboard guarantees a last child that is a navigation controller with a top.
    auto* secondary = static_cast<UINavigationController*>(viewControllers().back().get());
    // Being its own delegate is what brings collapseSecondaryViewController into play.
    setDelegate(this);
    // The button sits in the editor's navigation bar, where it remains within reach while the list
    // column is hidden.
    secondary->topViewController()->navigationItem().setLeftBarButtonItem(displayModeButtonItem());
    setPrimaryBackgroundStyle(UISplitViewControllerBackgroundStyle::Sidebar);
}

void RootSplitViewController::viewWillAppear(bool animated)
{
    UISplitViewController::viewWillAppear(animated);
}

// Answering true tells the split view that the collapse is dealt with, so the secondary is
// discarded and the list stays in front. False asks for the default, which puts the secondary on
// top; that is the answer for an editor with an entry and for unfamiliar layouts.
bool RootSplitViewController::collapseSecondaryViewController(
    UISplitViewController*, UIViewController* secondaryViewController, UIViewController*)
{
    auto* navigation = dynamic_cast<UINavigationController*>(secondaryViewController);
    if (!navigation)
        return false;
    auto* editor = dynamic_cast<EntryTableViewController*>(navigation->topViewController().get());
    // An editor without an entry has nothing to keep in front: drop it and show the list.
    return editor && !editor->entry();
}

std::shared_ptr<MainTableViewController> RootSplitViewController::primaryListController() const
{
    return viewControllers().empty() ? nullptr
                                     : topOf<MainTableViewController>(viewControllers().front());
}

// With a single child, front and back are the same controller, and the type check in topOf
// decides: if its top is the list, this returns null.
std::shared_ptr<EntryTableViewController> RootSplitViewController::secondaryEditorController() const
{
    return viewControllers().empty() ? nullptr
                                     : topOf<EntryTableViewController>(viewControllers().back());
}

// The action names have to match those registered in the constructor. Backspace has no modifier,
// and its action removes the shown entry, unlike the menu's deleteEntry.
std::vector<std::shared_ptr<UIKeyCommand>> RootSplitViewController::keyCommands()
{
    using Flags = UIKeyModifierFlags;
    return {
        keyCommand(QStringLiteral("N"), Flags::Control, addEntryWithSenderAction,
            Localizable::tr("Add Entry")),
        keyCommand(QStringLiteral("["), Flags::Command | Flags::Shift, AppAction::goToPrevious,
            Localizable::tr("Previous Entry")),
        keyCommand(QStringLiteral("]"), Flags::Command | Flags::Shift, AppAction::goToNext,
            Localizable::tr("Next Entry")),
        keyCommand(QStringLiteral("\b"), Flags::None, removeEntryWithSenderAction,
            Localizable::tr("Delete Entry")),
    };
}

// The editor comes from the list's own reference, not from the split view's last child. The list
// is returned even when it has no editor to write back, and is null only when none was found.
std::shared_ptr<MainTableViewController> RootSplitViewController::listWithEditsWritten() const
{
    auto list = primaryListController();
    if (list && list->entryTableViewController)
        list->entryTableViewController->writeBackEdits();
    return list;
}

void RootSplitViewController::addEntryWithSender(const NSObjectPtr& sender)
{
    addEntry(sender);
}

void RootSplitViewController::goToPreviousWithSender(const NSObjectPtr&)
{
    // Without a list in the first column the command does nothing.
    if (auto list = listWithEditsWritten())
        list->selectPreviousEntry();
}

void RootSplitViewController::goToNextWithSender(const NSObjectPtr&)
{
    if (auto list = listWithEditsWritten())
        list->selectNextEntry();
}

void RootSplitViewController::removeEntryWithSender(const NSObjectPtr&)
{
    // Has to come before the index is read, because writing back may change the store that the
    // index refers to.
    auto list = listWithEditsWritten();
    if (!list)
        return;
    // The test is for the presence of an index, not its value, so position 0 is removed like any
    // other.
    if (const auto position = list->currentEntryIndex())
        DataService::shared().removeEntryAt(*position);
}

void RootSplitViewController::addEntry(const NSObjectPtr&)
{
    DataService::shared().add(Entry::newEntry());
}

void RootSplitViewController::deleteEntry(const NSObjectPtr&)
{
    // Read before the removal, which may change the selection; without a valid selected row
    // nothing is deleted.
    const auto position = selectedPosition(primaryListController().get());
    if (!position)
        return;
    DataService& store = DataService::shared();
    store.removeEntryAt(*position);
    // Refilled before row 0 is shown, so that row exists. Deleting the only entry leaves one new
    // entry, which is shown; deleting row 2 of three leaves two, and the first of them is shown.
    if (store.entries.empty())
        store.add(Entry::newEntry());
    if (auto list = primaryListController())
        list->showEntry(NSIndexPath::indexPathForRow(0, 0));
}

void RootSplitViewController::share(const NSObjectPtr& sender)
{
    // Straight to the editor: sent along the chain, it would come back here.
    if (auto editor = secondaryEditorController())
        editor->performSelector(AppAction::share, sender);
}

// Adjusts the two commands whose look depends on the current entry and leaves the others to the
// base class. It changes only the command, not the entries.
void RootSplitViewController::validateCommand(UICommand* command)
{
    if (command->action() == AppAction::deleteEntry)
        command->setTitle(deleteCommandTitle());
    else if (command->action() == AppAction::share)
        command->setAttributes(
            canShare() ? UIMenuElementAttributes::None : UIMenuElementAttributes::Disabled);
    else
        UISplitViewController::validateCommand(command);
}

// Falls back to the plain title when no row is selected. Otherwise both parts go to a single arg
// call, which fills the two places in one pass, so a percent sign in the formatted date could not
// be taken for a placeholder.
NSString RootSplitViewController::deleteCommandTitle() const
{
    const auto position = selectedPosition(primaryListController().get());
    if (!position)
        return Localizable::tr("Delete Entry");
    // The index is already known to be in range from selectedPosition, and as_const makes this a
    // read through the const operator.
    const NSDate& date
        = std::as_const(DataService::shared().entries)[size_t(*position)].dateCreated;
    //: The Delete menu command for the selected entry: its date, then its time.
    return Localizable::tr("Delete %1 %2")
        .arg(EntryTableViewCell::dateFormatter().stringFromDate(date),
            EntryTableViewCell::timeFormatter().stringFromDate(date));
}

bool RootSplitViewController::canShare() const
{
    // What the editor shows, typed text included, without writing it to the store: a check
    // that runs after every change must not change the store itself.
    auto editor = secondaryEditorController();
    // With no editor in the last column the answer is false, which disables Share.
    return editor && editor->canShare();
}
