/*
 * Checks the vector's construction, length, arithmetic, stepping and angle code against small
 * cases that can be worked out by hand. Many of the operations change a vector in place, so later
 * expectations in a test often start from the values an earlier call left. Comparisons are exact
 * where the result should be, and carry a tolerance where roots or trigonometry round.
 */
#include "DNMEngine/core/DNMVector2.h"

#include <gtest/gtest.h>

#include <cmath>

using dunmere::DNMVector2;

namespace {

// Vectors are engine objects (not copyable); tests build them in place.
struct V : DNMVector2 {
    V(float x_, float y_) {
        SetX(x_);
        SetY(y_);
    }
};

} // namespace

TEST(DNMVector2, Construction) {
    DNMVector2 zero;
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    DNMVector2 v(3, -4);
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_EQ(v.y, -4.0f);
    V w(1.5f, 2);
    DNMVector2 c;
    c.CopyFromDNMVector2(w);
    EXPECT_EQ(c.x, 1.5f);
    EXPECT_EQ(c.y, 2.0f);
}

TEST(DNMVector2, MagnitudeAndNormalising) {
    V v(3, 4);
    EXPECT_EQ(v.GetMagnitude(), 5.0f);
    DNMVector2& same = v.GetNormalized();
    EXPECT_EQ(&same, &v);  // changes the vector it is called on
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);

    // v enters as (0.6, 0.8), so a length of 10 gives (6, 8): the direction is kept.
    v.SetMagnitude(10);
    EXPECT_FLOAT_EQ(v.x, 6);
    EXPECT_FLOAT_EQ(v.y, 8);

    // A zero vector has no direction; dividing by its length would give NaN, so it must stay (0,
    // 0).
    DNMVector2 zero;
    zero.DoNormalize();
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_FALSE(std::isnan(zero.GetMagnitude()));
}

TEST(DNMVector2, ArithmeticInPlace) {
    V v(1, 2);
    V w(3, -1);
    EXPECT_EQ(v.Dot(w), 1.0f);
    EXPECT_EQ(DNMVector2::DotProduct(v, w), 1.0f);
    EXPECT_EQ(&v.Add(w), &v);
    EXPECT_EQ(v.x, 4);
    EXPECT_EQ(v.y, 1);
    // Chaining works because each call returns the vector itself: (4, 1) less (3, -1) is (1, 2),
    // doubled (2, 4).
    v.Subtract(w).Multiply(2);
    EXPECT_EQ(v.x, 2);
    EXPECT_EQ(v.y, 4);
    EXPECT_EQ(DNMVector2::GetDistance(V(1, 1), V(4, 5)), 5.0f);
}

TEST(DNMVector2, MoveVectorStepsTowardsTarget) {
    V p(0, 0);
    DNMVector2::MoveVector(p, V(10, 0), 3);
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 0);
    // The step is not cut to the distance left: from 3 towards 4 with step 3 lands on 6.
    DNMVector2::MoveVector(p, V(4, 0), 3);  // passes the target
    EXPECT_FLOAT_EQ(p.x, 6);
    V at(2, 2);
    DNMVector2::MoveVector(at, V(2, 2), 5);  // already there: stays
    EXPECT_EQ(at.x, 2);
    EXPECT_EQ(at.y, 2);
}

TEST(DNMVector2, RotationIsCounterClockwiseInDegrees) {
    V v(1, 0);
    DNMVector2 unused;
    unused.MultiplyRotateMatrix(v, 90);
    // Narrowed to float before the cosine and sine, since the exact comparisons below depend on
    // identical rounding.
    float theta = static_cast<float>(90 / 180.0 * 3.14159265);
    EXPECT_EQ(v.x, std::cos(theta));
    EXPECT_EQ(v.y, std::sin(theta));
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
    EXPECT_EQ(unused.x, 0);  // the caller's own fields are not used

    V w(0, 2);
    w.RotateVector(180);
    EXPECT_NEAR(w.x, 0, 1e-5);
    EXPECT_NEAR(w.y, -2, 1e-5);

    V out(0, 0);
    V(1, 1).GetPointAtDistance(out, V(0, -1), 4);
    EXPECT_EQ(out.x, 1);
    EXPECT_EQ(out.y, -3);
}

TEST(DNMVector2, GetRotationByTheSidesOfY) {
    struct Case {
        float ax, ay, bx, by, expected;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 270},    // this.y == 0 counts as below when v.y > 0
        {0, 1, 1, 0, 90},     // both y >= 0
        {0, 1, 0, -1, 180},   // v below: 360 - 180
        {0, 1, 1, -1, 225},   // 360 - 135
        {1, 1, 1, 1, 0},      // the same direction: no NaN
        {-3, 0, 5, 0, 180},
    };
    for (const Case& c : cases) {
        // Built afresh for each row, because GetRotation normalises both operands.
        V a(c.ax, c.ay), b(c.bx, c.by);
        EXPECT_EQ(a.GetRotation(b), c.expected) << c.ax << "," << c.ay << " to " << c.bx << "," << c.by;
        EXPECT_NEAR(a.GetMagnitude(), 1, 1e-6);  // both normalised in place
        EXPECT_NEAR(b.GetMagnitude(), 1, 1e-6);
    }
}
