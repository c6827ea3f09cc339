/*
 * Runs work on a QThreadPool whose threads lower their own nice value before they run it. Lasting
 * pools are kept in one static list under a mutex, and a routine registered with the first of them
 * finishes the pools when the application object goes.
 */
#include "WorkerPool.h"

#include <QCoreApplication>

#include <memory>
#include <mutex>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Linux gives each thread a nice value of its own; QThread's priorities do nothing under the
// normal scheduling policy.
constexpr int backgroundNice = 10;

void lowerThisThread()
{
    // The initialiser runs once per thread, so later work on a reused pool thread makes no further
    // system call.
    static thread_local const bool lowered = [] {
        setpriority(PRIO_PROCESS, id_t(gettid()), backgroundNice);
        return true;
    }();
    Q_UNUSED(lowered);
}

} // namespace

WorkerPool::WorkerPool(int maxThreads)
{
    m_pool.setMaxThreadCount(qMax(1, maxThreads));
}

WorkerPool& WorkerPool::lasting(int maxThreads)
{
    static std::mutex mutex;
    static std::vector<std::unique_ptr<WorkerPool>> pools;
    std::lock_guard lock(mutex);
    if (pools.empty()) {
        qAddPostRoutine([] {
            std::lock_guard finishing(mutex);
            for (const auto& pool : pools)
                pool->finish();
        });
    }
    return *pools.emplace_back(std::make_unique<WorkerPool>(maxThreads));
}

void WorkerPool::start(std::function<void()> work)
{
    m_pool.start([work = std::move(work)] {
        lowerThisThread();
        work();
    });
}

void WorkerPool::waitForDone()
{
    m_pool.waitForDone();
}

void WorkerPool::finish()
{
    // Clearing comes first: waitForDone() alone would run the whole queue.
    m_pool.clear();
    m_pool.waitForDone();
}
