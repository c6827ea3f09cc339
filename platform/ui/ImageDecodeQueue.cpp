#include "ImageDecodeQueue.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

namespace {

QThreadPool& pool()
{
    static QThreadPool decoders;
    static const bool configured = [] {
        decoders.setMaxThreadCount(qBound(1, QThread::idealThreadCount() - 1, 4));
        // Decodes finish while the application, which their results are posted to, still exists.
        qAddPostRoutine([] {
            decoders.clear();
            decoders.waitForDone();
        });
        return true;
    }();
    Q_UNUSED(configured);
    return decoders;
}

} // namespace

void ImageDecodeQueue::async(std::function<void()> work)
{
    pool().start(std::move(work));
}
