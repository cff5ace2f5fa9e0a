/*
 * Replaces the global operator new and delete with versions over malloc and free that keep tallies
 * while tracking is on. The counters are shared atomics, so allocations on every thread count
 * between startTracking and stopTracking. A block's usable size is added when it is handed out and
 * subtracted when it is released.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <sys/resource.h>

namespace vqbench {

namespace {

std::atomic<bool> tracking{false};
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> allocated{0};
std::atomic<long long> live{0};
std::atomic<long long> peak{0};

void noteAllocation(void* p) {
    if (!p || !tracking.load(std::memory_order_relaxed)) return;
    auto size = static_cast<long long>(malloc_usable_size(p));
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocated.fetch_add(static_cast<std::size_t>(size), std::memory_order_relaxed);
    long long now = live.fetch_add(size, std::memory_order_relaxed) + size;
    long long seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once the peak is at least now: with now 300
    // and another thread storing 350, seen becomes 350 and 350 stays.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

void noteRelease(void* p) {
    if (!p || !tracking.load(std::memory_order_relaxed)) return;
    live.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
}

void* allocate(std::size_t size) {
    // malloc(0) may return null, which the next line would take for exhausted memory.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    noteAllocation(p);
    return p;
}

void release(void* p) {
    // The size must be read while the block is still allocated.
    noteRelease(p);
    std::free(p);
}

} // namespace

void startTracking() {
    allocations = 0;
    allocated = 0;
    live = 0;
    peak = 0;
    // Switched on last, so counting starts from zeroed tallies.
    tracking = true;
}

AllocationStats stopTracking() {
    tracking = false;
    AllocationStats s;
    s.allocations = allocations;
    s.allocatedBytes = allocated;
    s.peakBytes = static_cast<std::size_t>(peak.load() > 0 ? peak.load() : 0);
    return s;
}

long minorPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

} // namespace vqbench

void* operator new(std::size_t size) { return vqbench::allocate(size); }
void* operator new[](std::size_t size) { return vqbench::allocate(size); }
void operator delete(void* p) noexcept { vqbench::release(p); }
void operator delete[](void* p) noexcept { vqbench::release(p); }
void operator delete(void* p, std::size_t) noexcept { vqbench::release(p); }
void operator delete[](void* p, std::size_t) noexcept { vqbench::release(p); }
