#pragma once

#include <QThreadPool>

#include <functional>

// Worker threads for background work, below the GUI thread: they run at a lower scheduling
// priority, so on a busy machine the GUI thread, and the threads Qt's painting hands work to,
// get the cores first.
class WorkerPool {
public:
    explicit WorkerPool(int maxThreads);
    // A pool that lasts as long as the program; it is finished when the application goes.
    static WorkerPool& lasting(int maxThreads);

    void start(std::function<void()> work);
    // Blocks until all work, also work started meanwhile, has run.
    void waitForDone();
    // Drops the work not yet started and waits for the work running: for the application's
    // end, while what the work posts its results to still exists.
    void finish();

private:
    QThreadPool m_pool;
};
