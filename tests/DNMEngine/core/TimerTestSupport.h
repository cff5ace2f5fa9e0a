#pragma once

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMTimer.h"
#include "DNMEngine/core/DNMTimerPool.h"
#include "GlThreadPump.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

namespace timertest {

// A timer's target: records the thread and the wall-clock second of each call.
struct Target : platform::Object {
    struct Call {
        std::thread::id thread;
        std::time_t second;
    };

    void fire() {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back({std::this_thread::get_id(), std::time(nullptr)});
    }
    int count() {
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<int>(calls.size());
    }
    std::vector<Call> snapshot() {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }

    std::mutex mutex;
    std::vector<Call> calls;
};

inline platform::SelectorVoid fire() {
    return VQ_SEL_VOID(Target::fire);
}

inline void deliver() { vqtest::pumpOnce(); }

inline std::chrono::steady_clock::duration inSeconds(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// Runs GL-thread frames (notification delivery every 2 ms) until `done` holds
// or `seconds` have passed; whether `done` held.
template <class Done>
bool runFramesUntil(Done done, double seconds) {
    return vqtest::pumpUntil(done, inSeconds(seconds), std::chrono::milliseconds(2));
}

// Waits, without frames, until `done` holds or `seconds` have passed,
// checking as often as it can (to catch the worker in the act).
template <class Done>
bool waitFor(Done done, double seconds) {
    return vqtest::waitWithoutDelivery(done, inSeconds(seconds), std::chrono::steady_clock::duration::zero());
}

// Runs frames for the whole time.
inline void runFrames(double seconds) {
    runFramesUntil([] { return false; }, seconds);
}

// A timer that the test holds a reference on (besides the pool's two), so it
// can watch the pool let go of it. A main-thread timer from the factory
// cannot be freed before this thread's next delivery (the hand-over holds
// it), so taking the reference afterwards is safe.
inline dunmere::DNMTimer* heldTimer(Target* target, double duration, bool repeat, bool mainThread) {
    platform::ScopedAutoreleasePool pool;
    if (mainThread) {
        auto* timer = dunmere::DNMTimer::setTimerWithDurationInMainThread(duration, target, fire(), repeat);
        timer->retain();
        return timer;
    }
    auto* timer = new dunmere::DNMTimer(target, fire());
    timer->retain();
    timer->initTimerWithDuration(duration, repeat);
    return timer;
}

// Whether the pool is still registered for its hand-overs, i.e. alive.
inline bool poolAlive(dunmere::DNMTimerPool* pool) {
    return dunmere::DNMNotificationCenter::sharedNotificationCenter()->hasObserver(pool, "ProcessInMainThread");
}

} // namespace timertest
