#include "foundation/NSNotificationCenter.h"
#include "model/DataService.h"

#include <benchmark/benchmark.h>

namespace {

// Stands in for a list and an editor: one observer of each store notification.
// The centre holds observers weakly, so the listener answers through a shared object.
class Listener {
public:
    Listener()
    {
        m_observer->answer("entries:", [this](const NSObjectPtr&) { ++entriesPosts; });
        m_observer->answer("entry:", [this](const NSObjectPtr&) { ++entryPosts; });
        auto& center = NSNotificationCenter::defaultCenter();
        center.addObserver(m_observer.get(), "entries:", JournalNotifications::entriesUpdated());
        center.addObserver(m_observer.get(), "entry:", JournalNotifications::entryUpdated());
    }
    ~Listener() { NSNotificationCenter::defaultCenter().removeObserver(m_observer.get()); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    int64_t entriesPosts = 0;
    int64_t entryPosts = 0;

private:
    class Answerer : public NSObject {
    public:
        void answer(const SEL& selector, Method method)
        {
            registerSelector(selector, std::move(method));
        }
    };
    std::shared_ptr<Answerer> m_observer = std::make_shared<Answerer>();
};

// Every entry gets text of its own, so a long-text store really holds that much text.
void fillStore(int64_t count, qsizetype textLength)
{
    auto& entries = DataService::shared().entries;
    entries.clear();
    entries.reserve(size_t(count));
    for (int64_t i = 0; i < count; ++i) {
        Entry entry = Entry::newEntry();
        NSString text = QStringLiteral("Entry %1 ").arg(i);
        if (text.size() < textLength)
            text.append(NSString(textLength - text.size(), QChar(char16_t(u'a' + i % 26))));
        entry.log = text;
        entries.push_back(std::move(entry));
    }
}

// One real change per call: the middle entry's favourite flag flips, so update replaces it
// and posts both notifications.
void updateMiddleEntry(benchmark::State& state, qsizetype textLength)
{
    fillStore(state.range(0), textLength);
    Listener listener;
    auto& entries = DataService::shared().entries;
    const size_t middle = entries.size() / 2;

    for (auto _ : state) {
        Entry changed = entries[middle];
        changed.isFavorite = !changed.isFavorite;
        DataService::shared().update(changed);
    }

    if (listener.entryPosts != state.iterations() || listener.entriesPosts != state.iterations())
        state.SkipWithError("update did not post both notifications on every call");
    state.counters["entries"] = double(entries.size());
    entries.clear();
    entries.shrink_to_fit();
}

void BM_UpdateShortTexts(benchmark::State& state)
{
    updateMiddleEntry(state, 40);
}

void BM_UpdateLongTexts(benchmark::State& state)
{
    updateMiddleEntry(state, 10 * 1024);
}

} // namespace

BENCHMARK(BM_UpdateShortTexts)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateLongTexts)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
