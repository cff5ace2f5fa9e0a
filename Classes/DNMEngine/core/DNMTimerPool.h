#pragma once

#include "DNMEngine/jsonrpc/Mutex.h"
#include "DNMEngine/jsonrpc/Thread.h"
#include "platform/Array.h"

#include <atomic>
#include <ctime>
#include <semaphore.h>
#include <vector>

namespace dunmere {

class DNMTimer;

// Owns every live timer and one detached worker that polls them against the
// wall clock once per whole second (at once when a timer is added or the
// pool resumed), sleeping in between and while paused. Main-thread timers are
// handed to the GL thread as the notification "ProcessInMainThread".
//
// The worker holds the pool's own reference. When the last timer has left an
// unpaused pool, the pool closes: the singleton is cleared, the worker ends
// and releases its reference, and the next GetTimerPool makes a new pool.
// Pending hand-overs keep a closed pool alive until they are delivered, and
// each pool fires only the hand-overs it posted itself. Adding a timer to,
// or pausing, a pool that has closed meanwhile goes to its successor.
class DNMTimerPool : public platform::Object {
public:
    // The singleton, created with its worker on first use. The pool is
    // autoreleased for the caller, so the pointer stays valid until the
    // caller's autorelease pool drains even if the pool closes meanwhile.
    static DNMTimerPool* GetTimerPool();

    // Retains the timer in the list and wakes the worker.
    void AddToPool(DNMTimer* timer);
    void PauseTimer();
    void ResumeTimer();

    // Worker: hands a due main-thread timer to the GL thread.
    void postToMainThread(DNMTimer* timer);
    // GL thread, by delivery of "ProcessInMainThread": fires the timer.
    void processInMainThread(platform::Object* data);
    // The worker's body.
    void* MethodForThread(void* arg);

private:
    DNMTimerPool();
    ~DNMTimerPool() override;

    bool isPaused();
    void pollOnce(double now);
    // Closes the pool (and clears the singleton) when its list is empty and
    // it is not paused; true when closed.
    bool closeWhenIdle();
    void wake();
    // Until time() reads `second`, or a wake-up.
    void sleepUntil(std::time_t second);

    System::Mutex listLock_;
    platform::Array timers_;              // under listLock_; each retained
    std::vector<DNMTimer*> handOvers_;    // under listLock_; posted, not yet delivered
    bool closed_ = false;                 // written under listLock_ and pauseLock_
    std::atomic<bool> starting_{true};    // until the first timer is added
    System::Mutex pauseLock_;
    bool paused_ = false;                 // under pauseLock_
    sem_t wakeUp_;                        // posted by AddToPool and ResumeTimer
    void* workerResult_ = nullptr;
    System::Thread* worker_;              // owns the binding of MethodForThread
};

} // namespace dunmere
