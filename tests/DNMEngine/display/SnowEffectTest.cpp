// The snow effect: where a flake starts, how it falls and wraps, when it is
// recycled, and that its random numbers never touch the generator that
// deals the cards.
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/DNMBasicObjectParticleSystem.h"
#include "DNMEngine/display/SnowParticleEffect.h"
#include "poker/PokerCardManager.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using dunmere::SnowParticleEffect;

namespace {

// The expected positions in these tests are worked out from this 480 by 320 screen: flakes wrap at
// x = -20 and x = 500, and a recycled one restarts at y = 340, each 20 outside an edge.
struct Snow : ::testing::Test {
    void SetUp() override {
        vqtest::resetEngine(true);
        dunmere::EngineUtils::GetInstance()->setLogicalSize(480, 320);
    }
    // Fixture members, so they outlive the effect that a test declares locally and gives their
    // addresses to.
    vqtest::ProbeObject flakeA, flakeB;
};

// Seeds the deck, runs the given code, and only then draws five cards, so any number that code
// took from the deck's generator would shift the hand. The parameter is a plain function pointer,
// so only lambdas that capture nothing fit.
std::vector<int> deal(long seed, void (*between)()) {
    ostrelune::PokerCardManager::seedDeck(seed);
    between();
    auto* deck = new ostrelune::PokerCardManager();
    deck->initDeckForGameType(platform::String::create("jacksorbetter"));
    std::vector<int> cards;
    for (int i = 0; i < 5; ++i) cards.push_back(deck->getRandomCard());
    deck->release();
    return cards;
}

} // namespace

TEST_F(Snow, ResetDrawsItsNumbersInOrderFromItsOwnGenerator) {
    SnowParticleEffect snow;
    snow.addSnowTexture(&flakeA);
    snow.addSnowTexture(&flakeB);
    // Makes both derived numbers differ from the defaults: the x span is 10 + 300 + 40 = 350, and
    // the start height is 20 + 200 + 20 = 240.
    snow.setDrawRect(platform::Rect(10, 20, 300, 200));
    for (long seed : {1L, 42L, 1735452000L}) {
        snow.seed(seed);
        // Seeds the C library's global generator, which the checks below read. If the effect drew
        // from it as well, the two would take turns on one sequence and the values would not
        // match.
        srand48(seed);  // the same sequence, for the expected values
        for (int i = 0; i < 3; ++i) {
            snow.resetParticle(i);
            const SnowParticleEffect::Flake& f = snow.flake(i);
            // Each lrand48 call here advances the expected sequence once, so these checks must
            // stay in the order x, scale, velocity, object. The height takes no number.
            EXPECT_EQ(f.x, float(lrand48() % 350 - 20)) << seed;
            EXPECT_EQ(f.y, 240);  // 20 above the top
            EXPECT_FLOAT_EQ(f.scale, float(lrand48() % 100) / 100.f * 0.5f + 0.25f) << seed;
            EXPECT_EQ(f.yVelocity, float(-5 - lrand48() % 2 - 1)) << seed;
            EXPECT_EQ(f.snowObject, int(lrand48() % 2)) << seed;
            EXPECT_GE(f.scale, 0.25f);
            // The largest remainder is 99, and 0.99 * 0.5 + 0.25 = 0.745.
            EXPECT_LE(f.scale, 0.745f);
        }
    }
}

TEST_F(Snow, ScatterSpreadsTheFlakesOverTheLogicalScreen) {
    SnowParticleEffect snow;
    snow.addSnowTexture(&flakeA);
    snow.seed(7);
    snow.scatterParticles();
    for (int i = 0; i < snow.getMaxParticles(); ++i) {
        const SnowParticleEffect::Flake& f = snow.flake(i);
        EXPECT_TRUE(f.x >= 0 && f.x < 480 && f.y >= 0 && f.y < 320) << i << ": " << f.x << "," << f.y;
        EXPECT_TRUE(f.yVelocity == -6 || f.yVelocity == -7);
    }
}

