#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace platform {

// Reference-counted base of every engine and game object.
// A new object holds one reference, owned by its creator. release() drops one
// and deletes the object at zero; autorelease() hands one reference to the
// calling thread's current autorelease pool, which releases it when drained.
// Counts are atomic: payloads cross threads through the notification queue.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain();
    void release();
    Object* autorelease();
    unsigned retainCount() const;

    // Identity by default; value classes compare their contents.
    virtual bool isEqual(const Object* other) const;
    // A new object with one reference, or null for classes that cannot be copied.
    virtual Object* copy() const;

private:
    std::atomic<unsigned> refs_{1};
};

// Releases each object it holds once per time it was added, when drained.
// Keeps its storage across drains, so a steady frame allocates none.
class AutoreleasePool {
public:
    AutoreleasePool() = default;
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
    ~AutoreleasePool();

    void add(Object* object);
    // Releases everything added so far; objects autoreleased while draining
    // (by destructors) are drained too.
    void drain();
    std::size_t size() const { return objects_.size(); }

    // The calling thread's innermost pool. A thread without a scoped pool gets
    // a pool of its own, drained when the thread ends (the GL thread's is
    // drained once per frame by the director).
    static AutoreleasePool& current();
    // The calling thread's outermost pool (the one current() creates first).
    static AutoreleasePool& threadPool();

private:
    std::vector<Object*> objects_;
};

// A pool for the length of a scope: worker threads and Java-side callbacks
// make one so their autoreleased objects go at once when the work is done.
class ScopedAutoreleasePool {
public:
    ScopedAutoreleasePool();
    ~ScopedAutoreleasePool();
    ScopedAutoreleasePool(const ScopedAutoreleasePool&) = delete;
    ScopedAutoreleasePool& operator=(const ScopedAutoreleasePool&) = delete;

private:
    AutoreleasePool pool_;
};

// Release helpers that tolerate null.
inline void safeRelease(Object* o) { if (o) o->release(); }
inline void safeRetain(Object* o) { if (o) o->retain(); }

// The setter of a retained property: keeps the new object, releases the old
// one, and does nothing when handed the object it already holds.
template <typename T>
void assignRetained(T*& field, T* value) {
    if (field == value) return;
    safeRetain(value);
    safeRelease(field);
    field = value;
}

} // namespace platform
