/*
 * Builds the entry list's scene: a MainTableViewController inside a navigation controller. The
 * table is configured later, when the controller calls onLoadTableView with it. From then on a
 * selected row performs "ShowEntrySegue", whose creation action asks that same controller for the
 * editor to show.
 */
#include "ListScene.h"
#include "Scenes.h"

#include "list/EntryTableViewCell.h"
#include "foundation/NSLocalizedString.h"
#include "list/MainTableViewController.h"
#include "ui/UINavigationController.h"
#include "ui/UIStoryboard.h"
#include "ui/UITableView.h"

#include <QWidget>

namespace {

constexpr double entryRowHeight = 52;

void loadListTable(UITableView& tableView, const std::weak_ptr<MainTableViewController>& list)
{
    tableView.setRowHeight(entryRowHeight);
    tableView.setAccessibilityLabel(Localizable::tr("Entries"));
    tableView.registerCellFactory(QStringLiteral("EntryTableViewCell"), makeEntryTableViewCell);
    tableView.widget()->setMinimumWidth(200);
    // Selecting a row performs the segue, with the row's cell as sender.
    tableView.onUserSelection = [list, table = &tableView](const NSIndexPath& indexPath) {
        // Locking keeps the controller alive while the segue runs; once the list is gone, a
        // selection does nothing.
        if (auto controller = list.lock())
            controller->performSegueWithIdentifier(
                QStringLiteral("ShowEntrySegue"), table->cellForRowAtIndexPath(indexPath));
    };
}

} // namespace

UIViewControllerPtr makeListNavigationScene(UIStoryboard& storyboard)
{
    auto list = std::make_shared<MainTableViewController>();
    list->setStoryboard(&storyboard);
    // The list stores this callback itself, so capturing it strongly would form a cycle and the
    // controller would never be freed.
    list->onLoadTableView = [list = std::weak_ptr<MainTableViewController>(list)](
                                UITableView& tableView) { loadListTable(tableView, list); };
    auto showEntry = std::make_shared<UIStoryboardSegueTemplate>();
    showEntry->identifier = QStringLiteral("ShowEntrySegue");
    showEntry->destinationScene = QStringLiteral("EntryNavigation");
    showEntry->kind = UIStoryboardSegueKind::ShowDetail;
    showEntry->creationAction
        = [](UIViewController& source, NSCoder& coder, const NSObjectPtr& sender,
              const NSString& identifier) -> UIViewControllerPtr {
        // The source arrives as its base class; for another kind of controller the cast gives
        // null, and so does the action.
        auto* controller = dynamic_cast<MainTableViewController*>(&source);
        return controller ? controller->entryViewControllerWithCoder(coder, sender, identifier)
                          : nullptr;
    };
    list->addSegueTemplate(showEntry);
    return std::make_shared<UINavigationController>(list);
}
