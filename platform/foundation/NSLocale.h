#pragma once

#include "Forward.h"

// The user's locale and time zone, as ICU identifiers ("en_US", "Europe/Berlin").
namespace NSLocale {
NSString currentLocaleIdentifier();
NSString currentTimeZoneIdentifier();
}
