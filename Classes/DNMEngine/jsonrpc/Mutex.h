#pragma once

#include <pthread.h>

namespace System {

// A POSIX mutex with default attributes: not recursive.
class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    bool Lock();
    bool Unlock();

private:
    pthread_mutex_t mutex_;
};

// Holds a mutex for the length of a scope.
class ScopedLock {
public:
    explicit ScopedLock(Mutex& mutex) : mutex_(mutex) { mutex_.Lock(); }
    ~ScopedLock() { mutex_.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    Mutex& mutex_;
};

} // namespace System
