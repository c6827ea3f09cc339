#pragma once

#include "RunBenchmarks.h"

#include "resources/Scenes.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

// Offscreen windows are exposed from the event loop.
inline bool waitForExposed(QWidget* window)
{
    for (int round = 0; round < 1000; ++round) {
        if (window->windowHandle() && window->windowHandle()->isExposed())
            return true;
        QCoreApplication::processEvents();
    }
    return false;
}

inline void flushClosedWindows()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the registered benchmarks in an application on Qt's offscreen platform, with the
// application's resources registered.
inline int runOffscreenBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    registerResources();
    return runRegisteredBenchmarks(argc, argv);
}
