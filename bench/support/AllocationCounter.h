#pragma once

#include <cstddef>

namespace vqbench {

// Counts the bytes that operator new hands out while tracking is on (this
// library replaces the global operator new and delete). Untimed passes use
// it to report the memory a piece of work needs.
struct AllocationStats {
    std::size_t allocations = 0;
    std::size_t allocatedBytes = 0;  // everything handed out
    std::size_t peakBytes = 0;       // the highest live total above the start
};

void startTracking();
AllocationStats stopTracking();

// The process's minor page faults so far (memory the system hands in anew).
long minorPageFaults();

} // namespace vqbench
