#pragma once

#include "Forward.h"
#include "foundation/NSObject.h"

class QEvent;
class QWidget;

// Behaviour attached to a view (drop, context menu, ...); told when it joins or leaves one.
class UIInteraction : public NSObject {
public:
    UIView* view() const { return m_view; }
    virtual void willMoveToView(UIView*) { }
    virtual void didMoveToView(UIView* view) { m_view = view; }

    // Events of the view's widget and, for a scrolling view, of its viewport (where Qt delivers
    // pointer, wheel, context-menu and drop events), after the view's gesture recognizers saw
    // them. Positions are in the receiver's coordinates. True consumes the event: later
    // interactions and the widget never see it.
    virtual bool handleEvent(QWidget* /*receiver*/, QEvent* /*event*/) { return false; }

private:
    UIView* m_view = nullptr;
};
