// Typed-string factories: the cost of one value, and what it allocates.
#include "AllocationCounter.h"

#include "DNMEngine/core/DNMString.h"

#include <benchmark/benchmark.h>

#include <string>

using dunmere::DNMString;

namespace {

constexpr int kBatch = 1024;  // values per autorelease drain


// Times make(n) with n cycling through 0 to 1023, then repeats one batch untimed to count
// allocations. The returned values are left to the current autorelease pool, so nothing here
// releases them directly.
template <class Make>
void runFactory(benchmark::State& state, Make make) {
    platform::AutoreleasePool& pool = platform::AutoreleasePool::current();
    // Empties what earlier code left in the pool, so the first timed drain frees this run's values
    // alone.
    pool.drain();
    int n = 0;
    const long faultsBefore = vqbench::minorPageFaults();
    for (auto _ : state) {
        benchmark::DoNotOptimize(make(n));
        // This drain is inside the timed loop, so the time per value includes its release, and at
        // most 1024 values pile up.
        if (++n == kBatch) {
            pool.drain();
            n = 0;
        }
    }
    // Frees the last partial batch, when the iteration count is not a multiple of 1024, before the
    // faults are read and tracking starts.
    pool.drain();
    state.SetItemsProcessed(state.iterations());
    state.counters["faults_per_value"] =
        static_cast<double>(vqbench::minorPageFaults() - faultsBefore) / static_cast<double>(state.iterations());

    // Untimed: what one value allocates (the object and its text).
    vqbench::startTracking();
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(make(i));
    vqbench::AllocationStats stats = vqbench::stopTracking();
    pool.drain();
    state.counters["bytes_per_value"] = static_cast<double>(stats.allocatedBytes) / kBatch;
    state.counters["allocs_per_value"] = static_cast<double>(stats.allocations) / kBatch;
}

const std::string kShort = "player";
const std::string kLong(4096, 'x');

void BM_CreateWithBool(benchmark::State& s) { runFactory(s, [](int i) { return DNMString::createWithBool(i & 1); }); }
// The largest product is 1023 * 7919 = 8101137, well within int.
void BM_CreateWithInt(benchmark::State& s) { runFactory(s, [](int i) { return DNMString::createWithInt(i * 7919); }); }
void BM_CreateWithUInt(benchmark::State& s) {
    // Values run from 4000000000 to 4000001023: above the int maximum, below the unsigned one, and
    // ten digits each.
    runFactory(s, [](int i) { return DNMString::createWithUInt(4000000000u + static_cast<unsigned>(i)); });
}
void BM_CreateWithFloat(benchmark::State& s) {
    // Quarters up to 255.75, which a float holds exactly.
    runFactory(s, [](int i) { return DNMString::createWithFloat(static_cast<float>(i) * 0.25f); });
}
void BM_CreateWithDouble(benchmark::State& s) {
    runFactory(s, [](int i) { return DNMString::createWithDouble(i * 1234.5678); });
}
void BM_CreateWithShortString(benchmark::State& s) {
    runFactory(s, [](int) { return DNMString::createWithString(kShort); });
}
void BM_CreateWith4KiBString(benchmark::State& s) {
    runFactory(s, [](int) { return DNMString::createWithString(kLong); });
}
void BM_CreateWithFormat(benchmark::State& s) {
    runFactory(s, [](int i) { return DNMString::createWithFormat("%s:%d", "coins", i); });
}

} // namespace

BENCHMARK(BM_CreateWithBool);
BENCHMARK(BM_CreateWithInt);
BENCHMARK(BM_CreateWithUInt);
BENCHMARK(BM_CreateWithFloat);
BENCHMARK(BM_CreateWithDouble);
BENCHMARK(BM_CreateWithShortString);
BENCHMARK(BM_CreateWith4KiBString);
BENCHMARK(BM_CreateWithFormat);

BENCHMARK_MAIN();
