#pragma once

#include "DNMEngine/jsonrpc/Mutex.h"
#include "platform/Selector.h"

#include <atomic>

namespace dunmere {

class DNMTimerPool;

// A one-shot or repeating timer that calls target's selector a number of
// seconds after arming, on the timer pool's worker thread or (main-thread
// timers) on the GL thread. Fire times are whole seconds of the wall clock,
// so a duration below one second is due at once.
//
// Ownership: the factories hand the new timer's one reference to the pool,
// whose list takes a second; the pool gives up both when a one-shot timer
// completes. The pointer returned is borrowed: valid while the timer is in
// the pool (a repeating timer stays for the process's life). The target is
// not retained.
class DNMTimer : public platform::Object {
public:
    DNMTimer(platform::Object* target, platform::SelectorVoid selector);
    ~DNMTimer() override;

    static DNMTimer* setTimerWithDuration(double duration, platform::Object* target, platform::SelectorVoid selector,
                                          bool repeat);
    static DNMTimer* setTimerWithDurationInMainThread(double duration, platform::Object* target,
                                                      platform::SelectorVoid selector, bool repeat);

    // Arms the timer and hands the caller's reference to the pool.
    void initTimerWithDuration(double duration, bool repeat);
    // Next due at the wall clock's whole second now + seconds (truncated).
    void setTimerTime(double seconds);
    // The selector is not called any more; the timer stays in the pool.
    void invalidate();
    // One poll of the pool's worker at whole second `now`: fires the timer
    // when due and re-arms a repeating one; true when it must leave the pool.
    bool processCompleted(double now);
    // Calls the selector unless invalidated or without target.
    void process();

    static void PauseTimer();
    static void ResumeTimer();

    // Fire time: the whole second at which the timer is next due.
    virtual double getDurationTime() const { return fireTime_.load(std::memory_order_relaxed); }
    virtual void setDurationTime(double t) { fireTime_.store(t, std::memory_order_relaxed); }
    virtual double getDuration() const { return duration_.load(std::memory_order_relaxed); }
    virtual void setDuration(double d) { duration_.store(d, std::memory_order_relaxed); }
    virtual bool getCanRepeate() const { return repeat_.load(std::memory_order_relaxed); }
    virtual void setCanRepeate(bool r) { repeat_.store(r, std::memory_order_relaxed); }
    virtual bool getCanInvalidate() const;
    virtual void setCanInvalidate(bool invalidated);
    virtual bool getCanCallInMainThread() const { return mainThread_.load(std::memory_order_relaxed); }
    virtual void setCanCallInMainThread(bool m) { mainThread_.store(m, std::memory_order_relaxed); }

private:
    friend class DNMTimerPool;

    void arm(double duration, bool repeat, bool mainThread);

    mutable System::Mutex invalidationLock_;
    platform::Object* target_;
    platform::SelectorVoid selector_;
    // Written on the GL thread before the timer joins the pool and by the
    // worker when it re-arms; atomic so that the getters may be read anywhere.
    std::atomic<double> fireTime_{0};
    std::atomic<double> duration_{0};
    std::atomic<bool> repeat_{false};
    std::atomic<bool> mainThread_{false};
    bool invalidated_ = false;  // under invalidationLock_
    DNMTimerPool* pool_ = nullptr;  // the pool whose list holds the timer; set under its list lock
};

} // namespace dunmere
