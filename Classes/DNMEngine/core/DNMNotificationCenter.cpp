#include "DNMEngine/core/DNMNotificationCenter.h"

#include "platform/Array.h"

namespace dunmere {

DNMNotificationObject::DNMNotificationObject(const std::string& name, platform::Object* data) : name_(name) {
    setData(data);
}

DNMNotificationObject::~DNMNotificationObject() {
    setData(nullptr);
}

void DNMNotificationObject::setData(platform::Object* data) {
    if (data == data_) return;
    if (data) data->retain();
    if (data_) data_->release();
    data_ = data;
}

DNMNotificationObserver::DNMNotificationObserver(platform::Object* target, platform::SelectorObject selector,
                                                 const std::string& name, platform::Object* registeredObject)
    : target_(target), selector_(selector), name_(name), registeredObject_(registeredObject) {}

void DNMNotificationObserver::ProcessNotificationObserver(platform::Object* data) {
    if (!target_ || !selector_ || isRemoved()) return;
    (target_->*selector_)(data ? data : registeredObject_);
}

DNMNotificationCenter* DNMNotificationCenter::sharedNotificationCenter() {
    static DNMNotificationCenter* center = new DNMNotificationCenter();  // lives for the process
    return center;
}

void DNMNotificationCenter::addObserver(platform::Object* target, platform::SelectorObject selector,
                                        const std::string& name, platform::Object* registeredObject) {
    System::ScopedLock lock(tableLock_);
    auto* list = static_cast<platform::Array*>(observers_.objectForKey(name));
    if (!list) {
        list = new platform::Array();
        observers_.setObject(list, name);
        list->release();
    }
    for (platform::Object* o : *list)
        if (static_cast<DNMNotificationObserver*>(o)->ContainsTarget(target)) return;
    auto* observer = new DNMNotificationObserver(target, selector, name, registeredObject);
    list->addObject(observer);
    observer->release();
}

bool DNMNotificationCenter::removeLocked(platform::Object* target, const std::string& name) {
    auto* list = static_cast<platform::Array*>(observers_.objectForKey(name));
    if (!list) return false;
    bool removed = false;
    for (std::size_t i = list->count(); i-- > 0;) {
        auto* observer = static_cast<DNMNotificationObserver*>(list->objectAtIndex(i));
        if (observer->ContainsTarget(target)) {
            observer->markRemoved();
            list->removeObjectAtIndex(i);
            removed = true;
        }
    }
    if (list->empty()) observers_.removeObjectForKey(name);
    return removed;
}

void DNMNotificationCenter::removeObserver(platform::Object* target, const std::string& name) {
    bool removed;
    {
        System::ScopedLock lock(tableLock_);
        removed = removeLocked(target, name);
    }
    if (removed) waitForCallInProgress();
}

void DNMNotificationCenter::removeObserver(platform::Object* target) {
    bool removed = false;
    {
        System::ScopedLock lock(tableLock_);
        for (const std::string& name : observers_.allKeys()) removed |= removeLocked(target, name);
    }
    if (removed) waitForCallInProgress();
}

// Holds callLock_ for the length of a delivery; a delivery nested in a
// callback on the same thread holds it already.
class DNMNotificationCenter::Calling {
public:
    explicit Calling(DNMNotificationCenter& center)
        : center_(center), nested_(center.caller_.load() == std::this_thread::get_id()) {
        if (nested_) return;
        center_.callLock_.Lock();
        center_.caller_.store(std::this_thread::get_id());
    }
    ~Calling() {
        if (nested_) return;
        center_.caller_.store(std::thread::id());
        center_.callLock_.Unlock();
    }
    Calling(const Calling&) = delete;
    Calling& operator=(const Calling&) = delete;

private:
    DNMNotificationCenter& center_;
    bool nested_;
};

void DNMNotificationCenter::waitForCallInProgress() {
    if (caller_.load() == std::this_thread::get_id()) return;
    System::ScopedLock wait(callLock_);
}

bool DNMNotificationCenter::hasObserver(const platform::Object* target, const std::string& name) {
    System::ScopedLock lock(tableLock_);
    auto* list = static_cast<platform::Array*>(observers_.objectForKey(name));
    if (!list) return false;
    for (platform::Object* o : *list)
        if (static_cast<DNMNotificationObserver*>(o)->ContainsTarget(target)) return true;
    return false;
}

bool DNMNotificationCenter::hasObservers(const std::string& name) {
    System::ScopedLock lock(tableLock_);
    auto* list = static_cast<platform::Array*>(observers_.objectForKey(name));
    return list && !list->empty();
}

void DNMNotificationCenter::postNotification(const std::string& name) {
    postNotification(name, nullptr);
}

void DNMNotificationCenter::postNotification(const std::string& name, platform::Object* data) {
    auto* notification = new DNMNotificationObject(name, data);
    System::ScopedLock lock(queueLock_);
    queue_.push_back(notification);
}

void DNMNotificationCenter::ProcessFiredNotifications() {
    std::vector<DNMNotificationObject*> fired;
    {
        System::ScopedLock lock(queueLock_);
        fired.swap(queue_);
    }
    std::vector<DNMNotificationObserver*> snapshot;  // reused for the whole batch
    for (DNMNotificationObject* n : fired) deliver(n, snapshot);
    for (DNMNotificationObject* n : fired) n->release();
}

void DNMNotificationCenter::ProcessNotification(DNMNotificationObject* notification) {
    std::vector<DNMNotificationObserver*> snapshot;
    deliver(notification, snapshot);
}

void DNMNotificationCenter::deliver(DNMNotificationObject* notification,
                                    std::vector<DNMNotificationObserver*>& snapshot) {
    if (!notification) return;
    snapshot.clear();
    {
        System::ScopedLock lock(tableLock_);
        auto* list = static_cast<platform::Array*>(observers_.objectForKey(notification->getName()));
        if (!list) return;
        for (platform::Object* o : *list) {
            o->retain();
            snapshot.push_back(static_cast<DNMNotificationObserver*>(o));
        }
    }
    {
        Calling calling(*this);
        for (DNMNotificationObserver* observer : snapshot) observer->ProcessNotificationObserver(notification->getData());
    }
    for (DNMNotificationObserver* observer : snapshot) observer->release();
    snapshot.clear();
}

} // namespace dunmere
