#include "DispatchQueue.h"

#include "NSObject.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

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
        QThreadPool::globalInstance()->start(std::move(work));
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
