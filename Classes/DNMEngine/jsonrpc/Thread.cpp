#include "DNMEngine/jsonrpc/Thread.h"

#include "platform/Jni.h"
#include "platform/Object.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <sched.h>
#include <vector>

namespace System {

namespace {

// Detached threads kept after their work, each waiting for the next one. A
// start hands its work to a waiting thread, or makes a new thread when none
// waits, so works never queue behind one another. A thread just done first
// watches for a next work a short while (kWatch, yielding the processor)
// before it sleeps: calls that follow one another then skip the wake-up.
class KeptThreads {
public:
    // Runs the thread object's binding on a thread of its own; false when no
    // thread can be made.
    bool run(Thread* work) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!idle_.empty()) {
                Slot* slot = idle_.back();
                idle_.pop_back();
                slot->work.store(work, std::memory_order_release);
                // Under the lock: a watching thread may take the work, end it
                // and delete its slot, but only once the lock is free.
                slot->ready.notify_one();
                return true;
            }
        }
        auto* slot = new Slot();
        slot->work = work;
        slot->owner = this;
        pthread_attr_t attr;
        if (pthread_attr_init(&attr) != 0) {
            delete slot;
            return false;
        }
        pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
        pthread_t handle;
        bool ok = pthread_create(&handle, &attr, &KeptThreads::loop, slot) == 0;
        pthread_attr_destroy(&attr);
        if (!ok) delete slot;
        return ok;
    }

private:
    struct Slot {
        std::condition_variable ready;
        std::atomic<Thread*> work{nullptr};  // set under the mutex
        KeptThreads* owner = nullptr;
    };

    static constexpr std::chrono::microseconds kWatch{200};

    // Whether a work came while the slot watched, yielding, for kWatch.
    static bool watch(const Slot& slot) {
        const auto end = std::chrono::steady_clock::now() + kWatch;
        do {
            if (slot.work.load(std::memory_order_acquire)) return true;
            sched_yield();
        } while (std::chrono::steady_clock::now() < end);
        return slot.work.load(std::memory_order_acquire) != nullptr;
    }

    static void* loop(void* arg) {
        auto* slot = static_cast<Slot*>(arg);
        KeptThreads& self = *slot->owner;
        for (;;) {
            Thread::Call(slot->work.load(std::memory_order_acquire));  // may destroy the thread object
            platform::Jni::detachCurrentThread();
            std::unique_lock<std::mutex> lock(self.mutex_);
            slot->work.store(nullptr, std::memory_order_relaxed);
            if (self.idle_.size() >= static_cast<std::size_t>(Thread::kKeptThreads)) break;
            self.idle_.push_back(slot);
            lock.unlock();
            if (watch(*slot)) continue;
            lock.lock();
            if (!slot->ready.wait_for(lock, std::chrono::seconds(Thread::kKeptSeconds),
                                      [slot] { return slot->work.load(std::memory_order_relaxed) != nullptr; })) {
                self.idle_.erase(std::find(self.idle_.begin(), self.idle_.end(), slot));  // waited in vain
                break;
            }
        }
        delete slot;
        return nullptr;
    }

    std::mutex mutex_;
    std::vector<Slot*> idle_;
};

KeptThreads& keptThreads() {
    static auto* kept = new KeptThreads();  // lives for the process: its threads may outlive main
    return *kept;
}

} // namespace

Thread::Thread(ThreadArg* arg) : arg_(arg) {}

Thread::~Thread() {
    delete arg_;
}

bool Thread::Start(bool detach) {
    if (!arg_ || started_) return false;
    // Set before the thread exists: a detached thread may end, and its owner
    // destroy this object, before the start returns, so this object is not
    // touched after a detached start succeeds.
    started_ = true;
    detached_ = detach;
    if (detach) {
        if (keptThreads().run(this)) return true;
        started_ = false;
        return false;
    }
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) {
        started_ = false;
        return false;
    }
    pthread_t handle;
    bool ok = pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_JOINABLE) == 0 &&
              pthread_create(&handle, &attr, &Thread::Call, this) == 0;
    pthread_attr_destroy(&attr);
    if (ok) handle_ = handle;
    else started_ = false;
    return ok;
}

bool Thread::Join(void** result) {
    if (!started_ || detached_) return false;
    void* value = nullptr;
    if (pthread_join(handle_, &value) != 0) return false;
    started_ = false;
    if (result) *result = value;
    return true;
}

bool Thread::Stop() {
    return true;
}

void* Thread::Call(void* arg) {
    auto* self = static_cast<Thread*>(arg);
    // Worker threads release what they autorelease when their work is done.
    platform::ScopedAutoreleasePool pool;
    return self->arg_->Call();
}

int msleep(unsigned long ms) {
    timespec ts;
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    ts.tv_nsec = static_cast<long>((ms % 1000) * 1000000UL);
    return nanosleep(&ts, nullptr);
}

} // namespace System
