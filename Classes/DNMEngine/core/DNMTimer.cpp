#include "DNMEngine/core/DNMTimer.h"

#include "DNMEngine/core/DNMTimerPool.h"

#include <cmath>
#include <ctime>

namespace dunmere {

DNMTimer::DNMTimer(platform::Object* target, platform::SelectorVoid selector) : target_(target), selector_(selector) {}

DNMTimer::~DNMTimer() {
    invalidate();
}

DNMTimer* DNMTimer::setTimerWithDuration(double duration, platform::Object* target, platform::SelectorVoid selector,
                                         bool repeat) {
    auto* timer = new DNMTimer(target, selector);
    timer->arm(duration, repeat, false);
    return timer;
}

DNMTimer* DNMTimer::setTimerWithDurationInMainThread(double duration, platform::Object* target,
                                                     platform::SelectorVoid selector, bool repeat) {
    auto* timer = new DNMTimer(target, selector);
    timer->arm(duration, repeat, true);
    return timer;
}

void DNMTimer::initTimerWithDuration(double duration, bool repeat) {
    arm(duration, repeat, false);
}

void DNMTimer::arm(double duration, bool repeat, bool mainThread) {
    setCanInvalidate(false);
    setDuration(duration);
    setTimerTime(duration);
    setCanRepeate(repeat);
    setCanCallInMainThread(mainThread);
    DNMTimerPool::GetTimerPool()->AddToPool(this);
}

void DNMTimer::setTimerTime(double seconds) {
    double now = static_cast<double>(std::time(nullptr));
    setDurationTime(std::trunc(now + seconds));
}

void DNMTimer::invalidate() {
    setCanInvalidate(true);
}

bool DNMTimer::getCanInvalidate() const {
    System::ScopedLock lock(invalidationLock_);
    return invalidated_;
}

void DNMTimer::setCanInvalidate(bool invalidated) {
    System::ScopedLock lock(invalidationLock_);
    invalidated_ = invalidated;
}

bool DNMTimer::processCompleted(double now) {
    if (getDurationTime() > now) return false;
    if (!getCanCallInMainThread()) {
        process();
    } else if (pool_) {
        pool_->postToMainThread(this);
    }
    if (getCanRepeate()) {
        setTimerTime(getDuration());
        return false;
    }
    return true;
}

void DNMTimer::process() {
    if (getCanInvalidate() || !target_ || !selector_) return;
    (target_->*selector_)();
}

void DNMTimer::PauseTimer() {
    DNMTimerPool::GetTimerPool()->PauseTimer();
}

void DNMTimer::ResumeTimer() {
    DNMTimerPool::GetTimerPool()->ResumeTimer();
}

} // namespace dunmere
