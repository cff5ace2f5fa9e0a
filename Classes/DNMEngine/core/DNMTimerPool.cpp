#include "DNMEngine/core/DNMTimerPool.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMTimer.h"
#include "platform/Log.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace dunmere {

namespace {

const char* const kHandOver = "ProcessInMainThread";

// Guards the singleton pointer. Never destroyed: a worker may still use it
// while the process exits.
System::Mutex& singletonLock() {
    static System::Mutex* lock = new System::Mutex();
    return *lock;
}

DNMTimerPool* gPool = nullptr;  // under singletonLock()

} // namespace

DNMTimerPool* DNMTimerPool::GetTimerPool() {
    DNMTimerPool* pool;
    {
        System::ScopedLock lock(singletonLock());
        if (!gPool) gPool = new DNMTimerPool();  // its one reference belongs to the worker
        pool = gPool;
        pool->retain();
    }
    pool->autorelease();
    return pool;
}

DNMTimerPool::DNMTimerPool() {
    sem_init(&wakeUp_, 0, 0);
    worker_ = new System::Thread(
        new System::ThreadArgImpl<DNMTimerPool>(this, &DNMTimerPool::MethodForThread, nullptr));
    if (!worker_->Start(true)) platform::log("[DNM] DNMTimerPool: the worker thread could not be started");
    worker_->Join(&workerResult_);  // detached: returns at once
    DNMNotificationCenter::sharedNotificationCenter()->addObserver(
        this, VQ_SEL_OBJECT(DNMTimerPool::processInMainThread), kHandOver, nullptr);
}

DNMTimerPool::~DNMTimerPool() {
    DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this, kHandOver);
    {
        System::ScopedLock lock(singletonLock());
        if (gPool == this) gPool = nullptr;
    }
    // The worker has left its work for good (it released the pool's reference
    // as its last act), so its thread object and binding can go.
    delete worker_;
    sem_destroy(&wakeUp_);
}

void DNMTimerPool::AddToPool(DNMTimer* timer) {
    if (!timer) return;
    bool added = false;
    {
        System::ScopedLock lock(listLock_);
        if (!closed_) {
            if (!timers_.containsObject(timer)) {
                timers_.addObject(timer);
                timer->pool_ = this;
            }
            added = true;
        }
    }
    if (!added) {
        GetTimerPool()->AddToPool(timer);
        return;
    }
    starting_.store(false);
    wake();
}

void DNMTimerPool::PauseTimer() {
    bool closed;
    {
        System::ScopedLock lock(pauseLock_);
        closed = closed_;
        if (!closed) paused_ = true;
    }
    if (closed) GetTimerPool()->PauseTimer();
}

void DNMTimerPool::ResumeTimer() {
    bool closed;
    {
        System::ScopedLock lock(pauseLock_);
        closed = closed_;
        if (!closed) paused_ = false;
    }
    if (closed) {
        GetTimerPool()->ResumeTimer();
        return;
    }
    wake();
}

bool DNMTimerPool::isPaused() {
    System::ScopedLock lock(pauseLock_);
    return paused_;
}

void DNMTimerPool::postToMainThread(DNMTimer* timer) {
    retain();  // until the hand-over is delivered
    {
        System::ScopedLock lock(listLock_);
        handOvers_.push_back(timer);
    }
    DNMNotificationCenter::sharedNotificationCenter()->postNotification(kHandOver, timer);
}

void DNMTimerPool::processInMainThread(platform::Object* data) {
    {
        System::ScopedLock lock(listLock_);
        auto it = std::find_if(handOvers_.begin(), handOvers_.end(),
                               [data](const DNMTimer* t) { return static_cast<const platform::Object*>(t) == data; });
        if (it == handOvers_.end()) return;  // another pool's hand-over
        handOvers_.erase(it);
    }
    static_cast<DNMTimer*>(data)->process();
    release();  // may be the last reference
}

void* DNMTimerPool::MethodForThread(void*) {
    while (starting_.load()) {
        sem_wait(&wakeUp_);
    }
    for (;;) {
        while (sem_trywait(&wakeUp_) == 0) {
        }  // every wake-up so far is served by this poll
        std::time_t now = std::time(nullptr);
        bool paused = isPaused();
        if (!paused) pollOnce(static_cast<double>(now));
        if (closeWhenIdle()) break;
        if (paused) {
            sem_wait(&wakeUp_);
        } else {
            sleepUntil(now + 1);
        }
    }
    release();  // the pool's own reference; nothing of the pool is touched after this
    return nullptr;
}

void DNMTimerPool::pollOnce(double now) {
    // Objects that selectors autorelease on this thread go after each pass.
    platform::ScopedAutoreleasePool autoreleased;
    platform::Object* pass;
    {
        System::ScopedLock lock(listLock_);
        pass = timers_.copy();  // holds each timer for the length of the pass
    }
    for (platform::Object* o : *static_cast<platform::Array*>(pass)) {
        auto* timer = static_cast<DNMTimer*>(o);
        if (!timer->processCompleted(now)) continue;
        {
            System::ScopedLock lock(listLock_);
            timers_.removeObject(timer);
        }
        timer->release();  // the creation reference
    }
    pass->release();
}

bool DNMTimerPool::closeWhenIdle() {
    System::ScopedLock singleton(singletonLock());
    System::ScopedLock list(listLock_);
    System::ScopedLock pause(pauseLock_);
    if (!timers_.empty() || paused_) return false;
    closed_ = true;
    if (gPool == this) gPool = nullptr;
    return true;
}

void DNMTimerPool::wake() {
    sem_post(&wakeUp_);
}

void DNMTimerPool::sleepUntil(std::time_t second) {
    timespec deadline{};
    deadline.tv_sec = second;
    for (;;) {
        if (sem_timedwait(&wakeUp_, &deadline) == 0) return;  // woken: poll now
        if (errno == EINTR) continue;
        if (errno != ETIMEDOUT || std::time(nullptr) >= second) return;
        // time() reads a coarse clock that can trail the precise one by a
        // tick: wait a little more rather than poll the old second again.
        clock_gettime(CLOCK_REALTIME, &deadline);
        deadline.tv_nsec += 2000000;
        if (deadline.tv_nsec >= 1000000000) {
            deadline.tv_sec += 1;
            deadline.tv_nsec -= 1000000000;
        }
    }
}

} // namespace dunmere
