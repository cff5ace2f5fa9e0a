/*
 * Turns plain easing functions into objects that can be held and called through the TweenObject
 * base. The function is a template argument, so each alias below is a distinct type whose curve is
 * fixed at compile time, and an instance stores nothing about it. A caller holding a TweenObject
 * pointer reaches the right equation through one virtual call.
 */
#pragma once

#include "DNMEngine/display/EasingEquations.h"
#include "DNMEngine/display/TweenObject.h"

namespace dunmere {

// The easing object of one equation: it answers with the equation of the same
// name, arguments unchanged. EaseNone, EaseInQuad, ... name one class each.
template <double (*Equation)(double, double, double, double)>
class TweenEasing : public TweenObject {
public:
    TweenEasing() = default;

    // Nothing is checked or clamped here: a t beyond d, or a d of 0, reaches the equation as
    // given. c is the change, not the end value, so a move from 10 to 30 passes b = 10 and c = 20.
    double CalculatePositionWith(double t, double b, double c, double d) override { return Equation(t, b, c, d); }
};

using EaseNone = TweenEasing<&easeNone>;
using EaseInQuad = TweenEasing<&easeInQuad>;
using EaseOutQuad = TweenEasing<&easeOutQuad>;
using EaseInOutQuad = TweenEasing<&easeInOutQuad>;
using EaseInCubic = TweenEasing<&easeInCubic>;
using EaseOutCubic = TweenEasing<&easeOutCubic>;
using EaseInOutCubic = TweenEasing<&easeInOutCubic>;
using EaseInQuart = TweenEasing<&easeInQuart>;
using EaseOutQuart = TweenEasing<&easeOutQuart>;
using EaseInOutQuart = TweenEasing<&easeInOutQuart>;
using EaseInQuint = TweenEasing<&easeInQuint>;
using EaseOutQuint = TweenEasing<&easeOutQuint>;
using EaseInOutQuint = TweenEasing<&easeInOutQuint>;
using EaseInSine = TweenEasing<&easeInSine>;
using EaseOutSine = TweenEasing<&easeOutSine>;
using EaseInOutSine = TweenEasing<&easeInOutSine>;
using EaseInExpo = TweenEasing<&easeInExpo>;
using EaseOutExpo = TweenEasing<&easeOutExpo>;
using EaseInOutExpo = TweenEasing<&easeInOutExpo>;
using EaseInCirc = TweenEasing<&easeInCirc>;
using EaseOutCirc = TweenEasing<&easeOutCirc>;
using EaseInOutCirc = TweenEasing<&easeInOutCirc>;
using EaseInElastic = TweenEasing<&easeInElastic>;
using EaseOutElastic = TweenEasing<&easeOutElastic>;
using EaseInOutElastic = TweenEasing<&easeInOutElastic>;
using EaseInBack = TweenEasing<&easeInBack>;
using EaseOutBack = TweenEasing<&easeOutBack>;
using EaseInOutBack = TweenEasing<&easeInOutBack>;
using EaseInBounce = TweenEasing<&easeInBounce>;
using EaseOutBounce = TweenEasing<&easeOutBounce>;
using EaseInOutBounce = TweenEasing<&easeInOutBounce>;

} // namespace dunmere
