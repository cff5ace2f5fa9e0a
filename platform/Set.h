#pragma once

#include "platform/Object.h"

#include <vector>

namespace platform {

// The engine's set: distinct objects in the order they were added, each
// retained while held.
class Set : public Object {
public:
    Set() = default;
    ~Set() override;

    static Set* create();  // autoreleased

    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Adding an object already held does nothing.
    void addObject(Object* object);
    void removeObject(Object* object);
    void removeAllObjects();
    bool containsObject(const Object* object) const;
    // The first object, or null.
    Object* anyObject() const;

    Object* copy() const override;

    using const_iterator = std::vector<Object*>::const_iterator;
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    std::vector<Object*> items_;
};

} // namespace platform
