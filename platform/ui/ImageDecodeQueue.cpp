/*
 * Passes decode work to one pool, obtained on first use.
 */
#include "ImageDecodeQueue.h"

#include "foundation/WorkerPool.h"

#include <QThread>

namespace {

WorkerPool& pool()
{
    // Eight cores give 4 threads, three give 2, and one still gives 1.
    static WorkerPool& decoders
        = WorkerPool::lasting(qBound(1, QThread::idealThreadCount() - 1, 4));
    return decoders;
}

} // namespace

void ImageDecodeQueue::async(std::function<void()> work)
{
    pool().start(std::move(work));
}
