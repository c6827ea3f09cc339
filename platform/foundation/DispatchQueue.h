#pragma once

#include <functional>

// The main queue is Qt's event loop on the GUI thread; the global queue is a worker pool.
class DispatchQueue {
public:
    static DispatchQueue& main();
    static DispatchQueue& global();

    void async(std::function<void()> work);

private:
    explicit DispatchQueue(bool isMain)
        : m_isMain(isMain)
    {
    }

    bool m_isMain;
};
