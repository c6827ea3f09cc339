#pragma once

#include "Forward.h"

#include <optional>

// The user's locale and time zone, as ICU identifiers ("en_US", "Europe/Berlin").
namespace NSLocale {
NSString currentLocaleIdentifier();
NSString currentTimeZoneIdentifier();
// Overrides the user's locale or time zone (tests, settings); formatters that follow the
// current ones use the new one from their next date on.
void setCurrentLocaleIdentifier(const std::optional<NSString>& identifier);
void setCurrentTimeZoneIdentifier(const std::optional<NSString>& identifier);
// Counts the changes of the current locale or time zone, so a formatter knows when to rebuild.
quint64 generation();
}
