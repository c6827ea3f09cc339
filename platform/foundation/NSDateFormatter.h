#pragma once

#include "Forward.h"
#include "NSDate.h"

#include <memory>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

// Formats dates from a localized template: the template names the fields and their widths
// ("MMM dd yyyy", "hh:mm"); the locale decides their order, separators and marks.
class NSDateFormatter {
public:
    NSDateFormatter();
    ~NSDateFormatter();
    NSDateFormatter(const NSDateFormatter&) = delete;
    NSDateFormatter& operator=(const NSDateFormatter&) = delete;

    void setLocalizedDateFormatFromTemplate(const NSString& dateTemplate);
    void setLocaleIdentifier(const NSString& identifier);
    void setTimeZoneIdentifier(const NSString& identifier);

    NSString dateFormat() const { return m_pattern; }
    NSString stringFromDate(const NSDate& date) const;

private:
    void rebuild();

    NSString m_template;
    NSString m_locale;
    NSString m_timeZone;
    NSString m_pattern;
    std::unique_ptr<icu::SimpleDateFormat> m_format;
};
