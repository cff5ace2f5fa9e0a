#include "DNMEngine/jsonrpc/Thread.h"

#include "platform/Object.h"

#include <ctime>

namespace System {

Thread::Thread(ThreadArg* arg) : arg_(arg) {}

Thread::~Thread() {
    delete arg_;
}

bool Thread::Start(bool detach) {
    if (!arg_ || started_) return false;
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    if (pthread_attr_setdetachstate(&attr, detach ? PTHREAD_CREATE_DETACHED : PTHREAD_CREATE_JOINABLE) != 0) {
        pthread_attr_destroy(&attr);
        return false;
    }
    // Set before the thread exists: a detached thread may end, and its owner
    // destroy this object, before pthread_create returns, so this object is
    // not touched after a detached start succeeds.
    started_ = true;
    detached_ = detach;
    pthread_t handle;
    bool ok = pthread_create(&handle, &attr, &Thread::Call, this) == 0;
    pthread_attr_destroy(&attr);
    if (!ok) {
        started_ = false;
    } else if (!detach) {
        handle_ = handle;
    }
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
