/*
 * Keeps an ordered vector of object pointers and owns one reference per entry, so an object added
 * twice is retained twice. Adding, inserting and replacing ignore null, so a null from a lookup
 * means a bad index or an empty array. Removal takes an entry out before releasing it.
 */
#include "platform/Array.h"

#include <algorithm>

namespace platform {

Array::~Array() {
    removeAllObjects();
}

Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Object* Array::objectAtIndex(std::size_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
}

Object* Array::lastObject() const {
    return items_.empty() ? nullptr : items_.back();
}

void Array::addObject(Object* object) {
    if (!object) return;
    object->retain();
    items_.push_back(object);
}

void Array::insertObject(Object* object, std::size_t index) {
    if (!object) return;
    object->retain();
    items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), object);
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= items_.size()) return;
    Object* o = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
    o->release();
}

void Array::removeObject(Object* object) {
    long i = indexOfObject(object);
    if (i >= 0) removeObjectAtIndex(static_cast<std::size_t>(i));
}

// Swapping first leaves the array already empty if a release destroys an object whose destructor
// uses this array.
void Array::removeAllObjects() {
    std::vector<Object*> old;
    old.swap(items_);
    for (Object* o : old) o->release();
}

void Array::replaceObjectAtIndex(std::size_t index, Object* object) {
    if (index >= items_.size() || !object) return;
    // Retained before the old one is released: when both are the same object, releasing first
    // could destroy it.
    object->retain();
    Object* old = items_[index];
    items_[index] = object;
    old->release();
}

bool Array::containsObject(const Object* object) const {
    return indexOfObject(object) >= 0;
}

long Array::indexOfObject(const Object* object) const {
    auto it = std::find(items_.begin(), items_.end(), object);
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

// Unlike create, the result is not autoreleased; the caller holds it.
Object* Array::copy() const {
    auto* a = new Array();
    a->items_.reserve(items_.size());
    for (Object* o : items_) a->addObject(o);
    return a;
}

} // namespace platform
