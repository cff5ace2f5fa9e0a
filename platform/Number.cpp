/*
 * Creates numbers owned by the current autorelease pool and compares them by exact value, without
 * tolerance.
 */
#include "platform/Number.h"

namespace platform {

Number* Number::create(double value) {
    auto* n = new Number(value);
    n->autorelease();
    return n;
}

bool Number::isEqual(const Object* other) const {
    auto* n = dynamic_cast<const Number*>(other);
    return n && n->value_ == value_;
}

} // namespace platform
