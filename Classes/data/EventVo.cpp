/*
 * Stores the event's value among its parameters as an engine string.
 */
#include "data/EventVo.h"

#include "DNMEngine/core/DNMString.h"

namespace ostrelune {

void EventVo::setValue(const std::string& value) {
    getParams()->setObject(dunmere::DNMString::createWithString(value), "value");
}

} // namespace ostrelune
