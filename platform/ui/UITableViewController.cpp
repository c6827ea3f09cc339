/*
 * Ties a table to its controller as view and delegate, whether loadView builds the table or
 * setTableView receives one.
 */
#include "UITableViewController.h"

UITableViewController::UITableViewController(Style style)
    : m_style(style)
{ }

UITableViewController::~UITableViewController()
{
    // The table may outlive its controller inside a view hierarchy.
    if (!isViewLoaded())
        return;
    // The table may have been given another delegate since, and that one must stay.
    if (auto* table = dynamic_cast<UITableView*>(viewPtr().get());
        table && table->delegate() == this)
        table->setDelegate(nullptr);
}

UITableView* UITableViewController::tableView()
{
    return dynamic_cast<UITableView*>(view());
}

std::shared_ptr<UITableView> UITableViewController::tableViewPtr()
{
    return std::dynamic_pointer_cast<UITableView>(viewPtr());
}

void UITableViewController::setTableView(std::shared_ptr<UITableView> tableView)
{
    // A delegate already set on the table is kept.
    if (tableView && !tableView->delegate())
        tableView->setDelegate(this);
    setView(std::move(tableView));
}

void UITableViewController::loadView()
{
    auto table = std::make_shared<UITableView>();
    table->setDelegate(this);
    // The view is set before the hook runs, so the hook can already reach the table through the
    // controller.
    setView(table);
    if (onLoadTableView)
        onLoadTableView(*table);
}
