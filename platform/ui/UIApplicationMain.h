#pragma once

#include "Forward.h"

#include <optional>

// Runs the application: makes the Qt application when there is none, the shared application
// (of the principal class when one is named) and its delegate (of the delegate class), tells
// the delegate that launching finished, connects the first window scene, and runs the event
// loop. Returns the event loop's exit code.
int UIApplicationMain(int argc, char** argv, const std::optional<NSString>& principalClassName,
    const std::optional<NSString>& delegateClassName);
