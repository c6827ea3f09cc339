#pragma once

#include "UIActivity.h"
#include "UIActivityServices.h"
#include "UIViewController.h"

#include <functional>
#include <memory>
#include <vector>

// The share sheet: a popover listing what can be done with a text and images, each activity as
// a button. Choosing one dismisses the sheet, then runs the activity over the presenter's
// window. Anchor it like any popover; without an anchor it centres on the window.
class UIActivityViewController : public UIViewController {
public:
    UIActivityViewController(
        UIActivityItems activityItems, std::vector<UIActivityPtr> applicationActivities = {});

    const UIActivityItems& activityItems() const { return m_items; }
    // What the sheet offers, in order: the system's activities, then the application's own
    // that can perform with the items.
    const std::vector<UIActivityPtr>& activities() const { return m_activities; }

    // Called once an activity ran, with its type and whether it was done; with an empty type
    // and false when the person closed the sheet without choosing.
    std::function<void(const UIActivityType& activityType, bool completed)>
        completionWithItemsHandler;

    // The dialogs and programs the system's activities use.
    UIActivityServices& services() { return *m_services; }

    void loadView() override;
    void viewDidAppear(bool animated) override;

private:
    void choose(const UIActivityPtr& activity);

    UIActivityItems m_items;
    std::shared_ptr<UIActivityServices> m_services;
    std::vector<UIActivityPtr> m_activities;
};
