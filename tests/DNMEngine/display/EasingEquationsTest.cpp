// The easing equations: pinned values, the start and end of every curve, and
// the correction terms of the Expo curves.
#include "DNMEngine/display/EasingEquations.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dunmere;

namespace {

using Equation = double (*)(double, double, double, double);

// A row of the shared table. Half-way t/d is 1/2, so the quadratic gives 10 + 100 * 0.25 = 35 and
// its out form 110 - 25 = 85. The InOut curves join their halves at 60, save easeInOutExpo, whose
// second half starts at 10 + 50 * 1.0005 = 60.025.
struct Curve {
    const char* name;
    // A plain function pointer, so a row can be compared with easeInExpo to choose its end value.
    Equation f;
    double atHalf;  // the value at t = 10 of b = 10, c = 100, d = 20
};

// Every curve, with its value half-way along a change of 100 from 10 over 20.
const Curve kCurves[] = {
    {"easeNone", easeNone, 60},
    {"easeInQuad", easeInQuad, 35},
    {"easeOutQuad", easeOutQuad, 85},
    {"easeInOutQuad", easeInOutQuad, 60},
    {"easeInCubic", easeInCubic, 22.5},
    {"easeOutCubic", easeOutCubic, 97.5},
    {"easeInOutCubic", easeInOutCubic, 60},
    {"easeInQuart", easeInQuart, 16.25},
    {"easeOutQuart", easeOutQuart, 103.75},
    {"easeInOutQuart", easeInOutQuart, 60},
    {"easeInQuint", easeInQuint, 13.125},
    {"easeOutQuint", easeOutQuint, 106.875},
    {"easeInOutQuint", easeInOutQuint, 60},
    {"easeInSine", easeInSine, 110 - 50 * std::sqrt(2.0)},
    {"easeOutSine", easeOutSine, 10 + 50 * std::sqrt(2.0)},
    {"easeInOutSine", easeInOutSine, 60},
    {"easeInExpo", easeInExpo, 13.025},
    {"easeOutExpo", easeOutExpo, 106.971875},
    {"easeInOutExpo", easeInOutExpo, 60.025},
    {"easeInCirc", easeInCirc, 110 - 50 * std::sqrt(3.0)},
    {"easeOutCirc", easeOutCirc, 10 + 50 * std::sqrt(3.0)},
    {"easeInOutCirc", easeInOutCirc, 60},
    {"easeInElastic", easeInElastic, 8.4375},
    {"easeOutElastic", easeOutElastic, 111.5625},
    {"easeInOutElastic", easeInOutElastic, 60},
    {"easeInBack", easeInBack, 1.23025},
    {"easeOutBack", easeOutBack, 118.76975},
    {"easeInOutBack", easeInOutBack, 60},
    {"easeInBounce", easeInBounce, 33.4375},
    {"easeOutBounce", easeOutBounce, 86.5625},
    {"easeInOutBounce", easeInOutBounce, 60},
};

} // namespace

TEST(EasingEquations, EveryCurveStartsAtBPassesItsMiddleAndEndsAtBPlusC) {
    // Thirty-one is easeNone plus the In, Out and InOut forms of ten families; a row lost or added
    // without changing the number stops the build.
    static_assert(sizeof kCurves / sizeof kCurves[0] == 31);
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.f(0, 10, 100, 20), 10, 1e-9);
        EXPECT_NEAR(c.f(10, 10, 100, 20), c.atHalf, 1e-9);
        // easeInExpo falls short of its end by 0.001 of the change: kept as it is.
        const double end = c.f == easeInExpo ? 109.9 : 110;
        // The end is 10 + 100 * (1 - 0.001) = 109.9 for easeInExpo; the other curves must land on
        // 110, even those that leave the range on the way.
        EXPECT_NEAR(c.f(20, 10, 100, 20), end, 1e-9);
    }
}

