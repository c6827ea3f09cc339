/*
 * Checks that dates count seconds from the start of 2001 in UTC and that a formatter turns them
 * into the text a locale expects. A formatter gets a template naming the wanted fields, and its
 * locale and time zone may come from its own setters or from the process-wide current ones. Nearly
 * all formatting cases use the same moment, 15:07 UTC on 5 March 2024, so differences in the text
 * come from the settings alone. The tests that change the current settings put them back
 * afterwards, and the last group formats on several threads while a locale is loading.
 */
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "foundation/NSLocale.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Goes through Qt's calendar in UTC, so the machine's own time zone has no effect on the expected
// values.
NSDate utcDate(int year, int month, int day, int hour = 0, int minute = 0)
{
    const QDateTime time(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
    return NSDate::dateWithTimeIntervalSince1970(double(time.toMSecsSinceEpoch()) / 1000.0);
}

TEST(NSDate, CountsSecondsFromTheReferenceDate)
{
    EXPECT_EQ(utcDate(2001, 1, 1).timeIntervalSinceReferenceDate, 0.0);
    EXPECT_EQ(utcDate(2001, 1, 2).timeIntervalSinceReferenceDate, 86400.0);
    // Dates before the reference count down from zero: one minute earlier is -60.
    EXPECT_EQ(utcDate(2000, 12, 31, 23, 59).timeIntervalSinceReferenceDate, -60.0);
    // From 1970 to 2001 there are 11323 days, eight of them leap days, and 11323 * 86400 =
    // 978307200.
    EXPECT_EQ(NSDate { 0 }.timeIntervalSince1970(), 978307200.0);

    // A quarter of a second is exact in binary, so moving to the reference date and back must
    // return the very same number.
    const NSDate withFraction = NSDate::dateWithTimeIntervalSince1970(1709651220.25);
    EXPECT_EQ(withFraction.timeIntervalSince1970(), 1709651220.25);
}

TEST(NSDate, NowIsTheCurrentTime)
{
    // The clock is read twice, so the two values may differ a little; a second leaves room for
    // that.
    const double expected = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    EXPECT_LT(std::abs(NSDate::date().timeIntervalSince1970() - expected), 1.0);
}

struct FormatCase {
    const char* locale;
    const char* dateTemplate;
    const char16_t* expected;

    // Names the row in the test list, as "en_US_MMMddyyyy".
    friend void PrintTo(const FormatCase& row, std::ostream* out)
    {
        // The template's spaces and punctuation are dropped, so "MMM dd yyyy, hh:mm" for de_DE
        // gives "de_DE_MMMddyyyyhhmm".
        std::string name = std::string(row.locale) + "_" + row.dateTemplate;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        std::erase_if(
            name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; });
        *out << name;
    }
};

class NSDateFormatterTest : public ::testing::TestWithParam<FormatCase> { };

// ICU separates the day period from the time with a narrow no-break space (U+202F).
TEST_P(NSDateFormatterTest, FormatsFromTheLocalizedTemplate)
{
    const FormatCase& row = GetParam();
    NSDateFormatter formatter;
    formatter.setLocaleIdentifier(row.locale);
    formatter.setTimeZoneIdentifier("UTC");
    formatter.setLocalizedDateFormatFromTemplate(row.dateTemplate);

    const NSString text = formatter.stringFromDate(utcDate(2024, 3, 5, 15, 7));

    EXPECT_EQ(text, QString::fromUtf16(row.expected)) << text.toStdString();
    EXPECT_FALSE(formatter.dateFormat().isEmpty());
}

// The template only says which fields appear; order, punctuation and the 12 or 24 hour clock come
// from the locale. So "hh:mm" gives 15:07 in German, and "HH:mm" still gives 03:07 PM in US
// English.
INSTANTIATE_TEST_SUITE_P(Locales, NSDateFormatterTest,
    ::testing::Values(FormatCase { "en_US", "MMM dd yyyy", u"Mar 05, 2024" },
        FormatCase { "en_US", "hh:mm", u"03:07\u202FPM" },
        FormatCase { "en_US", "MMM dd yyyy, hh:mm", u"Mar 05, 2024, 03:07\u202FPM" },
        FormatCase { "de_DE", "MMM dd yyyy", u"05. März 2024" },
        FormatCase { "de_DE", "hh:mm", u"15:07" },
        FormatCase { "de_DE", "MMM dd yyyy, hh:mm", u"05. März 2024, 15:07" },
        FormatCase { "de_DE", "HH:mm", u"15:07" },
        FormatCase { "fr_FR", "MMM dd yyyy", u"05 mars 2024" },
        FormatCase { "fr_FR", "hh:mm", u"15:07" },
        FormatCase { "fr_FR", "MMM dd yyyy, hh:mm", u"05 mars 2024, 15:07" },
        FormatCase { "en_US", "HH:mm", u"03:07\u202FPM" },
        FormatCase { "en_GB", "hh:mm", u"15:07" },
        FormatCase { "ja_JP", "MMM dd yyyy", u"2024年3月05日" },
        FormatCase { "ja_JP", "hh:mm", u"15:07" },
        FormatCase { "ja_JP", "MMM dd yyyy, hh:mm", u"2024年3月05日 15:07" }));

