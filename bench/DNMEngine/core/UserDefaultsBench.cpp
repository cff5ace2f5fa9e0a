// User defaults: 10,000 typed sets over 200 keys, so 500 atomic writes of the
// whole store through the Java side (each also refreshes the last good copy).
#include "DNMEngine/core/DNMUserDefaults.h"

#include "TestJvm.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using dunmere::DNMUserDefaults;

namespace {

constexpr int kSets = 10000;
constexpr int kKeys = 200;

void BM_UserDefaultsTypedSets(benchmark::State& state) {
    vqtest::jvm();
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("settingKey" + std::to_string(i));
    for (auto _ : state) {
        state.PauseTiming();
        vqtest::clearJavaCalls();
        auto* d = new DNMUserDefaults();
        state.ResumeTiming();
        {
            platform::ScopedAutoreleasePool pool;
            for (int i = 0; i < kSets; ++i) {
                const std::string& key = keys[static_cast<std::size_t>(i % kKeys)];
                switch (i % 5) {
                case 0: d->setInt(i, key); break;
                case 1: d->setBool(i & 1, key); break;
                case 2: d->setFloat(i * 0.5f, key); break;
                case 3: d->setDouble(i * 0.25, key); break;
                default: d->setString("value " + std::to_string(i), key); break;
                }
            }
        }
        state.PauseTiming();
        d->release();
        state.ResumeTiming();
    }
    state.counters["writes"] = kSets / DNMUserDefaults::kChangesPerWrite;
    // Seconds per set (shown with an SI prefix: "u" is microseconds).
    state.counters["time_per_set"] = benchmark::Counter(
        kSets, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UserDefaultsTypedSets)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();  // writes wait on the disk

} // namespace

BENCHMARK_MAIN();
