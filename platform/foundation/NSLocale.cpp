/*
 * Answers with the override while one is set, and otherwise with what the system reports at that
 * call.
 */
#include "NSLocale.h"

#include <QLocale>
#include <QTimeZone>

namespace NSLocale {

namespace {
std::optional<NSString> localeOverride;
std::optional<NSString> timeZoneOverride;
quint64 changes = 0;
} // namespace

NSString currentLocaleIdentifier()
{
    return localeOverride.value_or(QLocale::system().name());
}

NSString currentTimeZoneIdentifier()
{
    return timeZoneOverride.value_or(QString::fromUtf8(QTimeZone::systemTimeZoneId()));
}

void setCurrentLocaleIdentifier(const std::optional<NSString>& identifier)
{
    localeOverride = identifier;
    // Counts even when the same value is set again, or when an empty optional brings the system's
    // locale back.
    ++changes;
}

void setCurrentTimeZoneIdentifier(const std::optional<NSString>& identifier)
{
    timeZoneOverride = identifier;
    ++changes;
}

quint64 generation()
{
    return changes;
}

} // namespace NSLocale
