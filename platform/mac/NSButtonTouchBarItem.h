#pragma once

#include "NSTouchBarItem.h"

class UIResponder;

// A button of a Touch Bar. A press sends its action to its target; without a target, along the
// responder chain from the given responder (the window's first responder).
class NSButtonTouchBarItem : public NSTouchBarItem {
public:
    using NSTouchBarItem::NSTouchBarItem;

    static std::shared_ptr<NSButtonTouchBarItem> buttonTouchBarItemWithIdentifier(
        const NSString& identifier, const NSString& title, const NSObjectPtr& target, SEL action);

    const NSString& title() const { return m_title; }
    void setTitle(const NSString& title) { m_title = title; }
    NSObjectPtr target() const { return m_target.lock(); }
    void setTarget(const NSObjectPtr& target);
    const SEL& action() const { return m_action; }
    void setAction(SEL action) { m_action = std::move(action); }

    // Sends the action as a press does; false (with a warning) when nobody performs it.
    bool sendAction(UIResponder* chainStart);

private:
    NSString m_title;
    std::weak_ptr<NSObject> m_target;
    bool m_hasTarget = false;
    SEL m_action;
};
