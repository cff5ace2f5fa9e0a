#pragma once

#include "platform/Object.h"

namespace dunmere {

// An easing curve as an object, so that a value tween can hold the curve it
// was given by name. Curves have no state.
class TweenObject : public platform::Object {
public:
    TweenObject() = default;

    // The curve's value at time t of a change c from b over the duration d.
    virtual double CalculatePositionWith(double t, double b, double c, double d) = 0;
};

} // namespace dunmere
