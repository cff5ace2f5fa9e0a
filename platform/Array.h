#pragma once

#include "platform/Object.h"

#include <vector>

namespace platform {

// The engine's array: an ordered list of objects, each retained while held.
class Array : public Object {
public:
    Array() = default;
    ~Array() override;

    static Array* create();  // autoreleased

    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Null when the index is out of range.
    Object* objectAtIndex(std::size_t index) const;
    Object* lastObject() const;

    void addObject(Object* object);
    // Makes room for this many objects in all, so that adding them moves nothing.
    void reserve(std::size_t count) { items_.reserve(count); }
    // Inserts before index; an index past the end appends.
    void insertObject(Object* object, std::size_t index);
    void removeObjectAtIndex(std::size_t index);
    // Removes the first entry holding this very object.
    void removeObject(Object* object);
    void removeAllObjects();
    // Replaces the entry at index (retaining the new, releasing the old).
    void replaceObjectAtIndex(std::size_t index, Object* object);

    bool containsObject(const Object* object) const;
    // First index whose entry is this very object; -1 when absent.
    long indexOfObject(const Object* object) const;

    // A new array holding the same objects (shallow).
    Object* copy() const override;

    using const_iterator = std::vector<Object*>::const_iterator;
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    std::vector<Object*> items_;
};

} // namespace platform
