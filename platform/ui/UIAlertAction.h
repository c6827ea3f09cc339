#pragma once

#include "Forward.h"
#include "foundation/NSObject.h"

#include <functional>
#include <memory>

enum class UIAlertActionStyle {
    Default = 0,
    Cancel = 1,
    Destructive = 2,
};

using UIAlertActionPtr = std::shared_ptr<UIAlertAction>;

// One button of an alert controller. Its handler runs after the alert has gone; it gets the
// action, so it need not hold it.
class UIAlertAction : public NSObject {
public:
    using Handler = std::function<void(const UIAlertActionPtr& action)>;

    UIAlertAction(NSString title, UIAlertActionStyle style, Handler handler);

    static UIAlertActionPtr actionWithTitle(
        const NSString& title, UIAlertActionStyle style, Handler handler = {});

    const NSString& title() const { return m_title; }
    UIAlertActionStyle style() const { return m_style; }
    const Handler& handler() const { return m_handler; }
    // A disabled action shows a disabled button and never runs its handler.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Set by the button that shows the action.
    std::function<void(bool enabled)> onEnabledChange;

private:
    NSString m_title;
    UIAlertActionStyle m_style;
    Handler m_handler;
    bool m_enabled = true;
};
