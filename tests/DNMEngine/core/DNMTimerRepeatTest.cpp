// Repeating timers: they stay in the pool for the process's life, so they
// live in a test process of their own. Each test invalidates its timers at
// the end; their targets are never freed.
#include "TimerTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using dunmere::DNMTimer;
using namespace timertest;

namespace {

class RepeatTest : public testing::Test {
protected:
    void TearDown() override {
        for (DNMTimer* t : timers_) t->invalidate();
        deliver();
    }
    Target* target() { return new Target(); }  // outlives its timer: never freed
    DNMTimer* held(Target* target, double duration, bool mainThread) {
        DNMTimer* t = heldTimer(target, duration, true, mainThread);
        timers_.push_back(t);
        return t;
    }
    std::vector<DNMTimer*> timers_;
};

// No two calls in one wall-clock second after `since`: the worker polls once
// a second (and at once when a timer is added or the pool resumed), so even a
// timer due at every poll does not fire at a spinning worker's pace.
void expectOnePerSecond(Target* target, const char* what, std::time_t since = 0) {
    std::set<std::time_t> seconds;
    for (const auto& call : target->snapshot()) {
        if (call.second <= since) continue;
        EXPECT_TRUE(seconds.insert(call.second).second) << what << ": two calls in second " << call.second;
    }
}

} // namespace

TEST_F(RepeatTest, RepeatingTimersFireOncePerWholeSecondPoll) {
    Target* everySecond = target();
    Target* dueAtOnce = target();
    Target* onWorker = target();
    held(everySecond, 1.0, true);
    held(onWorker, 1.0, false);
    held(dueAtOnce, 0.5, true);  // due at every poll
    std::time_t added = std::time(nullptr);  // adding wakes the worker: more polls in this second
    runFrames(3.3);

    for (Target* t : {everySecond, dueAtOnce, onWorker}) {
        EXPECT_GE(t->count(), 2);
        EXPECT_LE(t->count(), 6);
    }
    expectOnePerSecond(everySecond, "main 1 s");
    expectOnePerSecond(dueAtOnce, "main 0.5 s", added);
    expectOnePerSecond(onWorker, "worker 1 s");
    EXPECT_EQ(dueAtOnce->snapshot().front().thread, std::this_thread::get_id());
    EXPECT_EQ(everySecond->snapshot().front().thread, std::this_thread::get_id());
    EXPECT_NE(onWorker->snapshot().front().thread, std::this_thread::get_id());
    // A repeating timer never leaves the pool.
    for (DNMTimer* t : timers_) EXPECT_GE(t->retainCount(), 3u);
}

TEST_F(RepeatTest, PauseHoldsEveryTimerAndResumeFiresEachOnceThenOnSchedule) {
    Target* worker = target();
    Target* main = target();
    Target* silenced = target();
    // Paused first: a worker timer due at once could otherwise fire between
    // joining the pool and being invalidated.
    DNMTimer::PauseTimer();
    DNMTimer* invalidated = held(silenced, 0, false);
    invalidated->invalidate();
    DNMTimer* w = held(worker, 1.0, false);
    held(main, 1.0, true);
    double before = w->getDurationTime();
    runFrames(2.2);  // both fell due during the pause, at least once over
    EXPECT_EQ(worker->count(), 0);
    EXPECT_EQ(main->count(), 0);
    EXPECT_EQ(w->getDurationTime(), before);  // a pause changes no fire time

    DNMTimer::ResumeTimer();
    std::time_t resumed = std::time(nullptr);
    ASSERT_TRUE(runFramesUntil([&] { return worker->count() >= 1 && main->count() >= 1; }, 2));
    EXPECT_LE(worker->snapshot().front().second, resumed + 1);
    EXPECT_GE(w->getDurationTime(), static_cast<double>(resumed + 1));  // re-armed from the resume
    runFrames(1.2);
    EXPECT_GE(worker->count(), 2);  // and on schedule again
    expectOnePerSecond(worker, "worker");
    expectOnePerSecond(main, "main");

    EXPECT_EQ(silenced->count(), 0);  // invalidated: re-armed, never called
    EXPECT_EQ(invalidated->retainCount(), 3u);
}
