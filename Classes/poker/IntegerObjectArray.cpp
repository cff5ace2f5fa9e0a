/*
 * Keeps integers in an engine array by writing each as decimal text and parsing it back for reads
 * and comparisons; an element that is not a string matches no value and reads as 0.
 */
#include "poker/IntegerObjectArray.h"

#include "platform/String.h"

#include <string>

namespace ostrelune {

namespace {

bool holds(const platform::Object* element, int value) {
    auto* s = dynamic_cast<const platform::String*>(element);
    return s && s->intValue() == value;
}

} // namespace

IntegerObjectArray::IntegerObjectArray() {
    autorelease();
}

void IntegerObjectArray::add(int value) {
    addObject(platform::String::create(std::to_string(value)));
}

int IntegerObjectArray::get(int index) const {
    if (index < 0) return 0;
    auto* s = dynamic_cast<platform::String*>(objectAtIndex(static_cast<std::size_t>(index)));
    return s ? s->intValue() : 0;
}

bool IntegerObjectArray::contains(int value) const {
    for (const platform::Object* element : *this)
        if (holds(element, value)) return true;
    return false;
}

void IntegerObjectArray::remove(int value) {
    // Runs from the end so that a removal shifts only elements already checked, and equal
    // neighbours are both found.
    for (std::size_t i = count(); i-- > 0;)
        if (holds(objectAtIndex(i), value)) removeObjectAtIndex(i);
}

} // namespace ostrelune
