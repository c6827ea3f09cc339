#pragma once

#include "support/QtPrinters.h"
#include "foundation/NSNotification.h"
#include "foundation/NSNotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// An observer whose methods are set by the test; it records what it was sent.
class Observer : public NSObject {
public:
    using Handler = std::function<void(const NSNotification&)>;

    static std::shared_ptr<Observer> make() { return std::make_shared<Observer>(); }

    // Answers the selector by recording the notification, then running the handler.
    void on(const SEL& selector, Handler handler = {})
    {
        registerSelector(selector, [this, handler](const NSObjectPtr& argument) {
            auto notification = std::dynamic_pointer_cast<NSNotification>(argument);
            ASSERT_TRUE(notification);
            received.push_back(notification);
            if (handler)
                handler(*notification);
        });
    }

    std::vector<std::shared_ptr<NSNotification>> received;
};
