#include "DispatchQueue.h"

#include "NSObject.h"
#include "WorkerPool.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace {

// Loads read files and check their bytes: two threads keep up with the disk, and more would
// only crowd the cores that the GUI thread's painting needs.
WorkerPool& workers()
{
    static WorkerPool& pool = WorkerPool::lasting(qMin(2, QThread::idealThreadCount()));
    return pool;
}

} // namespace

DispatchQueue& DispatchQueue::main()
{
    static DispatchQueue queue(true);
    return queue;
}

DispatchQueue& DispatchQueue::global()
{
    static DispatchQueue queue(false);
    return queue;
}

void DispatchQueue::async(std::function<void()> work)
{
    if (m_isMain)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
    else
        workers().start(std::move(work));
}

void DispatchQueue::waitForWork()
{
    if (!m_isMain)
        workers().waitForDone();
}

void DispatchQueue::async(const std::weak_ptr<NSObject>& context, std::function<void()> work)
{
    if (m_isMain) {
        async([context, work = std::move(work)] {
            if (const NSObjectPtr alive = context.lock())
                work();
        });
        return;
    }
    async([context, work = std::move(work)] {
        if (!context.expired())
            work();
    });
}

void DispatchQueue::async(QObject* context, std::function<void()> work)
{
    async([context = QPointer<QObject>(context), work = std::move(work)] {
        if (context)
            work();
    });
}
