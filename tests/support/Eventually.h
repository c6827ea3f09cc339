#pragma once

#include <QTest>

#include <gtest/gtest.h>

// Waits, with the event loop running, until a condition holds (five seconds at most) and fails
// the test, returning from it as ASSERT does, when it never does. Qt's QTRY_*, QVERIFY and
// QCOMPARE report to the log of a QtTest run, which a gtest program never starts: their failure
// only returns from the test body, and gtest counts the test as passed.
#define ASSERT_EVENTUALLY(condition)                                                               \
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(condition); })) << "never true: " #condition

#define ASSERT_EVENTUALLY_EQ(actual, expected)                                                     \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); });                             \
        ASSERT_EQ(actual, expected);                                                               \
    } while (false)
