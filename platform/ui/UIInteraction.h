#pragma once

#include "Forward.h"
#include "foundation/NSObject.h"

// Behaviour attached to a view (drop, context menu, ...); told when it joins or leaves one.
class UIInteraction : public NSObject {
public:
    UIView* view() const { return m_view; }
    virtual void willMoveToView(UIView*) { }
    virtual void didMoveToView(UIView* view) { m_view = view; }

private:
    UIView* m_view = nullptr;
};
