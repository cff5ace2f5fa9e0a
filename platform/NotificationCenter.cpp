/*
 * Keeps a list of observers and calls the matching ones synchronously when a notification is
 * posted. One recursive mutex guards the list and stays held during delivery, so a callback may
 * register, remove or post on its own thread, while other threads wait.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace platform {

const char* const kEventComeToForeground = "event_come_to_foreground";
const char* const kEventComeToBackground = "event_come_to_background";

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter* centre = new NotificationCenter();  // lives for the process
    return *centre;
}

void NotificationCenter::addObserver(Object* target, SelectorObject selector, const std::string& name,
                                     Object* object) {
    if (!target || !selector) return;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (const auto& o : observers_)
        if (o.target == target && o.name == name) return;
    // The serial identifies this registration: an observer removed and added again during a
    // delivery gets a new one, so its old snapshot entry is skipped.
    observers_.push_back({target, selector, name, object, nextSerial_++});
}

void NotificationCenter::removeObserver(Object* target, const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const Observer& o) { return o.target == target && o.name == name; }),
                     observers_.end());
}

void NotificationCenter::removeAllObservers(Object* target) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                    [&](const Observer& o) { return o.target == target; }),
                     observers_.end());
}

// Takes no lock itself; the caller must hold the mutex.
bool NotificationCenter::registered(unsigned long serial) const {
    return std::any_of(observers_.begin(), observers_.end(), [&](const Observer& o) { return o.serial == serial; });
}

void NotificationCenter::postNotification(const std::string& name, Object* object) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Observers may register or remove observers while called: walk a
    // snapshot and skip those removed meanwhile.
    std::vector<Observer> matching;
    // Null on either side matches any object, so an observer registered for one object also hears
    // a post without an object. The matches keep their registration order.
    for (const auto& o : observers_)
        if (o.name == name && (!o.object || !object || o.object == object)) matching.push_back(o);
    for (const auto& o : matching)
        if (registered(o.serial)) (o.target->*o.selector)(object);
}

std::size_t NotificationCenter::observerCount() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return observers_.size();
}

} // namespace platform
