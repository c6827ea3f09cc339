/*
 * Holds one double and converts it to and from Unix time by a fixed offset.
 */
#pragma once

#include <compare>

// A point in time: seconds from 2001-01-01 00:00:00 UTC, with sub-second precision.
struct NSDate {
    double timeIntervalSinceReferenceDate = 0;

    // 11323 days of 86400 seconds, so Unix time 0 is stored as -978307200.
    static constexpr double referenceToUnixEpoch = 978307200.0;

    static NSDate date(); // now
    static NSDate dateWithTimeIntervalSince1970(double seconds)
    {
        return { seconds - referenceToUnixEpoch };
    }
    double timeIntervalSince1970() const { return timeIntervalSinceReferenceDate + referenceToUnixEpoch; }

    friend bool operator==(const NSDate&, const NSDate&) = default;
    friend auto operator<=>(const NSDate&, const NSDate&) = default;
};
