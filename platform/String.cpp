/*
 * Reads the held text as numbers or a boolean, and compares and copies it. The number readings
 * stop at the first character that does not fit: "12px" gives 12 and "px" gives 0.
 */
#include "platform/String.h"

#include <cstdlib>

namespace platform {

String* String::create(const std::string& text) {
    auto* s = new String(text);
    s->autorelease();
    return s;
}

int String::intValue() const {
    return std::atoi(text_.c_str());
}

unsigned String::uintValue() const {
    // Goes through a signed int, so "-1" wraps to the largest unsigned value.
    return static_cast<unsigned>(std::atoi(text_.c_str()));
}

float String::floatValue() const {
    return static_cast<float>(std::atof(text_.c_str()));
}

double String::doubleValue() const {
    return std::atof(text_.c_str());
}

bool String::boolValue() const {
    // Exact comparison: "False", "no" and "0.0" all read as true.
    return !(text_.empty() || text_ == "0" || text_ == "false");
}

bool String::isEqual(const Object* other) const {
    if (other == this) return true;
    // Null and objects of other classes both cast to null and compare unequal.
    auto* s = dynamic_cast<const String*>(other);
    return s && s->text_ == text_;
}

Object* String::copy() const {
    return new String(text_);
}

} // namespace platform