// The template is set before the locale and zone, so each later setter has to apply it again
// rather than keep the earlier format.
TEST(NSDateFormatterSettings, LaterLocaleAndTimeZoneRebuildTheFormat)
{
    NSDateFormatter formatter;
    formatter.setLocalizedDateFormatFromTemplate("MMM dd yyyy, hh:mm");
    formatter.setLocaleIdentifier("en_US");
    formatter.setTimeZoneIdentifier("UTC");
    EXPECT_EQ(formatter.stringFromDate(utcDate(2024, 3, 5, 15, 7)),
        QString::fromUtf16(u"Mar 05, 2024, 03:07\u202FPM"));

    // Berlin is an hour ahead of UTC in March, before summer time.
    formatter.setTimeZoneIdentifier("Europe/Berlin");
    EXPECT_EQ(formatter.stringFromDate(utcDate(2024, 3, 5, 15, 7)),
        QString::fromUtf16(u"Mar 05, 2024, 04:07\u202FPM"));

    // Changing only the locale keeps the Berlin zone: 15:07 UTC is shown as 16:07, now on the
    // German 24 hour clock.
    formatter.setLocaleIdentifier("de_DE");
    EXPECT_EQ(formatter.stringFromDate(utcDate(2024, 3, 5, 15, 7)),
        QString::fromUtf16(u"05. März 2024, 16:07"));
}

// The 12 hour clock has no hour zero: 00:05 reads 12:05 AM and noon reads 12:00 PM. Hours below
// ten keep their leading zero.
TEST(NSDateFormatterSettings, HoursBeforeNoonAndAfterMidnight)
{
    NSDateFormatter formatter;
    formatter.setLocaleIdentifier("en_US");
    formatter.setTimeZoneIdentifier("UTC");
    formatter.setLocalizedDateFormatFromTemplate("hh:mm");
    EXPECT_EQ(
        formatter.stringFromDate(utcDate(2024, 3, 5, 9, 30)), QString::fromUtf16(u"09:30\u202FAM"));
    EXPECT_EQ(
        formatter.stringFromDate(utcDate(2024, 3, 5, 0, 5)), QString::fromUtf16(u"12:05\u202FAM"));
    EXPECT_EQ(
        formatter.stringFromDate(utcDate(2024, 3, 5, 12, 0)), QString::fromUtf16(u"12:00\u202FPM"));
}

// Which settings a formatter has of its own; the rest follow the current locale and time zone.
struct FollowCase {
    const char* name;
    // Without a value the setter isn't called at all, which leaves the formatter following the
    // current setting.
    std::optional<const char*> locale;
    std::optional<const char*> timeZone;
    // The text under en_US and UTC, and then the text after the current settings have moved to
    // de_DE and Berlin.
    const char16_t* before;
    const char16_t* after;

    friend void PrintTo(const FollowCase& row, std::ostream* out) { *out << row.name; }
};

class NSDateFormatterFollowTest : public ::testing::TestWithParam<FollowCase> {
protected:
    // The current locale and zone belong to the process and not to a formatter, so without this,
    // later tests would start with German and Berlin time. It runs even when an assertion ended
    // the test early.
    void TearDown() override
    {
        NSLocale::setCurrentLocaleIdentifier(std::nullopt);
        NSLocale::setCurrentTimeZoneIdentifier(std::nullopt);
    }
};

