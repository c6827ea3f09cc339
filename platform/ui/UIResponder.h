#pragma once

#include "Forward.h"
#include "foundation/NSObject.h"

#include <vector>

class NSTouchBar;

// An object on the responder chain: first responder, its superviews and their controllers,
// window, scene, application, application delegate. Actions travel along it by selector.
class UIResponder : public NSObject {
public:
    virtual UIResponder* nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    // The window this responder lives in, for first-responder bookkeeping.
    virtual UIWindow* responderWindow() const;

    virtual bool canPerformAction(const SEL& action, const NSObjectPtr& sender) const;
    // The first responder from here on along the chain that can perform the action.
    UIResponder* targetForAction(const SEL& action, const NSObjectPtr& sender);
    // Sends the action to the first responder along the chain that performs it.
    bool sendAction(const SEL& action, const NSObjectPtr& sender);

    // Called on a command's target just before the command is shown or chosen; may change
    // its title and attributes.
    virtual void validateCommand(UICommand* command) { (void)command; }
    // Shortcuts this responder offers while it is in its window's responder chain; asked at
    // every validation of the window's commands. Their actions travel the chain from its start.
    virtual std::vector<std::shared_ptr<UIKeyCommand>> keyCommands() { return {}; }
    // A new Touch Bar for the window's strip while this is the nearest responder that makes
    // one along the chain from the first responder; none by default.
    virtual std::shared_ptr<NSTouchBar> makeTouchBar() { return nullptr; }
};
