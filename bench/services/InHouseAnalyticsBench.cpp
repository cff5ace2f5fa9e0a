// Tracking one in-house event with 0, 1,000 and 10,000 records already
// queued: the GL thread's time per event (the queue file is rewritten by the
// writer's worker), and beside it, as the baseline, the event together with
// its whole write (JsonCpp quoting, then the host's atomic replace through
// Java), which is what the GL thread waited for when it wrote the file itself.
#include "services/DNMInHouseAnalytics.h"

#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMTimer.h"

#include "TestJvm.h"

#include <benchmark/benchmark.h>

#include <string>

using dunmere::DNMInHouseAnalytics;

namespace {

void trackWithQueued(benchmark::State& state, bool waitForTheFile) {
    vqtest::jvm();
    dunmere::DNMTimer::PauseTimer();  // no uploads
    DNMInHouseAnalytics* q = DNMInHouseAnalytics::GetInStance();
    q->initialize("vq-app", "player-0001", "Android", "http://127.0.0.1:1/tracker");
    platform::Array* queue = q->getQueueData();
    queue->removeAllObjects();
    const auto queued = static_cast<std::size_t>(state.range(0));
    {
        platform::ScopedAutoreleasePool pool;
        q->trackInhouseAnalytics("economy", "source", "Hourly_bonus", "1500", "", "", "12500", "40", "Android");
        platform::Object* record = queue->objectAtIndex(0);
        for (std::size_t i = 1; i < queued; ++i) queue->addObject(record);
        if (queued == 0) queue->removeAllObjects();
        q->SaveQueuedData();
    }
    for (auto _ : state) {
        {
            platform::ScopedAutoreleasePool pool;
            q->trackInhouseAnalytics("economy", "sink", "Hand_lost", "500", "", "", "12000", "41", "Android");
            if (waitForTheFile) q->FlushQueueFile();
        }
        state.PauseTiming();
        queue->removeObjectAtIndex(queue->count() - 1);
        q->SaveQueuedData();
        q->FlushQueueFile();  // each timed event starts with the disk idle
        vqtest::clearJavaCalls();  // the host records every save's content
        state.ResumeTiming();
    }
    state.counters["queued"] = static_cast<double>(queued);
}
void BM_TrackOneEvent(benchmark::State& state) {
    trackWithQueued(state, false);
}
void BM_TrackOneEventAndWriteTheFile(benchmark::State& state) {
    trackWithQueued(state, true);
}
BENCHMARK(BM_TrackOneEvent)->Arg(0)->Arg(1000)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TrackOneEventAndWriteTheFile)->Arg(0)->Arg(1000)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
