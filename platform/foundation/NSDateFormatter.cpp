#include "NSDateFormatter.h"

#include "DatePatternTable.h"
#include "NSLocale.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

icu::UnicodeString toIcu(const NSString& text)
{
    return icu::UnicodeString(
        reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

NSString fromIcu(const icu::UnicodeString& text)
{
    return NSString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// The hour letters of every clock: 12-hour (h, K) and 24-hour (H, k).
bool isHourField(QChar c)
{
    return c == u'h' || c == u'H' || c == u'k' || c == u'K';
}

// A template is a skeleton of field letters; spaces and punctuation in it carry no meaning.
// The hour becomes the locale's own ("j"), keeping its width: a template names the fields
// it shows, and the locale decides whether its clock has 12 hours or 24.
NSString skeletonOf(const NSString& dateTemplate)
{
    NSString skeleton;
    for (QChar c : dateTemplate) {
        if (isHourField(c))
            skeleton.append(u'j');
        else if (c.isLetter())
            skeleton.append(c);
    }
    return skeleton;
}

// Making a pattern generator loads the locale's data and costs milliseconds, so one generator
// per locale serves every formatter, on whatever thread it was made.
struct GeneratorCache {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<icu::DateTimePatternGenerator>> generators;
};

GeneratorCache& generatorCache()
{
    static GeneratorCache cache;
    return cache;
}

// The locale's generator, made at its first use; null when ICU cannot make one. The caller
// holds the cache's lock.
icu::DateTimePatternGenerator* generatorFor(
    GeneratorCache& cache, const icu::Locale& locale, UErrorCode& status)
{
    auto& generator = cache.generators[locale.getName()];
    if (!generator) {
        generator.reset(icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_FAILURE(status))
            generator.reset();
    }
    return generator.get();
}

// The best pattern for a skeleton in a locale: the one kept from an earlier start, or the
// generator's, which is then kept.
icu::UnicodeString bestPattern(
    const icu::Locale& locale, const NSString& skeleton, UErrorCode& status)
{
    GeneratorCache& cache = generatorCache();
    const std::lock_guard lock(cache.mutex);
    DatePatternTable& kept = DatePatternTable::shared();
    const QString localeName = QString::fromLatin1(locale.getName());
    if (const auto pattern = kept.find(localeName, skeleton))
        return toIcu(*pattern);
    icu::DateTimePatternGenerator* generator = generatorFor(cache, locale, status);
    if (!generator)
        return {};
    // Keep the requested widths of every field, the hour's included ("hh" stays two digits,
    // "15:07" in German as "03:07 PM" in English).
    const icu::UnicodeString pattern
        = generator->getBestPattern(toIcu(skeleton), UDATPG_MATCH_ALL_FIELDS_LENGTH, status);
    if (U_SUCCESS(status))
        kept.remember(localeName, skeleton, fromIcu(pattern));
    return pattern;
}

// Loads the locale's data for formatting: its generator, or when patterns of the locale are
// kept, one formatter's data (the locale's names, numbers and calendar), which ICU caches.
void loadLocale(const icu::Locale& locale)
{
    GeneratorCache& cache = generatorCache();
    std::unique_lock lock(cache.mutex);
    UErrorCode status = U_ZERO_ERROR;
    const auto kept = DatePatternTable::shared().anyFor(QString::fromLatin1(locale.getName()));
    if (!kept) {
        generatorFor(cache, locale, status);
        return;
    }
    lock.unlock();
    const icu::SimpleDateFormat format(toIcu(*kept), locale, status);
}

icu::Locale icuLocale(const NSString& identifier)
{
    return icu::Locale(identifier.toUtf8().constData());
}

} // namespace

NSDateFormatter::NSDateFormatter() = default;

void NSDateFormatter::prepareLocale(const NSString& identifier)
{
    // The caches are made before the worker, so that they outlive the worker's join at exit.
    (void)generatorCache();
    (void)DatePatternTable::shared();
    static std::mutex starting;
    static std::jthread worker;
    const std::lock_guard lock(starting);
    if (worker.joinable())
        worker.join();
    worker = std::jthread([locale = icuLocale(identifier)] { loadLocale(locale); });
}

NSDateFormatter::~NSDateFormatter() = default;

void NSDateFormatter::setLocalizedDateFormatFromTemplate(const NSString& dateTemplate)
{
    m_template = dateTemplate;
    m_stale = true;
}

void NSDateFormatter::setLocaleIdentifier(const NSString& identifier)
{
    m_locale = identifier;
    m_stale = true;
}

void NSDateFormatter::setTimeZoneIdentifier(const NSString& identifier)
{
    m_timeZone = identifier;
    m_stale = true;
}

void NSDateFormatter::update() const
{
    const bool followsCurrent = !m_locale || !m_timeZone;
    const quint64 generation = NSLocale::generation();
    if (!m_stale && (!followsCurrent || generation == m_localeGeneration))
        return;
    m_stale = false;
    m_localeGeneration = generation;
    rebuild(m_locale.value_or(NSLocale::currentLocaleIdentifier()),
        m_timeZone.value_or(NSLocale::currentTimeZoneIdentifier()));
}

void NSDateFormatter::rebuild(const NSString& localeIdentifier, const NSString& timeZone) const
{
    m_format.reset();
    m_pattern.clear();
    if (m_template.isEmpty())
        return;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icuLocale(localeIdentifier);
    const auto pattern = bestPattern(locale, skeletonOf(m_template), status);
    if (U_FAILURE(status))
        return;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status))
        return;
    format->adoptTimeZone(icu::TimeZone::createTimeZone(toIcu(timeZone)));
    m_pattern = fromIcu(pattern);
    m_format = std::move(format);
}

NSString NSDateFormatter::dateFormat() const
{
    update();
    return m_pattern;
}

NSString NSDateFormatter::stringFromDate(const NSDate& date) const
{
    update();
    if (!m_format)
        return {};
    icu::UnicodeString text;
    m_format->format(date.timeIntervalSince1970() * 1000.0, text);
    return fromIcu(text);
}
