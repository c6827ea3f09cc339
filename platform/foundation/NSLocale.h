#pragma once

#include "Forward.h"

#include <optional>

// The user's locale and time zone, as ICU identifiers ("en_US", "Europe/Berlin").
namespace NSLocale {
NSString currentLocaleIdentifier();
NSString currentTimeZoneIdentifier();
// Overrides the user's locale or time zone for formatters made afterwards (tests, settings).
void setCurrentLocaleIdentifier(const std::optional<NSString>& identifier);
void setCurrentTimeZoneIdentifier(const std::optional<NSString>& identifier);
}
