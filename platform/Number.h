#pragma once

#include "platform/Object.h"

namespace platform {

// The engine's number object: one double, read as any arithmetic type.
class Number : public Object {
public:
    explicit Number(double value = 0) : value_(value) {}
    static Number* create(double value);  // autoreleased

    double doubleValue() const { return value_; }
    float floatValue() const { return static_cast<float>(value_); }
    int intValue() const { return static_cast<int>(value_); }
    bool boolValue() const { return value_ != 0; }

    bool isEqual(const Object* other) const override;
    Object* copy() const override { return new Number(value_); }

private:
    double value_;
};

} // namespace platform
