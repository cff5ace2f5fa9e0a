#pragma once

// The calling thread's CPU time, for per-frame costs measured on the GL
// thread, and the frame budget they are weighed against (60 frames a second).

#include <ctime>

namespace vqbench {

constexpr double kFrameBudgetMs = 1000.0 / 60;

inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

} // namespace vqbench
