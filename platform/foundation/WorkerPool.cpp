#include "WorkerPool.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Linux gives each thread a nice value of its own; QThread's priorities do nothing under the
// normal scheduling policy.
constexpr int backgroundNice = 10;

void lowerThisThread()
{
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
    m_pool.clear();
    m_pool.waitForDone();
}
