#pragma once

#include "DNMEngine/jsonrpc/ThreadArg.h"

#include <pthread.h>

namespace System {

// One thread of execution running a binding, which it owns. Every thread of
// the system is started detached; the object may be destroyed only once its
// thread no longer runs the binding.
//
// A detached start runs the binding on a thread of its own, but that thread
// may be one kept from an earlier detached start: after its work a thread
// waits a while (up to kKeptSeconds, at most kKeptThreads of them) for the
// next one, with its autorelease pool drained and the Java VM let go of.
class Thread {
public:
    explicit Thread(ThreadArg* arg);
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Creates the thread, detached when asked; false without a binding or
    // when the thread cannot be created.
    bool Start(bool detach);
    // Waits for a joinable thread and stores its result; false at once for a
    // thread started detached (or not started), leaving `result` untouched.
    bool Join(void** result);
    // Does nothing: threads end when their work returns.
    bool Stop();

    // The thread's entry point; `arg` is the Thread object.
    static void* Call(void* arg);

    static constexpr int kKeptThreads = 16;
    static constexpr int kKeptSeconds = 30;

private:
    ThreadArg* arg_;
    pthread_t handle_{};
    bool started_ = false;
    bool detached_ = false;
};

// Sleeps for the given milliseconds in one nanosleep; a sleep cut short by a
// signal is not resumed. Returns the nanosleep status.
int msleep(unsigned long ms);

} // namespace System
