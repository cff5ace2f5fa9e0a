/*
 * Keeps distinct objects in a vector, told apart by pointer and found by linear search. Each entry
 * holds one reference, taken on adding and given back on removal.
 */
#include "platform/Set.h"

#include <algorithm>

namespace platform {

Set::~Set() { removeAllObjects(); }

Set* Set::create() {
    auto* s = new Set();
    s->autorelease();
    return s;
}

void Set::addObject(Object* object) {
    if (!object || containsObject(object)) return;
    object->retain();
    items_.push_back(object);
}

void Set::removeObject(Object* object) {
    auto it = std::find(items_.begin(), items_.end(), object);
    if (it == items_.end()) return;
    // Erased before the release, which may destroy the object.
    items_.erase(it);
    object->release();
}

void Set::removeAllObjects() {
    // Emptied before any release, so a destructor that reaches back into this set finds no dying
    // objects.
    std::vector<Object*> old;
    old.swap(items_);
    for (Object* o : old) o->release();
}

bool Set::containsObject(const Object* object) const {
    return std::find(items_.begin(), items_.end(), object) != items_.end();
}

Object* Set::anyObject() const { return items_.empty() ? nullptr : items_.front(); }

Object* Set::copy() const {
    // Not autoreleased, unlike create(). The elements are shared and retained again, not cloned.
    auto* s = new Set();
    for (Object* o : items_) s->addObject(o);
    return s;
}

} // namespace platform
