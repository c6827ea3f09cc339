#pragma once

#include "UIAlertAction.h"
#include "UIViewController.h"

#include <memory>
#include <optional>
#include <vector>

enum class UIAlertControllerStyle {
    // A popover next to its anchor (popoverPresentationController), or centred on the
    // presenter's window without one; the buttons one below the other.
    ActionSheet = 0,
    // A sheet modal to the presenter's window; the buttons in a row.
    Alert = 1,
};

class AlertSheetWidget;

// A title, a message and a choice of actions, presented from another controller. Choosing an
// action dismisses the alert and then runs the action's handler, so a handler may present
// something else from the same presenter. Escape, a click outside the popover or closing the
// sheet run the cancel action's handler. The cancel action always shows last.
class UIAlertController : public UIViewController {
public:
    UIAlertController(const std::optional<NSString>& title, std::optional<NSString> message,
        UIAlertControllerStyle style);

    static std::shared_ptr<UIAlertController> alertControllerWithTitle(
        const std::optional<NSString>& title, const std::optional<NSString>& message,
        UIAlertControllerStyle style);

    // An alert has at most one cancel action; a second one is refused with a warning.
    void addAction(const UIAlertActionPtr& action);
    // In the order they were added.
    const std::vector<UIAlertActionPtr>& actions() const { return m_actions; }
    // The title is the controller's title(), empty when there is none.
    void setTitle(const NSString& title) override;
    const std::optional<NSString>& message() const { return m_message; }
    void setMessage(const std::optional<NSString>& message);
    UIAlertControllerStyle preferredStyle() const { return m_style; }

    void loadView() override;
    void viewDidAppear(bool animated) override;

protected:
    void didDismissByUser() override;

private:
    AlertSheetWidget* sheet();
    UIAlertActionPtr cancelAction() const;
    void choose(const UIAlertActionPtr& action);

    std::optional<NSString> m_message;
    UIAlertControllerStyle m_style;
    std::vector<UIAlertActionPtr> m_actions;
};
