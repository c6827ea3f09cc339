#pragma once

#include "Forward.h"
#include "foundation/NSDictionary.h"

#include <optional>

// What the application tells its delegate. Every method defaults to nothing.
class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;

    virtual bool didFinishLaunchingWithOptions(
        UIApplication* application, const std::optional<NSDictionary>& launchOptions)
    {
        (void)application;
        (void)launchOptions;
        return true;
    }
};
