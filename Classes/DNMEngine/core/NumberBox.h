#pragma once

#include "platform/Object.h"

#include <type_traits>

namespace dunmere {

// A boxed value that travels where the engine expects an object (notification
// payloads, tween values). Instantiated for int and double in the core library.
template <typename T>
class NumberBox : public platform::Object {
public:
    NumberBox() = default;

    // Autoreleased box holding the value.
    static NumberBox* numberWithValue(T value) {
        auto* box = new NumberBox();
        box->initWithValue(value);
        box->autorelease();
        return box;
    }

    bool initWithValue(T value) {
        validateType(value);
        value_ = value;
        return true;
    }

    virtual T getValue() const { return value_; }

    // Compile-time hook: the template accepts arithmetic types only.
    void validateType(T&) {
        static_assert(std::is_arithmetic<T>::value, "NumberBox holds a number");
    }

private:
    T value_{};
};

extern template class NumberBox<int>;
extern template class NumberBox<double>;

} // namespace dunmere
