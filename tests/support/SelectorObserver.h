#pragma once

#include "foundation/NSObject.h"

#include <memory>

// A shared object whose selectors a test helper sets from outside, so that a helper living on
// the stack can observe notifications through an object the centre may hold weakly.
class SelectorObserver : public NSObject {
public:
    static std::shared_ptr<SelectorObserver> make() { return std::make_shared<SelectorObserver>(); }

    void answer(const SEL& selector, Method method)
    {
        registerSelector(selector, std::move(method));
    }
};
