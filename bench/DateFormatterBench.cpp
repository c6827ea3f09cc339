#include "foundation/NSDateFormatter.h"
#include "foundation/NSLocale.h"

#include <benchmark/benchmark.h>

namespace {

const NSDate sample = NSDate::dateWithTimeIntervalSince1970(1709651220);

// What a title cost when every entry made its own formatter.
void BM_NewFormatterPerDate(benchmark::State& state)
{
    for (auto _ : state) {
        NSDateFormatter formatter;
        formatter.setLocalizedDateFormatFromTemplate(QStringLiteral("MMM dd yyyy, hh:mm"));
        benchmark::DoNotOptimize(formatter.stringFromDate(sample));
    }
}

// One kept formatter, as the editor's title and the list's rows use it.
void BM_SharedFormatter(benchmark::State& state)
{
    NSDateFormatter formatter;
    formatter.setLocalizedDateFormatFromTemplate(QStringLiteral("MMM dd yyyy, hh:mm"));
    for (auto _ : state)
        benchmark::DoNotOptimize(formatter.stringFromDate(sample));
}

// A kept formatter after the current locale changed: the first date rebuilds it.
void BM_SharedFormatterAfterLocaleChange(benchmark::State& state)
{
    NSDateFormatter formatter;
    formatter.setLocalizedDateFormatFromTemplate(QStringLiteral("MMM dd yyyy, hh:mm"));
    bool german = false;
    for (auto _ : state) {
        german = !german;
        NSLocale::setCurrentLocaleIdentifier(
            german ? QStringLiteral("de_DE") : QStringLiteral("en_US"));
        benchmark::DoNotOptimize(formatter.stringFromDate(sample));
    }
    NSLocale::setCurrentLocaleIdentifier(std::nullopt);
}

} // namespace

BENCHMARK(BM_NewFormatterPerDate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SharedFormatter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SharedFormatterAfterLocaleChange)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
