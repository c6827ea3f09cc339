#include "foundation/DispatchQueue.h"
#include "foundation/NSObject.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QSemaphore>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <ostream>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kTimeoutMs = 5000;

TEST(DispatchQueue, MainRunsLaterOnTheGuiThreadInOrder)
{
    QStringList ran;
    QThread* ranOn = nullptr;
    DispatchQueue::main().async([&] { ran << "first"; });
    DispatchQueue::main().async([&] {
        ran << "second";
        ranOn = QThread::currentThread();
    });

    // Not run inside async: only once the event loop gets to it.
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }, kTimeoutMs));
    EXPECT_EQ(ran, QStringList({ "first", "second" }));
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST(DispatchQueue, MainFromAWorkerThreadRunsOnTheGuiThread)
{
    std::atomic<QThread*> ranOn = nullptr;
    std::thread worker(
        [&] { DispatchQueue::main().async([&] { ranOn = QThread::currentThread(); }); });
    worker.join();

    EXPECT_TRUE(QTest::qWaitFor([&] { return ranOn.load() != nullptr; }, kTimeoutMs));
    EXPECT_EQ(ranOn.load(), QCoreApplication::instance()->thread());
}

TEST(DispatchQueue, GlobalRunsOffTheMainThread)
{
    std::atomic<QThread*> ranOn = nullptr;
    DispatchQueue::global().async([&] { ranOn = QThread::currentThread(); });

    EXPECT_TRUE(QTest::qWaitFor([&] { return ranOn.load() != nullptr; }, kTimeoutMs));
    EXPECT_NE(ranOn.load(), QCoreApplication::instance()->thread());
}

// Qt GUI 6.4 hands parts of the GUI thread's painting to Qt's global pool and waits for them:
// a global queue full of long work must leave that pool free.
TEST(DispatchQueue, GlobalWorkLeavesQtsPoolFree)
{
    const int blocking = QThreadPool::globalInstance()->maxThreadCount() + 1;
    QSemaphore started;
    QSemaphore release;
    std::atomic<bool> inQtsPool = false;
    for (int work = 0; work < blocking; ++work)
        DispatchQueue::global().async([&] {
            inQtsPool = inQtsPool || QThreadPool::globalInstance()->contains(QThread::currentThread());
            started.release();
            release.acquire();
        });
    const bool began = started.tryAcquire(1, kTimeoutMs);
    QSemaphore painted;
    QThreadPool::globalInstance()->start([&] { painted.release(); });
    const bool qtsPoolRan = painted.tryAcquire(1, kTimeoutMs);

    release.release(blocking);
    DispatchQueue::global().waitForWork();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(began);
    EXPECT_TRUE(qtsPoolRan);
    EXPECT_FALSE(inQtsPool.load());
}

// Background work yields the cores to the GUI thread on a busy machine.
TEST(DispatchQueue, GlobalWorkRunsBelowTheGuiThreadsPriority)
{
    std::atomic<int> workerNice = 0;
    DispatchQueue::global().async([&] { workerNice = getpriority(PRIO_PROCESS, id_t(gettid())); });
    DispatchQueue::global().waitForWork();
    EXPECT_GT(workerNice.load(), getpriority(PRIO_PROCESS, id_t(gettid())));
}

// Work scheduled for an object: whether the object is shared or a Qt object, and whether it
// is gone by the time the main queue gets to the work.
struct ContextCase {
    const char* name;
    bool qtObject;
    bool gone;
};

void PrintTo(const ContextCase& row, std::ostream* out)
{
    *out << row.name;
}

class DispatchContextTest : public ::testing::TestWithParam<ContextCase> { };

TEST_P(DispatchContextTest, MainRunsWorkOnlyForAnObjectThatStillLives)
{
    const ContextCase row = GetParam();
    auto controller = std::make_shared<NSObject>();
    auto* object = new QObject;
    bool ran = false;
    bool heldWhileRunning = false;
    std::weak_ptr<NSObject> watch = controller;
    if (row.qtObject)
        DispatchQueue::main().async(object, [&] { ran = true; });
    else
        DispatchQueue::main().async(watch, [&] {
            ran = true;
            heldWhileRunning = !watch.expired();
        });
    bool later = false;
    DispatchQueue::main().async([&] { later = true; });
    if (row.gone) {
        controller.reset();
        delete object;
        object = nullptr;
    }

    // The queue keeps its order: once the later work ran, the earlier one had its turn.
    ASSERT_TRUE(QTest::qWaitFor([&] { return later; }, kTimeoutMs));
    EXPECT_EQ(ran, !row.gone);
    if (!row.gone && !row.qtObject) {
        EXPECT_TRUE(heldWhileRunning);
    }
    delete object;
}

INSTANTIATE_TEST_SUITE_P(Contexts, DispatchContextTest,
    ::testing::Values(ContextCase { "SharedObjectAlive", false, false },
        ContextCase { "SharedObjectGone", false, true },
        ContextCase { "QtObjectAlive", true, false }, ContextCase { "QtObjectGone", true, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DispatchQueue, GlobalSkipsWorkForAGoneObject)
{
    auto gone = std::make_shared<NSObject>();
    std::weak_ptr<NSObject> watch = gone;
    gone.reset();
    std::atomic<bool> ran = false;
    DispatchQueue::global().async(watch, [&] { ran = true; });
    auto alive = std::make_shared<NSObject>();
    std::atomic<bool> ranAlive = false;
    DispatchQueue::global().async(alive, [&] { ranAlive = true; });

    EXPECT_TRUE(QTest::qWaitFor([&] { return ranAlive.load(); }, kTimeoutMs));
    DispatchQueue::global().waitForWork();
    EXPECT_FALSE(ran.load());
}

} // namespace
