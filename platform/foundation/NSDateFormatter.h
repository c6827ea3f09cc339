#pragma once

#include "Forward.h"
#include "NSDate.h"

#include <memory>
#include <optional>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

// Formats dates from a localized template: the template names the fields and their widths
// ("MMM dd yyyy", "hh:mm"); the locale decides their order, separators and marks, and
// whether the hour is of a 12- or a 24-hour clock.
// Without a locale or time zone of its own, a formatter follows the current ones
// (NSLocale), also when they change after it was made, so one formatter can be kept for good.
// The format is built at its first use after a change; like every formatter, use it on one
// thread.
class NSDateFormatter {
public:
    NSDateFormatter();
    ~NSDateFormatter();
    NSDateFormatter(const NSDateFormatter&) = delete;
    NSDateFormatter& operator=(const NSDateFormatter&) = delete;

    // Loads on a worker thread what formatting in a locale first needs, so that the first
    // formatter of that locale finds it ready; one that comes sooner waits for it.
    static void prepareLocale(const NSString& identifier);

    void setLocalizedDateFormatFromTemplate(const NSString& dateTemplate);
    void setLocaleIdentifier(const NSString& identifier);
    void setTimeZoneIdentifier(const NSString& identifier);

    NSString dateFormat() const;
    NSString stringFromDate(const NSDate& date) const;

private:
    void update() const;
    void rebuild(const NSString& locale, const NSString& timeZone) const;

    NSString m_template;
    std::optional<NSString> m_locale;
    std::optional<NSString> m_timeZone;
    // What the format was built for: stale when a setter ran or the current locale changed.
    mutable bool m_stale = true;
    mutable quint64 m_localeGeneration = 0;
    mutable NSString m_pattern;
    mutable std::unique_ptr<icu::SimpleDateFormat> m_format;
};