// The current locale and time zone change after the formatter made its first date.
TEST_P(NSDateFormatterFollowTest, FollowsTheCurrentLocaleUnlessItHasItsOwn)
{
    const FollowCase& row = GetParam();
    NSLocale::setCurrentLocaleIdentifier(QStringLiteral("en_US"));
    NSLocale::setCurrentTimeZoneIdentifier(QStringLiteral("UTC"));
    NSDateFormatter formatter;
    formatter.setLocalizedDateFormatFromTemplate("MMM dd yyyy, hh:mm");
    if (row.locale)
        formatter.setLocaleIdentifier(*row.locale);
    if (row.timeZone)
        formatter.setTimeZoneIdentifier(*row.timeZone);
    // Formatting once before the switch matters: anything the formatter keeps from this first text
    // must not leak into the second.
    EXPECT_EQ(formatter.stringFromDate(utcDate(2024, 3, 5, 15, 7)), QString::fromUtf16(row.before));

    NSLocale::setCurrentLocaleIdentifier(QStringLiteral("de_DE"));
    NSLocale::setCurrentTimeZoneIdentifier(QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(formatter.stringFromDate(utcDate(2024, 3, 5, 15, 7)), QString::fromUtf16(row.after));
}

// The two settings are followed separately. With only its own locale the text stays English but
// moves to 04:07 PM; with only its own zone it turns German but stays at 15:07.
INSTANTIATE_TEST_SUITE_P(Settings, NSDateFormatterFollowTest,
    ::testing::Values(FollowCase { "followsBoth", std::nullopt, std::nullopt,
                          u"Mar 05, 2024, 03:07\u202FPM", u"05. März 2024, 16:07" },
        FollowCase { "ownLocale", "en_US", std::nullopt, u"Mar 05, 2024, 03:07\u202FPM",
            u"Mar 05, 2024, 04:07\u202FPM" },
        FollowCase { "ownTimeZone", std::nullopt, "UTC", u"Mar 05, 2024, 03:07\u202FPM",
            u"05. März 2024, 15:07" },
        FollowCase { "ownBoth", "en_US", "UTC", u"Mar 05, 2024, 03:07\u202FPM",
            u"Mar 05, 2024, 03:07\u202FPM" }),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

// Makes a new formatter on each call, so the threads below share no formatter, only what lies
// behind the locale.
NSString formatInUtc(const FormatCase& row)
{
    NSDateFormatter formatter;
    formatter.setLocaleIdentifier(row.locale);
    formatter.setTimeZoneIdentifier("UTC");
    formatter.setLocalizedDateFormatFromTemplate(row.dateTemplate);
    return formatter.stringFromDate(utcDate(2024, 3, 5, 15, 7));
}

class NSDateFormatterPreparedTest : public ::testing::TestWithParam<FormatCase> { };

// Formatters on several threads ask for a locale while a worker loads it: each waits for the
// worker or makes the locale's data itself, and every text is the locale's own. Each row's
// locale is formatted nowhere else, so the preparation starts from nothing.
TEST_P(NSDateFormatterPreparedTest, FormatsAsUsualWhileTheLocaleLoads)
{
    const FormatCase& row = GetParam();
    NSDateFormatter::prepareLocale(row.locale);
    // Sized before any thread starts, so the vector never reallocates and each thread writes an
    // element of its own.
    std::vector<NSString> texts(4);
    {
        // The jthreads join when this inner block ends, so every text is finished before the loop
        // below reads it.
        std::vector<std::jthread> others;
        for (std::size_t i = 1; i < texts.size(); ++i)
            others.emplace_back([&texts, &row, i] { texts[i] = formatInUtc(row); });
        // This thread formats as well, which makes four formatters competing for the locale with
        // the worker.
        texts[0] = formatInUtc(row);
    }
    for (const NSString& text : texts)
        EXPECT_EQ(text, QString::fromUtf16(row.expected)) << text.toStdString();
}

// A new row needs a locale that no other test here formats with; otherwise its data may already be
// loaded and the race is never exercised.
INSTANTIATE_TEST_SUITE_P(Locales, NSDateFormatterPreparedTest,
    ::testing::Values(FormatCase { "es_ES", "MMM dd yyyy, hh:mm", u"05 mar 2024, 15:07" },
        FormatCase { "it_IT", "MMM dd yyyy", u"05 mar 2024" },
        FormatCase { "pt_BR", "MMM dd yyyy, hh:mm", u"05 de mar. de 2024, 15:07" },
        FormatCase { "ko_KR", "hh:mm", u"오후 03:07" }));

// With no template there is no format to apply: both the text and the format come back empty.
TEST(NSDateFormatterSettings, WithoutATemplateItFormatsNothing)
{
    NSDateFormatter formatter;
    EXPECT_TRUE(formatter.stringFromDate(utcDate(2024, 3, 5, 15, 7)).isEmpty());
    EXPECT_TRUE(formatter.dateFormat().isEmpty());
}

} // namespace
