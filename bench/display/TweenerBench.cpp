// 200 running value tweens, each handing its value to an update callback:
// one pass of the tweener with the autorelease pool drained as a frame does
// (CPU per pass and per tween update, allocations per update), and whole
// frames of the game loop with and without the tweens, in the same run.
#include "DNMEngine/core/NumberBox.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/Tween.h"
#include "DNMEngine/display/Tweener.h"
#include "AllocationCounter.h"
#include "HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <climits>

namespace {

constexpr int kTweens = 200;

// Keeps the last value it was handed, as a counter on screen would.
struct Receiver : platform::Object {
    double value = 0;
    void onUpdate(platform::Object* box) { value = static_cast<dunmere::NumberBox<double>*>(box)->getValue(); }
    void onComplete() {}
};

Receiver& receiver() {
    static Receiver* r = new Receiver();  // lives for the process
    return *r;
}

// Tweens that never end, over a mix of curves.
void startTweens() {
    const char* const curves[] = {dunmere::kTweenEaseNone, dunmere::kTweenEaseOutCubic,
                                  dunmere::kTweenEaseInOutElastic, dunmere::kTweenEaseOutBounce,
                                  dunmere::kTweenEaseInOutExpo};
    dunmere::Tweener::RemoveAllTweens();
    for (int i = 0; i < kTweens; ++i) {
        dunmere::Tweener::AddTween(curves[i % 5], 0, 1000, INT_MAX, &receiver(), VQ_SEL_VOID(Receiver::onComplete),
                                   VQ_SEL_OBJECT(Receiver::onUpdate));
    }
}

void pass() {
    dunmere::Tweener::UpdateTweens();
    platform::AutoreleasePool::current().drain();
}

void BM_TweenerPass200Tweens(benchmark::State& state) {
    startTweens();
    pass();  // warm-up
    vqbench::startTracking();
    pass();
    const vqbench::AllocationStats stats = vqbench::stopTracking();
    for (auto _ : state) pass();
    benchmark::DoNotOptimize(receiver().value);
    dunmere::Tweener::RemoveAllTweens();
    state.SetItemsProcessed(state.iterations() * kTweens);  // items: tween updates
    state.counters["allocs/update"] = double(stats.allocations) / kTweens;
    state.counters["bytes/update"] = double(stats.allocatedBytes) / kTweens;
}

void frames(benchmark::State& state, bool tweens) {
    if (tweens) startTweens();
    vqbench::HeadlessGame::shared().timeFrames(state, [](dunmere::DNMScreenManager*) {});
    dunmere::Tweener::RemoveAllTweens();
    state.SetItemsProcessed(state.iterations());
}

void BM_FrameWithoutTweens(benchmark::State& state) { frames(state, false); }
void BM_FrameWith200Tweens(benchmark::State& state) { frames(state, true); }

} // namespace

BENCHMARK(BM_TweenerPass200Tweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWith200Tweens)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
