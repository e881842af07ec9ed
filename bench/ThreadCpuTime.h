#pragma once

#include <benchmark/benchmark.h>

#include <ctime>

// The calling thread's CPU time, in seconds.
inline double threadCpuSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The thread's CPU time of one frame; its bitmap goes before the next frame, as the window lets
// it go.
template <typename Frame>
double threadCpuSecondsOfFrame(Frame&& frame)
{
    double start = threadCpuSeconds();
    {
        auto bitmap = frame();
        benchmark::DoNotOptimize(bitmap);
    }
    return threadCpuSeconds() - start;
}
