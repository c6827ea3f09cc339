#pragma once

#include "Forward.h"

#include <functional>

class QObject;

// The main queue is Qt's event loop on the GUI thread; the global queue is a worker pool.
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

private:
    explicit DispatchQueue(bool isMain)
        : m_isMain(isMain)
    { }

    bool m_isMain;
};
