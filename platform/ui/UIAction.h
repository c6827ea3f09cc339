/*
 * Declares a menu element that carries its own callback beside its image, identifier and state.
 * The setters only store their values and notify nobody; perform() reads the attributes at each
 * call, so disabling an action works from the next call on.
 */
#pragma once

#include "UIMenuElement.h"

#include <functional>
#include <memory>

enum class UIMenuElementState { Off = 0, On = 1, Mixed = 2 };

// A menu element that runs a handler when chosen, in place of sending an action along the
// responder chain.
class UIAction : public UIMenuElement {
public:
    using Handler = std::function<void(UIAction& action)>;

    UIAction(NSString title, std::shared_ptr<UIImage> image, NSString identifier, Handler handler);

    static std::shared_ptr<UIAction> actionWithTitle(const NSString& title,
        const std::shared_ptr<UIImage>& image, const NSString& identifier, Handler handler);

    const std::shared_ptr<UIImage>& image() const { return m_image; }
    const NSString& identifier() const { return m_identifier; }
    const NSString& discoverabilityTitle() const { return m_discoverabilityTitle; }
    void setDiscoverabilityTitle(const NSString& title) { m_discoverabilityTitle = title; }
    UIMenuElementAttributes attributes() const { return m_attributes; }
    void setAttributes(UIMenuElementAttributes attributes) { m_attributes = attributes; }
    UIMenuElementState state() const { return m_state; }
    void setState(UIMenuElementState state) { m_state = state; }

    // Runs the handler; a disabled action does nothing.
    void perform();

private:
    std::shared_ptr<UIImage> m_image;
    NSString m_identifier;
    // Empty until set, as the constructor does not take it.
    NSString m_discoverabilityTitle;
    UIMenuElementAttributes m_attributes = UIMenuElementAttributes::None;
    // Not changed by perform(): a handler that toggles must set it through the action it is given.
    UIMenuElementState m_state = UIMenuElementState::Off;
    // A handler that captures a shared_ptr to its own action makes a cycle that is never freed;
    // use the reference passed in.
    Handler m_handler;
};
