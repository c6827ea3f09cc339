#pragma once

#include "UITableView.h"
#include "UIViewController.h"

// A controller whose view is a table, and that table's delegate. A dynamic table's rows come
// from its data source; a static table's cells come from the storyboard scene, which sets
// them on the table from onLoadTableView.
class UITableViewController : public UIViewController, public UITableViewDelegate {
public:
    enum class Style { Plain = 0, Grouped = 1, InsetGrouped = 2 };

    explicit UITableViewController(Style style = Style::Plain);
    ~UITableViewController() override;

    Style style() const { return m_style; }
    // The controller's view as a table.
    UITableView* tableView();
    std::shared_ptr<UITableView> tableViewPtr();
    void setTableView(std::shared_ptr<UITableView> tableView);

    void loadView() override;

    // The storyboard's part of loading the view: called once the table exists and is the
    // view, before viewDidLoad, to register prototype cells, set static rows and connect
    // outlets.
    std::function<void(UITableView& tableView)> onLoadTableView;

private:
    Style m_style;
};
