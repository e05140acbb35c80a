// How a benchmark times a run: by the processor time of its own thread, since on a shared machine
// the wall clock also counts the other programs, and as the best of three runs, since other
// programs only ever add time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <functional>

inline double ThreadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The best of three runs of `run`, fewer once one takes longer than `enough` seconds.
inline double BestSeconds(const std::function<std::size_t()>& run, double enough)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const double t0 = ThreadSeconds();
        volatile std::size_t sink = run();
        (void)sink;
        best = std::min(best, ThreadSeconds() - t0);
        if (best > enough)
            break;
    }
    return best;
}
