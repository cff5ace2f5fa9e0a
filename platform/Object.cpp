#include "platform/Object.h"

#include "platform/Log.h"

#include <cstdlib>
#include <malloc.h>

namespace platform {

namespace {

// A drain frees a whole frame's objects at once. By default malloc hands
// such a stretch back to the system and the next frame faults its pages in
// again: keep up to 64 MiB of freed memory for reuse, and take blocks below
// 32 MiB from the heap (so that they are kept too) rather than from mmap.
const bool kFreedMemoryKept = [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    return true;
}();

struct ThreadPools {
    AutoreleasePool base;
    std::vector<AutoreleasePool*> stack;
    ~ThreadPools() { base.drain(); }
};

ThreadPools& pools() {
    thread_local ThreadPools p;
    return p;
}

} // namespace

Object::~Object() = default;

void Object::retain() {
    refs_.fetch_add(1, std::memory_order_relaxed);
}

void Object::release() {
    unsigned before = refs_.fetch_sub(1, std::memory_order_acq_rel);
    if (before == 0) {
        log("[Object] release of an object with no reference left");
        std::abort();
    }
    if (before == 1) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

unsigned Object::retainCount() const {
    return refs_.load(std::memory_order_relaxed);
}

bool Object::isEqual(const Object* other) const {
    return this == other;
}

Object* Object::copy() const {
    return nullptr;
}

AutoreleasePool::~AutoreleasePool() {
    drain();
}

void AutoreleasePool::add(Object* object) {
    if (object) objects_.push_back(object);
}

void AutoreleasePool::drain() {
    std::vector<Object*> batch;
    while (!objects_.empty()) {
        batch.clear();
        batch.swap(objects_);
        for (Object* o : batch) o->release();
    }
    // The storage stays for the next frame's objects.
    batch.clear();
    if (batch.capacity() > objects_.capacity()) objects_.swap(batch);
}

AutoreleasePool& AutoreleasePool::current() {
    ThreadPools& p = pools();
    return p.stack.empty() ? p.base : *p.stack.back();
}

AutoreleasePool& AutoreleasePool::threadPool() {
    return pools().base;
}

ScopedAutoreleasePool::ScopedAutoreleasePool() {
    pools().stack.push_back(&pool_);
}

ScopedAutoreleasePool::~ScopedAutoreleasePool() {
    pool_.drain();
    auto& stack = pools().stack;
    if (!stack.empty() && stack.back() == &pool_) stack.pop_back();
}

} // namespace platform
