#pragma once

#include "platform/Object.h"
#include "platform/Selector.h"

#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Engine events posted through the engine's notification centre.
extern const char* const kEventComeToForeground;  // "event_come_to_foreground"
extern const char* const kEventComeToBackground;  // "event_come_to_background"

// The engine's own notification centre, for engine events. Posting delivers
// at once, on the posting thread, to every observer of the name whose
// registered object is null or the posted object; the selector receives the
// posted object. Safe from any thread: registration, removal and delivery
// are serialised, so once removeObserver returns the observer is not called
// again (an observer must not wait in its callback for another thread that
// is registering or posting here). Targets are not retained.
class NotificationCenter {
public:
    static NotificationCenter& shared();

    // One registration per target and name; a second one is ignored.
    void addObserver(Object* target, SelectorObject selector, const std::string& name, Object* object);
    void removeObserver(Object* target, const std::string& name);
    // Every registration of the target.
    void removeAllObservers(Object* target);
    void postNotification(const std::string& name, Object* object = nullptr);

    std::size_t observerCount();

private:
    NotificationCenter() = default;
    struct Observer {
        Object* target;
        SelectorObject selector;
        std::string name;
        Object* object;
        unsigned long serial;
    };
    bool registered(unsigned long serial) const;

    std::recursive_mutex mutex_;
    std::vector<Observer> observers_;
    unsigned long nextSerial_ = 1;
};

} // namespace platform
