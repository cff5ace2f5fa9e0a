#pragma once

#include "platform/Array.h"

namespace ostrelune {

// A list of integers, each held as an engine string of its decimal text.
// A new list is autoreleased: it lasts until the pool drains unless retained.
class IntegerObjectArray : public platform::Array {
public:
    IntegerObjectArray();

    void add(int value);
    // The integer at the position; 0 when there is none.
    int get(int index) const;
    bool contains(int value) const;
    // Removes every element holding the value.
    void remove(int value);
};

} // namespace ostrelune
