/*
 * Pins the helpers of DNMUtils to worked values, with most cases placed on an edge or a rounding
 * limit where a small change would show. Two tests touch state shared by the whole process: one
 * reseeds the C library's random generator, the other switches the high-definition flag and ends
 * with it off.
 */
#include "DNMEngine/Utils/DNMUtils.h"

#include "DNMEngine/display/EngineUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using dunmere::DNMUtils;
using platform::Point;

TEST(DNMUtils, Distances) {
    EXPECT_EQ(DNMUtils::DistanceBetween(1, 1, 4, 5), 5.0f);
    EXPECT_EQ(DNMUtils::DistanceBetween(2, 3, 2, 3), 0.0f);
    // The angle runs from the first point to the second: straight up the y axis is pi / 2, and
    // from (1, 1) to (0, 1) points along negative x, pi.
    EXPECT_FLOAT_EQ(DNMUtils::AngleBetween(0, 0, 0, 1), static_cast<float>(M_PI / 2));
    EXPECT_FLOAT_EQ(DNMUtils::AngleBetween(1, 1, 0, 1), static_cast<float>(M_PI));
}

TEST(DNMUtils, RectangleCountsItsEdgesInsideAndIsPointOutside) {
    struct Case {
        float px, py;
        bool inside;  // IsPointInsideRectangle of (10, 20, 30 x 40)
        bool strict;  // IsPoint between (10, 20) and (40, 60)
    };
    // One function takes a width and height, the other the opposite corner (10 + 30, 20 + 40).
    // Points on an edge tell them apart: inside for the first, outside for the second.
    const Case cases[] = {
        {25, 40, true, true},   {10, 40, true, false},  {40, 40, true, false},
        {25, 20, true, false},  {25, 60, true, false},  {40, 60, true, false},
        {9.9f, 40, false, false}, {25, 60.1f, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DNMUtils::IsPointInsideRectangle(c.px, c.py, 10, 20, 30, 40), c.inside) << c.px << "," << c.py;
        EXPECT_EQ(DNMUtils::IsPoint(c.px, c.py, 10, 20, 40, 60), c.strict) << c.px << "," << c.py;
    }
}

TEST(DNMUtils, Ellipse) {
    EXPECT_TRUE(DNMUtils::IsPointInEllipse(0, 0, 0, 0, 4, 2));
    EXPECT_TRUE(DNMUtils::IsPointInEllipse(4, 0, 0, 0, 4, 2));  // on the rim
    EXPECT_TRUE(DNMUtils::IsPointInEllipse(10, 12, 10, 10, 4, 2));
    // Inside the bounding box but not the ellipse: (3/4)² + (1.5/2)² = 1.125, more than 1. The
    // last two arguments are half axes.
    EXPECT_FALSE(DNMUtils::IsPointInEllipse(3, 1.5f, 0, 0, 4, 2));
    EXPECT_FALSE(DNMUtils::IsPointInEllipse(0, 2.1f, 0, 0, 4, 2));
}

TEST(DNMUtils, FollowValue) {
    EXPECT_EQ(DNMUtils::FollowValue(0, 1.5f, 4), 1.5f);  // closer than 2: arrives
    // A step covers the distance divided by the last argument: 8 / 4 = 2 here, and 8 - 2 = 6 on
    // the way back.
    EXPECT_EQ(DNMUtils::FollowValue(0, 8, 4), 2.0f);
    EXPECT_EQ(DNMUtils::FollowValue(8, 0, 4), 6.0f);
    EXPECT_EQ(DNMUtils::FollowValue(0, -2, 4), -0.5f);  // exactly 2 away: a step
}

TEST(DNMUtils, RandomFloatFollowsTheSharedGenerator) {
    srand48(42);
    long r = lrand48();
    // Seeded again so that the function draws the same first number as `r`; 2147483648 is 2^31,
    // the bound of lrand48.
    srand48(42);
    EXPECT_EQ(DNMUtils::RandomFloatBetween(-1, 3), -1 + 4 * static_cast<float>(r) / 2147483648.0f);
    for (int i = 0; i < 1000; ++i) {
        float v = DNMUtils::RandomFloatBetween(5, 6);
        EXPECT_GE(v, 5);
        // The upper limit is allowed: the largest draws round up to 2^31 as floats and give
        // exactly 6.
        EXPECT_LE(v, 6);
    }
}

TEST(DNMUtils, RotatePointCutsToWholeNumbers) {
    struct Case {
        Point p, centre;
        float angle;
        Point expected;
    };
    // The offset from the centre is cut before the centre is added. In the last case 0.5 becomes
    // 0, then 0 + 0.5 is cut to 0; a single cut at the end would give 1. The cut also removes the
    // tiny remainders of sine and cosine, so exact comparison works.
    const Case cases[] = {
        {{10.7f, 0}, {0, 0}, 0, {10, 0}},
        {{10, 0}, {0, 0}, static_cast<float>(M_PI / 2), {0, 10}},
        {{12, 5}, {2, 5}, static_cast<float>(M_PI), {-8, 5}},
        {{-3.9f, -0.5f}, {0, 0}, 0, {-3, 0}},  // toward zero
        {{1, 1}, {0.5f, 0.5f}, 0, {0, 0}},      // cut again after the centre is added back
    };
    for (const Case& c : cases) {
        Point r = DNMUtils::RotatePoint(c.p, c.centre, c.angle);
        EXPECT_EQ(r.x, c.expected.x) << c.p.x << "," << c.p.y;
        EXPECT_EQ(r.y, c.expected.y) << c.p.x << "," << c.p.y;
    }
}

TEST(DNMUtils, AppendSuffixFollowsTheHighDefinitionFlag) {
    auto* engine = dunmere::EngineUtils::GetInstance();
    engine->setIsHDDisplay(false);
    EXPECT_EQ(DNMUtils::AppendSuffix("GamePlayScreen"), "GamePlayScreen.png");
    engine->setIsHDDisplay(true);
    EXPECT_EQ(DNMUtils::AppendSuffix("GamePlayScreen"), "GamePlayScreen-hd.png");
    // An empty name gets no special treatment.
    EXPECT_EQ(DNMUtils::AppendSuffix(""), "-hd.png");
    EXPECT_EQ(DNMUtils::AppendSuffix("GamePlayScreen", ".json"), "GamePlayScreen-hd.json");
    engine->setIsHDDisplay(false);
    EXPECT_EQ(DNMUtils::AppendSuffix("GamePlayScreen", ".json"), "GamePlayScreen.json");
}
