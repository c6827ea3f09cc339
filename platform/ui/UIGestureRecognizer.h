#pragma once

#include "Forward.h"
#include "foundation/NSObject.h"

#include <QPointF>

class QEvent;

enum class UIGestureRecognizerState {
    Possible = 0,
    Began = 1,
    Changed = 2,
    Ended = 3,
    Cancelled = 4,
    Failed = 5,
};

// Recognises a gesture from the events of its view's widget and sends its action to its
// target at every change of state.
class UIGestureRecognizer : public NSObject {
public:
    UIGestureRecognizer(const NSObjectPtr& target, SEL action);

    NSObjectPtr target() const { return m_target.lock(); }
    const SEL& action() const { return m_action; }
    UIView* view() const { return m_view; }
    UIGestureRecognizerState state() const { return m_state; }
    QPointF locationInView(const UIView* view) const;
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // Called by the view: attachment and the widget's events.
    void setView(UIView* view) { m_view = view; }
    virtual void handleEvent(QEvent* event) = 0;

protected:
    void setState(UIGestureRecognizerState state, const QPointF& location);

private:
    std::weak_ptr<NSObject> m_target;
    SEL m_action;
    UIView* m_view = nullptr;
    UIGestureRecognizerState m_state = UIGestureRecognizerState::Possible;
    QPointF m_location;
    bool m_enabled = true;
    bool m_warned = false;
};

// Follows the pointer over the view: began on entering, changed on moving, ended on leaving.
class UIHoverGestureRecognizer : public UIGestureRecognizer {
public:
    using UIGestureRecognizer::UIGestureRecognizer;
    static std::shared_ptr<UIHoverGestureRecognizer> initWithTarget(
        const NSObjectPtr& target, const SEL& action)
    {
        return std::make_shared<UIHoverGestureRecognizer>(target, action);
    }

    void handleEvent(QEvent* event) override;
};
