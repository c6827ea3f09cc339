/*
 * Reads the system clock as fractional seconds and shifts it to the 2001 epoch.
 */
#include "NSDate.h"

#include <chrono>

NSDate NSDate::date()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration<double>(system_clock::now().time_since_epoch()).count();
    return dateWithTimeIntervalSince1970(sinceEpoch);
}
