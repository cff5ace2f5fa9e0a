// Notifications posted from 8 threads and delivered on one: the cost per
// notification and the memory that 1,000,000 of them need.
#include "AllocationCounter.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "platform/String.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using dunmere::DNMNotificationCenter;

namespace {

constexpr int kPosters = 8;
constexpr int kNotifications = 1000000;
// A reply name as the data connection posts it (short enough for the
// string's inline buffer, as most names of the system are).
const std::string kName = "User.getData";

struct Receiver : platform::Object {
    long received = 0;
    void receive(platform::Object*) { ++received; }
};

DNMNotificationCenter* center() {
    return DNMNotificationCenter::sharedNotificationCenter();
}

// Posts 1,000,000 notifications from 8 threads, each with a payload of its
// own (as a request worker posts its reply). With `whileDelivering` the
// delivering thread runs frames as they come; otherwise it delivers the whole
// queue once, after the posters are done (the worst case for memory).
void postAndDeliver(Receiver& receiver, bool whileDelivering) {
    receiver.received = 0;
    std::atomic<int> running{kPosters};
    std::vector<std::thread> posters;
    for (int t = 0; t < kPosters; ++t) {
        posters.emplace_back([&running] {
            auto* payload = new platform::String("reply");
            for (int i = 0; i < kNotifications / kPosters; ++i) center()->postNotification(kName, payload);
            payload->release();
            running.fetch_sub(1);
        });
    }
    if (whileDelivering) {
        while (running.load() > 0 || receiver.received < kNotifications) center()->ProcessFiredNotifications();
    }
    for (auto& p : posters) p.join();
    center()->ProcessFiredNotifications();
}

void BM_NotificationsFrom8Threads(benchmark::State& state) {
    bool whileDelivering = state.range(0) != 0;
    Receiver receiver;
    center()->addObserver(&receiver, VQ_SEL_OBJECT(Receiver::receive), kName, nullptr);
    for (auto _ : state) {
        postAndDeliver(receiver, whileDelivering);
        if (receiver.received != kNotifications) state.SkipWithError("notifications lost");
    }
    // Wall-clock seconds per notification (printed with an SI prefix: n = ns).
    state.counters["per_notification"] = benchmark::Counter(
        kNotifications, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);

    // One more run, untimed, counting what operator new hands out.
    vqbench::startTracking();
    postAndDeliver(receiver, whileDelivering);
    vqbench::AllocationStats stats = vqbench::stopTracking();
    state.counters["peak_MiB"] = static_cast<double>(stats.peakBytes) / (1024.0 * 1024.0);
    state.counters["allocs_per_notification"] = static_cast<double>(stats.allocations) / kNotifications;
    center()->removeObserver(&receiver);
}

} // namespace

BENCHMARK(BM_NotificationsFrom8Threads)
    ->ArgName("delivering_meanwhile")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

BENCHMARK_MAIN();
