#pragma once

#include <benchmark/benchmark.h>

// Runs the benchmarks registered in this program, with its arguments; the caller makes the
// application they need first.
inline int runRegisteredBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
