// One-shot timers and the pool's life: every test leaves the pool without
// timers, so each starts with a pool that ends when its last timer has gone.
#include "TimerTestSupport.h"

#include <gtest/gtest.h>


using dunmere::DNMTimer;
using dunmere::DNMTimerPool;
using namespace timertest;

namespace {

class TimerTest : public testing::Test {
protected:
    void TearDown() override { deliver(); }
    platform::ScopedAutoreleasePool pool_;
};

// Until only the test's own reference is left: the pool let go of the timer.
bool released(DNMTimer* timer) {
    return runFramesUntil([timer] { return timer->retainCount() == 1; }, 5);
}

// Runs frames until the pool has ended (its registration is gone).
bool ends(DNMTimerPool* pool) {
    return runFramesUntil([pool] { return !poolAlive(pool); }, 5);
}

} // namespace

TEST_F(TimerTest, OneShotOnTheWorkerFiresOnceAndLeavesThePool) {
    Target target;
    DNMTimer* timer = heldTimer(&target, 0.5, false, false);  // under a second: due at once
    ASSERT_TRUE(released(timer));
    ASSERT_EQ(target.count(), 1);
    EXPECT_NE(target.snapshot()[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(timer->getCanCallInMainThread());
    timer->release();
}

TEST_F(TimerTest, MainThreadTimerFiresAtTheNextDeliveryOnTheGlThread) {
    Target target;
    DNMTimer* timer = heldTimer(&target, 0, false, true);
    EXPECT_TRUE(timer->getCanCallInMainThread());
    // Handed over: the pool let go, the pending notification holds the timer.
    ASSERT_TRUE(waitFor([timer] { return timer->retainCount() == 2; }, 5));
    EXPECT_EQ(target.count(), 0);

    deliver();
    ASSERT_EQ(target.count(), 1);
    EXPECT_EQ(target.snapshot()[0].thread, std::this_thread::get_id());
    EXPECT_EQ(timer->retainCount(), 1u);
    deliver();
    EXPECT_EQ(target.count(), 1);
    timer->release();
}

TEST_F(TimerTest, FireTimeIsTheWholeSecondAfterArming) {
    Target target;
    DNMTimer::PauseTimer();  // nothing fires while the fields are read
    std::time_t before = std::time(nullptr);
    DNMTimer* timer = heldTimer(&target, 5.9, false, false);
    std::time_t after = std::time(nullptr);
    EXPECT_GE(timer->getDurationTime(), static_cast<double>(before + 5));
    EXPECT_LE(timer->getDurationTime(), static_cast<double>(after + 5));
    EXPECT_EQ(timer->getDurationTime(), static_cast<double>(static_cast<long>(timer->getDurationTime())));
    EXPECT_EQ(timer->getDuration(), 5.9);
    EXPECT_FALSE(timer->getCanRepeate());
    EXPECT_FALSE(timer->getCanInvalidate());

    timer->setTimerTime(0);  // due now
    DNMTimer::ResumeTimer();
    ASSERT_TRUE(released(timer));
    EXPECT_EQ(target.count(), 1);
    timer->release();
}

TEST_F(TimerTest, NullTargetOrInvalidatedTimerCallsNothingButStillLeaves) {
    Target target;
    DNMTimer::PauseTimer();
    auto* silent = new DNMTimer(nullptr, fire());
    silent->retain();
    {
        platform::ScopedAutoreleasePool pool;
        silent->initTimerWithDuration(0, false);
    }
    DNMTimer* invalidated = heldTimer(&target, 0, false, false);
    DNMTimer* invalidatedMain = heldTimer(&target, 0, false, true);
    invalidated->invalidate();
    invalidatedMain->invalidate();
    EXPECT_TRUE(invalidated->getCanInvalidate());
    DNMTimer::ResumeTimer();

    EXPECT_TRUE(released(silent));
    EXPECT_TRUE(released(invalidated));
    EXPECT_TRUE(released(invalidatedMain));
    EXPECT_EQ(target.count(), 0);
    for (DNMTimer* t : {silent, invalidated, invalidatedMain}) t->release();
}

TEST_F(TimerTest, PausedPoolFiresNothingThenEachDueTimerOnce) {
    Target onWorker, onMain;
    // Pausing first makes the pool (when there is none), which then waits.
    DNMTimer::PauseTimer();
    DNMTimer* a = heldTimer(&onWorker, 0, false, false);
    DNMTimer* b = heldTimer(&onMain, 0.2, false, true);
    runFrames(1.2);  // at least one whole-second poll would have come
    EXPECT_EQ(onWorker.count(), 0);
    EXPECT_EQ(onMain.count(), 0);
    EXPECT_EQ(a->retainCount(), 3u);  // still in the pool

    DNMTimer::ResumeTimer();
    EXPECT_TRUE(released(a));
    EXPECT_TRUE(released(b));
    EXPECT_EQ(onWorker.count(), 1);
    EXPECT_EQ(onMain.count(), 1);
    a->release();
    b->release();
}

TEST_F(TimerTest, PoolEndsWithItsLastTimerAndALaterUseStartsAfresh) {
    Target target;
    DNMTimerPool* pool;
    DNMTimer* timer;
    {
        platform::ScopedAutoreleasePool scope;
        pool = DNMTimerPool::GetTimerPool();
        EXPECT_EQ(DNMTimerPool::GetTimerPool(), pool);
        timer = heldTimer(&target, 0, false, false);
    }
    ASSERT_TRUE(released(timer));
    EXPECT_TRUE(ends(pool));
    timer->release();

    DNMTimer* next = heldTimer(&target, 0, false, false);
    EXPECT_TRUE(released(next));
    EXPECT_EQ(target.count(), 2);
    next->release();
}

// The worker, having fired its only timer, finds the list empty just as the
// next timer is added: the timer must land in a pool that polls it.
TEST_F(TimerTest, TimersAddedWhileThePoolEndsAreNotLost) {
    Target target;
    constexpr int kRounds = 300;
    for (int i = 0; i < kRounds; ++i) {
        platform::ScopedAutoreleasePool scope;
        DNMTimer::setTimerWithDuration(0, &target, fire(), false);
        if (i % 3 == 0) DNMTimer::setTimerWithDuration(0, &target, fire(), false);
        int expected = i + 1 + i / 3 + 1;
        ASSERT_TRUE(waitFor([&] { return target.count() >= expected; }, 5)) << "round " << i;
    }
    runFrames(0.05);
    EXPECT_EQ(target.count(), kRounds + (kRounds + 2) / 3);
}

// A main-thread timer handed over by a pool that then ended: the next pool
// must not fire it a second time, and the old pool goes once it is delivered.
TEST_F(TimerTest, HandOverFromAnEndedPoolIsFiredOnceByItsOwnPool) {
    Target first, second;
    DNMTimerPool* oldPool;
    {
        platform::ScopedAutoreleasePool scope;
        oldPool = DNMTimerPool::GetTimerPool();
        oldPool->retain();
        DNMTimer::setTimerWithDurationInMainThread(0, &first, fire(), false);
    }
    // Without a delivery the hand-over stays pending while the pool closes.
    ASSERT_TRUE(waitFor([oldPool] {
        platform::ScopedAutoreleasePool scope;
        return DNMTimerPool::GetTimerPool() != oldPool;
    }, 5));
    DNMTimer* later = heldTimer(&second, 0, false, true);
    ASSERT_TRUE(waitFor([later] { return later->retainCount() == 2; }, 5));  // handed over by the new pool
    EXPECT_TRUE(poolAlive(oldPool));

    deliver();  // both pools observe the one name
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(second.count(), 1);
    deliver();
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(second.count(), 1);

    oldPool->release();  // the last reference: the ended pool goes
    EXPECT_FALSE(poolAlive(oldPool));
    later->release();
}
