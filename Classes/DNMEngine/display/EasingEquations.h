#pragma once

namespace dunmere {

// The easing equations: the value at time t of a number that starts at b and
// changes by c over the duration d (t and d in one unit; the value tweens
// count frames). Pure functions in double precision. The Expo curves carry
// small correction terms: easeInExpo ends at b + 0.999 c, short of b + c.
double easeNone(double t, double b, double c, double d);

double easeInQuad(double t, double b, double c, double d);
double easeOutQuad(double t, double b, double c, double d);
double easeInOutQuad(double t, double b, double c, double d);

double easeInCubic(double t, double b, double c, double d);
double easeOutCubic(double t, double b, double c, double d);
double easeInOutCubic(double t, double b, double c, double d);

double easeInQuart(double t, double b, double c, double d);
double easeOutQuart(double t, double b, double c, double d);
double easeInOutQuart(double t, double b, double c, double d);

double easeInQuint(double t, double b, double c, double d);
double easeOutQuint(double t, double b, double c, double d);
double easeInOutQuint(double t, double b, double c, double d);

double easeInSine(double t, double b, double c, double d);
double easeOutSine(double t, double b, double c, double d);
double easeInOutSine(double t, double b, double c, double d);

double easeInExpo(double t, double b, double c, double d);
double easeOutExpo(double t, double b, double c, double d);
double easeInOutExpo(double t, double b, double c, double d);

double easeInCirc(double t, double b, double c, double d);
double easeOutCirc(double t, double b, double c, double d);
double easeInOutCirc(double t, double b, double c, double d);

// Period 0.3 d (InOut 0.45 d), amplitude c; a change of 0 stays at b.
double easeInElastic(double t, double b, double c, double d);
double easeOutElastic(double t, double b, double c, double d);
double easeInOutElastic(double t, double b, double c, double d);

// Overshoot 1.70158 (InOut 1.70158 x 1.525).
double easeInBack(double t, double b, double c, double d);
double easeOutBack(double t, double b, double c, double d);
double easeInOutBack(double t, double b, double c, double d);

double easeInBounce(double t, double b, double c, double d);
double easeOutBounce(double t, double b, double c, double d);
double easeInOutBounce(double t, double b, double c, double d);

} // namespace dunmere
