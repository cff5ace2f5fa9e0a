/*
 * Computes each curve in closed form from its four arguments and keeps no state, so calls may come
 * in any order and frames may be skipped. The curves work on t as a fraction of d, so d must not
 * be 0, and t is not clamped to the duration. In general an Out curve is its In curve turned
 * round, and an InOut curve joins a half-size In to a half-size Out.
 */
#include "DNMEngine/display/EasingEquations.h"

#include <cmath>

namespace dunmere {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBackOvershoot = 1.70158;

} // namespace

double easeNone(double t, double b, double c, double d) { return c * t / d + b; }

double easeInQuad(double t, double b, double c, double d) {
    t /= d;
    return c * t * t + b;
}

double easeOutQuad(double t, double b, double c, double d) {
    t /= d;
    return -c * t * (t - 2) + b;
}

double easeInOutQuad(double t, double b, double c, double d) {
    // Measured in half durations, t runs from 0 to 2 and the halves meet at 1.
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    // At three quarters of the duration t is 0.5 here, which gives b + 0.875 c.
    return -c / 2 * (t * (t - 2) - 1) + b;
}

double easeInCubic(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t + b;
}

double easeOutCubic(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}

double easeInOutCubic(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    // Now t runs from -1 to 0, so the second half starts at c / 2 and ends at c.
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}

double easeInQuart(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t * t + b;
}

double easeOutQuart(double t, double b, double c, double d) {
    t = t / d - 1;
    // The fourth power of a negative t is positive, hence the minus signs that the cubic and
    // quintic forms do not have.
    return -c * (t * t * t * t - 1) + b;
}

double easeInOutQuart(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}

double easeInQuint(double t, double b, double c, double d) {
    t /= d;
    return c * t * t * t * t * t + b;
}

double easeOutQuint(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}

double easeInOutQuint(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}

double easeInSine(double t, double b, double c, double d) { return -c * std::cos(t / d * (kPi / 2)) + c + b; }

double easeOutSine(double t, double b, double c, double d) { return c * std::sin(t / d * (kPi / 2)) + b; }

double easeInOutSine(double t, double b, double c, double d) { return -c / 2 * (std::cos(kPi * t / d) - 1) + b; }

double easeInExpo(double t, double b, double c, double d) {
    // The formula would give slightly less than b here, since 2^-10 is a little under 0.001.
    if (t == 0) return b;
    return c * std::pow(2, 10 * (t / d - 1)) + b - c * 0.001;
}

double easeOutExpo(double t, double b, double c, double d) {
    // The formula would end at about b + 1.00002 c; this makes the end exact.
    if (t == d) return b + c;
    return c * 1.001 * (-std::pow(2, -10 * t / d) + 1) + b;
}

double easeInOutExpo(double t, double b, double c, double d) {
    if (t == 0) return b;
    if (t == d) return b + c;
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b - c * 0.0005;
    return c / 2 * 1.0005 * (-std::pow(2, -10 * (t - 1)) + 2) + b;
}

double easeInCirc(double t, double b, double c, double d) {
    t /= d;
    // The root needs t between 0 and d: past the end its argument is negative and the result is
    // not a number.
    return -c * (std::sqrt(1 - t * t) - 1) + b;
}

double easeOutCirc(double t, double b, double c, double d) {
    t = t / d - 1;
    return c * std::sqrt(1 - t * t) + b;
}

double easeInOutCirc(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}

namespace {

// One stretch of the elastic wave at unit time t: the amplitude is the change
// itself, scaled by 2^exponent, with the period p and a quarter-period offset.
double elasticSwing(double t, double c, double d, double p, double exponent) {
    // The offset turns the sine to -1 at t = 0, so the swing there is exactly -c when the exponent
    // is 0. The callers rely on this to meet b, b + c / 2 or b + c.
    return c * std::pow(2, exponent) * std::sin((t * d - p / 4) * (2 * kPi) / p);
}

} // namespace

double easeInElastic(double t, double b, double c, double d) {
    // At the start the wave is only damped to 2^-10, not to 0, so b is returned directly.
    if (t == 0 || c == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    t -= 1;
    return -elasticSwing(t, c, d, d * 0.3, 10 * t) + b;
}

double easeOutElastic(double t, double b, double c, double d) {
    if (t == 0 || c == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    return elasticSwing(t, c, d, d * 0.3, -10 * t) + c + b;
}

double easeInOutElastic(double t, double b, double c, double d) {
    if (t == 0 || c == 0) return b;
    t /= d / 2;
    if (t == 2) return b + c;
    t -= 1;
    // Both halves give b + c / 2 at the middle: this one approaches 0.5 c, the next starts at -0.5
    // c + c.
    if (t < 0) return -0.5 * elasticSwing(t, c, d, d * 0.45, 10 * t) + b;
    return 0.5 * elasticSwing(t, c, d, d * 0.45, -10 * t) + c + b;
}

double easeInBack(double t, double b, double c, double d) {
    const double s = kBackOvershoot;
    t /= d;
    // The bracket is negative until t reaches s / (s + 1), about 0.63, so the value first backs
    // away from b, by up to about a tenth of c.
    return c * t * t * ((s + 1) * t - s) + b;
}

double easeOutBack(double t, double b, double c, double d) {
    const double s = kBackOvershoot;
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}

double easeInOutBack(double t, double b, double c, double d) {
    // Each half covers only c / 2, so the larger factor is what keeps the overshoot near a tenth
    // of the whole change.
    const double s = kBackOvershoot * 1.525;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}

double easeOutBounce(double t, double b, double c, double d) {
    t /= d;
    // Four parabolas of one steepness, 7.5625 being 2.75 squared. Each later one is shifted to its
    // own lowest point and raised so that neighbours touch at c: at t = 1 / 2.75 the first gives 1
    // and the second 0.25 + 0.75.
    if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return c * (7.5625 * t * t + 0.75) + b;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return c * (7.5625 * t * t + 0.9375) + b;
    }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + 0.984375) + b;
}

// The Out curve run backwards in time and subtracted from the full change.
double easeInBounce(double t, double b, double c, double d) { return c - easeOutBounce(d - t, 0, c, d) + b; }

double easeInOutBounce(double t, double b, double c, double d) {
    // Each half runs at double speed and half height; at the middle both give b + c / 2.
    if (t < d / 2) return easeInBounce(t * 2, 0, c, d) * 0.5 + b;
    return easeOutBounce(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}

} // namespace dunmere
