#include "foundation/DispatchQueue.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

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

} // namespace
