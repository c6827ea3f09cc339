/*
 * Moves first-responder status between responders and sends actions up the chain. The window holds
 * the only record of who is first, and responderWindow, null unless overridden, leads to it; a
 * responder without a window therefore cannot become first. An action goes to the nearest
 * responder that says it can perform it, starting with the one asked.
 */
#include "UIResponder.h"

#include "UIWindow.h"

#include <QDebug>

bool UIResponder::becomeFirstResponder()
{
    UIWindow* window = responderWindow();
    if (!canBecomeFirstResponder() || !window)
        return false;
    // The current first responder may refuse to give up, as a text field with invalid input.
    UIResponder* current = window->firstResponder();
    // The current one is asked to resign before the window's record changes, so a refusal leaves
    // everything as it was.
    if (current && current != this && !current->resignFirstResponder())
        return false;
    window->setFirstResponder(this);
    return true;
}

bool UIResponder::resignFirstResponder()
{
    UIWindow* window = responderWindow();
    // Resigning while another responder is first must not clear that one's status.
    if (window && window->firstResponder() == this)
        window->setFirstResponder(nullptr);
    return true;
}

bool UIResponder::isFirstResponder() const
{
    UIWindow* window = responderWindow();
    return window && window->firstResponder() == this;
}

UIWindow* UIResponder::responderWindow() const
{
    return nullptr;
}

bool UIResponder::canPerformAction(const SEL& action, const NSObjectPtr&) const
{
    return respondsToSelector(action);
}

UIResponder* UIResponder::targetForAction(const SEL& action, const NSObjectPtr& sender)
{
    for (UIResponder* responder = this; responder; responder = responder->nextResponder()) {
        if (responder->canPerformAction(action, sender))
            return responder;
    }
    return nullptr;
}

bool UIResponder::sendAction(const SEL& action, const NSObjectPtr& sender)
{
    UIResponder* target = targetForAction(action, sender);
    if (!target) {
        // A misspelt or unanswered selector would otherwise do nothing without a trace.
        qWarning().noquote().nospace() << "UIResponder: no responder performs " << action.c_str()
                                       << " on the chain from " << description();
        return false;
    }
    return target->performSelector(action, sender);
}
