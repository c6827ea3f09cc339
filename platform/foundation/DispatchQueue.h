#pragma once

#include "Forward.h"

#include <functional>

class QObject;

// The main queue is Qt's event loop on the GUI thread; the global queue is a worker pool of
// its own. It never uses Qt's global pool: Qt GUI 6.4 splits large fills and scalings of the
// GUI thread's painting into that pool and waits for them, so long work there would stall the
// window. Work still queued when the application ends is dropped.
class DispatchQueue {
public:
    static DispatchQueue& main();
    static DispatchQueue& global();

    void async(std::function<void()> work);
    // Work for an object that may go before the work's turn comes: it runs only if the object
    // still lives then. On the main queue the object is held while the work runs; a worker
    // only checks, since the last release of a view or controller must not happen there.
    void async(const std::weak_ptr<NSObject>& context, std::function<void()> work);
    // The same for a Qt object, which must not be deleted on another thread meanwhile.
    void async(QObject* context, std::function<void()> work);

    // Blocks until the global queue has run all its work, also work queued meanwhile.
    void waitForWork();

private:
    explicit DispatchQueue(bool isMain)
        : m_isMain(isMain)
    { }

    bool m_isMain;
};
