#pragma once

#include "DNMEngine/jsonrpc/Mutex.h"
#include "platform/Dictionary.h"
#include "platform/Selector.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace dunmere {

// One posted notification: a name and an optional data object, retained
// while the notification holds it.
class DNMNotificationObject : public platform::Object {
public:
    DNMNotificationObject(const std::string& name, platform::Object* data);
    ~DNMNotificationObject() override;

    const std::string& getName() const { return name_; }
    virtual platform::Object* getData() const { return data_; }
    virtual void setData(platform::Object* data);

private:
    std::string name_;
    platform::Object* data_ = nullptr;
};

// One registration: a target and its selector for one name. Neither the
// target nor the registered object is retained.
class DNMNotificationObserver : public platform::Object {
public:
    DNMNotificationObserver(platform::Object* target, platform::SelectorObject selector, const std::string& name,
                            platform::Object* registeredObject);

    bool ContainsTarget(const platform::Object* object) const { return target_ == object; }
    // Calls the selector with the data, or with the registered object when
    // the data is null; nothing for a null target or a removed registration.
    void ProcessNotificationObserver(platform::Object* data);

    void markRemoved() { removed_.store(true, std::memory_order_release); }
    bool isRemoved() const { return removed_.load(std::memory_order_acquire); }
    const std::string& getName() const { return name_; }

private:
    platform::Object* target_;
    platform::SelectorObject selector_;
    std::string name_;
    platform::Object* registeredObject_;
    std::atomic<bool> removed_{false};
};

// Named notifications from any thread to the GL thread. Posting only queues;
// ProcessFiredNotifications, once per frame on the GL thread, delivers what
// was queued before it began, in posting order, each notification to all its
// observers before the next. Registration and removal are safe from any
// thread; selectors are called on the GL thread only. A removal on another
// thread returns only once a call to the removed observer that is under way
// has ended, so that the target may be destroyed right after it (a removal
// from inside a callback does not wait).
//
// The centre holds no reference on targets: an object that registers must
// remove its registrations (removeObserver(target) removes every name at
// once) before it is destroyed.
class DNMNotificationCenter {
public:
    static DNMNotificationCenter* sharedNotificationCenter();

    // One registration per target and name: a second is ignored.
    void addObserver(platform::Object* target, platform::SelectorObject selector, const std::string& name,
                     platform::Object* registeredObject);
    void removeObserver(platform::Object* target, const std::string& name);
    void removeObserver(platform::Object* target);

    void postNotification(const std::string& name);
    void postNotification(const std::string& name, platform::Object* data);

    void ProcessFiredNotifications();
    void ProcessNotification(DNMNotificationObject* notification);

    // Whether the target has a registration for the name (for tests and checks).
    bool hasObserver(const platform::Object* target, const std::string& name);
    // Whether anyone has a registration for the name.
    bool hasObservers(const std::string& name);

private:
    DNMNotificationCenter() = default;
    class Calling;
    // Delivers one notification, taking the observers' snapshot into `snapshot`.
    void deliver(DNMNotificationObject* notification, std::vector<DNMNotificationObserver*>& snapshot);
    // Marks the target's registrations for the name removed and drops them;
    // true when there was one. Under tableLock_.
    bool removeLocked(platform::Object* target, const std::string& name);
    // After a removal: waits until no observer is being called, unless the
    // calling thread is the one calling (a removal from inside a callback).
    void waitForCallInProgress();

    System::Mutex queueLock_;
    std::vector<DNMNotificationObject*> queue_;  // each holds one reference
    System::Mutex tableLock_;
    platform::Dictionary observers_;  // name -> platform::Array of observers
    System::Mutex callLock_;          // held while observers are called
    std::atomic<std::thread::id> caller_{};  // the thread holding callLock_, if any
};

} // namespace dunmere