TEST_F(Snow, FlakesFallDriftWrapAndAreRecycledBelowTheBottom) {
    constexpr float kAnyX = -999;  // a recycled flake's new x is random
    struct Case {
        const char* what;
        int wind;
        // Filled in the order velocity, scale, x, y, object index. One step adds velocity times
        // scale to y and wind times scale to x: -6 * 0.5 takes 200 to 197, and a wind of 4 takes
        // 100 to 102.
        SnowParticleEffect::Flake before;
        float x, y;  // after one step
        bool drawn;
    } cases[] = {
        {"falls 3 at scale 0.5", 0, {-6, 0.5f, 100, 200, 0}, 100, 197, true},
        {"falls 3.5 at scale 0.5", 0, {-7, 0.5f, 100, 200, 0}, 100, 196.5f, true},
        {"drifts with the wind", 4, {-6, 0.5f, 100, 200, 0}, 102, 197, true},
        {"wraps past the right edge", 0, {-6, 0.5f, 501, 200, 0}, -20, 197, true},
        {"wraps past the left edge", -2, {-6, 0.5f, -20, 200, 0}, 500, 197, true},
        {"at 20 below the bottom: recycled, not drawn", 0, {-6, 0.5f, 100, -20, 0}, kAnyX, 340, false},
        {"just above that: falls", 0, {-6, 0.5f, 100, -19.5f, 0}, 100, -22.5f, true},
    };
    // The last two cases show that the bottom limit is compared with y before the fall: -20 is
    // recycled, while -19.5 falls to -22.5 and is still drawn.
    for (const Case& c : cases) {
        SnowParticleEffect snow;
        snow.addSnowTexture(&flakeA);
        // With a single particle, a step draws flakeA at most once, so the count below speaks for
        // flake 0 alone.
        snow.setMaxParticles(1);
        snow.setWindFactor(c.wind);
        snow.flake(0) = c.before;
        // flakeA is shared by all cases and its counter keeps growing, so only the difference
        // counts.
        const int draws = flakeA.preDraws;
        snow.UpdateAndDraw();
        const SnowParticleEffect::Flake& f = snow.flake(0);
        if (c.x != kAnyX) {
            EXPECT_FLOAT_EQ(f.x, c.x) << c.what;
        }
        EXPECT_FLOAT_EQ(f.y, c.y) << c.what;
        EXPECT_EQ(flakeA.preDraws - draws, c.drawn ? 1 : 0) << c.what;
        if (c.drawn) {
            EXPECT_FLOAT_EQ(flakeA.GetXScale(), 0.5f) << c.what;
            EXPECT_FLOAT_EQ(flakeA.GetCenterX(), c.x) << c.what;
            EXPECT_FLOAT_EQ(flakeA.GetCenterY(), c.y) << c.what;
        }
    }
}

TEST_F(Snow, WithoutASnowObjectNothingHappens) {
    SnowParticleEffect snow;
    snow.setDrawRect(platform::Rect(-40, 0, 0, 320));  // a span of 0: no modulo by it either
    snow.scatterParticles();
    snow.resetParticle(0);
    snow.UpdateAndDraw();
    EXPECT_EQ(snow.flake(0).x, 0);
    EXPECT_EQ(snow.flake(0).y, 0);
    snow.addSnowTexture(&flakeA);
    snow.resetParticle(0);
    // A span of 0 leaves just the offset of -20. The 0 checked above therefore shows that the
    // earlier reset changed nothing.
    EXPECT_EQ(snow.flake(0).x, -20);
}

TEST_F(Snow, CountsStayWithinTheTables) {
    SnowParticleEffect snow;
    EXPECT_EQ(snow.getMaxParticles(), 200);
    snow.setMaxParticles(500);
    EXPECT_EQ(snow.getMaxParticles(), 200);
    snow.setMaxParticles(-3);
    EXPECT_EQ(snow.getMaxParticles(), 0);
    // One more than the five that are kept; the sixth is dropped.
    vqtest::ProbeObject extra[6];
    for (auto& o : extra) snow.addSnowTexture(&o);
    EXPECT_EQ(snow.getSnowObjectCount(), 5);
    snow.resetParticle(200);  // past the table: ignored
    snow.resetParticle(-1);
    // No rectangle was set here, so this is the default, which matches the fixture's logical size.
    const platform::Rect r = snow.getDrawRect();
    EXPECT_EQ(r.size.width, 480);
    EXPECT_EQ(r.size.height, 320);
}

TEST_F(Snow, SnowLeavesTheDealAlone) {
    const std::vector<int> plain = deal(77, [] {});
    const std::vector<int> withSnow = deal(77, [] {
        static vqtest::ProbeObject flake;
        SnowParticleEffect snow;
        snow.addSnowTexture(&flake);
        snow.scatterParticles();
        for (int i = 0; i < 30; ++i) snow.UpdateAndDraw();
    });
    EXPECT_EQ(plain, withSnow);
    // Two empty hands would also compare equal, so the size is checked too.
    EXPECT_EQ(plain.size(), 5u);
}

TEST_F(Snow, ParticlesLeaveTheDealAlone) {
    const std::vector<int> plain = deal(77, [] {});
    const std::vector<int> withParticles = deal(77, [] {
        platform::ScopedAutoreleasePool pool;
        auto* particles = dunmere::DNMBasicObjectParticleSystem::createWithTotalParticles(50);
        particles->setLife(1);
        particles->setEmissionRate(100);
        particles->setDuration(-1);
        particles->resetSystem();
        for (int i = 0; i < 30; ++i) particles->update(0.1f);
        EXPECT_GT(particles->getParticleCount(), 0u) << "particles were born, drawing their numbers";
    });
    EXPECT_EQ(plain, withParticles);
}
