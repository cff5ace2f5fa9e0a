#pragma once

#include "platform/Object.h"

namespace dunmere {

// A fixed array of up to 200 untyped pointers, in order. It neither owns nor
// retains what it points to. A full array refuses (and logs) further objects;
// indexes outside the used cells are ignored or answer null.
class DNMArray : public platform::Object {
public:
    static constexpr int kCapacity = 200;

    DNMArray() = default;

    // Appends.
    void AddObject(void* object);
    // Inserts at index clamped to 0 ... count; later cells move up by one.
    void AddObject(void* object, int index);
    // Later cells move down by one.
    void RemoveObjectAtIndex(int index);
    // Removes the first cell holding this very pointer.
    void RemoveObject(void* object);
    bool ContainsObject(const void* object) const;
    // First index whose cell `object` declares equal (object->isEqual(cell));
    // every used cell must then hold an engine object. -1 when none.
    int GetIndexOfObject(const platform::Object* object) const;
    // Null for an index outside 0 ... count - 1.
    void* ObjectAtIndex(int index) const;
    int Count() const { return count_; }
    void RemoveAllObjects();

private:
    bool refuseWhenFull() const;

    void* cells_[kCapacity] = {};
    int count_ = 0;
};

} // namespace dunmere
