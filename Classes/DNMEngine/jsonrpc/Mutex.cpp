#include "DNMEngine/jsonrpc/Mutex.h"

namespace System {

Mutex::Mutex() {
    pthread_mutex_init(&mutex_, nullptr);
}

Mutex::~Mutex() {
    pthread_mutex_destroy(&mutex_);
}

bool Mutex::Lock() {
    return pthread_mutex_lock(&mutex_) == 0;
}

bool Mutex::Unlock() {
    return pthread_mutex_unlock(&mutex_) == 0;
}

} // namespace System
