#pragma once

namespace System {

// A callable binding: the work a thread runs.
class ThreadArg {
public:
    virtual ~ThreadArg() = default;
    virtual void* Call() = 0;
};

// Binds an object, one of its member functions and an argument. The object is
// neither owned nor reference-counted.
template <class T>
class ThreadArgImpl : public ThreadArg {
public:
    using Method = void* (T::*)(void*);

    ThreadArgImpl(T* object, Method method, void* arg) : object_(object), method_(method), arg_(arg) {}

    void* Call() override { return (object_->*method_)(arg_); }

private:
    T* object_;
    Method method_;
    void* arg_;
};

} // namespace System
