#include "ImageDecodeQueue.h"

#include "foundation/WorkerPool.h"

#include <QCoreApplication>
#include <QThread>

namespace {

WorkerPool& pool()
{
    static WorkerPool decoders(qBound(1, QThread::idealThreadCount() - 1, 4));
    static const bool registered = [] {
        qAddPostRoutine([] { decoders.finish(); });
        return true;
    }();
    Q_UNUSED(registered);
    return decoders;
}

} // namespace

void ImageDecodeQueue::async(std::function<void()> work)
{
    pool().start(std::move(work));
}