// The Expo cases show the corrections. In at half-way is 100 * 2^-5 - 0.1 = 3.025; out is 100.1 *
// (1 - 2^-5) = 96.971875, and t = d needs its own exact result because that formula would give
// about 100.002. In-out steps from about 49.95 to 50.025 at t = 10, and the 9.999 case pins the
// lower side.
TEST(EasingEquations, PinnedValues) {
    struct Case {
        const char* what;
        Equation f;
        // Arguments in call order: time, start, change, duration. c is a difference, not the final
        // value: with b = 10 and c = -100, linear at 15 of 20 gives 10 - 75 = -65.
        double t, b, c, d, expected;
    } const cases[] = {
        {"linear", easeNone, 5, 10, 100, 20, 35},
        {"quad", easeInQuad, 5, 10, 100, 20, 16.25},
        {"in expo falls short at the end", easeInExpo, 20, 10, 100, 20, 109.9},
        {"in expo half-way", easeInExpo, 10, 0, 100, 20, 3.025},
        {"out expo half-way, 1.001 c", easeOutExpo, 10, 0, 100, 20, 96.971875},
        {"out expo at d is exact", easeOutExpo, 20, 0, 100, 20, 100},
        {"in-out expo, first half", easeInOutExpo, 5, 0, 100, 20, 1.5125},
        {"in-out expo, second half", easeInOutExpo, 15, 0, 100, 20, 98.48671875},
        {"in-out expo just before the split", easeInOutExpo, 9.999, 0, 100, 20, 49.915354649522634},
        {"elastic with no change", easeInElastic, 10, 5, 0, 20, 5},
        // A falling value (negative change) and the first half of the InOut curves.
        {"falling linear", easeNone, 15, 10, -100, 20, -65},
        {"falling out quad", easeOutQuad, 15, 10, -100, 20, -83.75},
        {"in-out quad, first half", easeInOutQuad, 5, 10, 100, 20, 22.5},
        {"in-out back dips below the start", easeInOutBack, 5, 10, 100, 20, 0.031815625000000125},
        {"in-out back overshoots the end", easeInOutBack, 15, 10, 100, 20, 119.96818437499999},
        {"in-out bounce, first half", easeInOutBounce, 5, 10, 100, 20, 21.71875},
        {"falling in-out bounce", easeInOutBounce, 15, 10, -100, 20, -78.28125},
        {"out bounce, last arc", easeOutBounce, 19, 0, 100, 20, 100 * (7.5625 * std::pow(0.95 - 2.625 / 2.75, 2) + 0.984375)},
        {"in elastic, a quarter along", easeInElastic, 5, 10, 100, 20, 9.447572827198009},
        {"falling out elastic", easeOutElastic, 15, 10, -100, 20, -90.55242717280198},
        {"in-out elastic, first half", easeInOutElastic, 5, 10, 100, 20, 11.196944442373404},
        {"out elastic overshoots half-way", easeOutElastic, 10, 10, 100, 20, 111.5625},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.f(c.t, c.b, c.c, c.d), c.expected, 1e-9) << c.what;
}

// Out bounce is four parabolas, split at 1/2.75, 2/2.75 and 2.5/2.75 of the
// duration: a value on each, worked out by hand (c = 100 over d = 20).
TEST(EasingEquations, OutBounceOnEachOfItsFourArcs) {
    const struct {
        const char* arc;
        // With d = 20, t = 12 is 0.6 of the way, on the second arc: 7.5625 * (0.6 - 1.5/2.75)^2 =
        // 0.0225, plus 0.75, times 100 gives 77.25.
        double t, expected;
    } arcs[] = {
        {"first: 7.5625 (t/d)^2", 4, 30.25},
        {"second: 7.5625 (t/d - 1.5/2.75)^2 + 0.75", 12, 77.25},
        {"third: 7.5625 (t/d - 2.25/2.75)^2 + 0.9375", 17, 94.515625},
        {"fourth: 7.5625 (t/d - 2.625/2.75)^2 + 0.984375", 19, 98.453125},
        {"the first reaches the end at its split", 20 / 2.75, 100},
    };
    for (const auto& a : arcs) {
        EXPECT_NEAR(easeOutBounce(a.t, 0, 100, 20), a.expected, 1e-9) << a.arc;
        // The in form is the out form run backwards and taken from the change: at t = 8 it must
        // give 100 - 77.25 = 22.75.
        EXPECT_NEAR(easeInBounce(20 - a.t, 0, 100, 20), 100 - a.expected, 1e-9) << "in bounce mirrors " << a.arc;
    }
}

TEST(EasingEquations, ElasticWithoutAChangeStaysAtTheStart) {
    for (Equation f : {easeInElastic, easeOutElastic, easeInOutElastic}) {
        // EXPECT_EQ is exact, so the smallest swing fails, and so does a NaN, which equals
        // nothing. The times take in both ends, the middle and points on either side of it.
        for (double t : {0.0, 0.5, 3.0, 9.0, 10.0, 13.7, 20.0}) EXPECT_EQ(f(t, 5, 0, 20), 5) << t;
    }
}
