// The display-object particle system without GL: what a definition file
// sets, when particles are born, how they age and die, and the systems that
// stand still, stop and start again.
#include "DNMEngine/display/AnimationAndTextureName.h"
#include "DNMEngine/display/DNMBasicObjectParticle.h"
#include "DNMEngine/display/DNMBasicObjectParticleSystem.h"
#include "DNMEngine/display/DNMMotionTween.h"
#include "DNMEngine/display/DNMMotionTweenCache.h"
#include "DNMEngine/display/DNMTweener.h"
#include "DNMEngine/display/EngineUtils.h"

#include "DisplayFixtures.h"
#include "TempDir.h"

#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

using dunmere::DNMBasicObjectParticle;
using dunmere::DNMBasicObjectParticleSystem;

namespace {

using Keys = std::map<std::string, std::string>;

// A definition file with these keys (values as text, all as <real> but the budget).
std::string plistText(const Keys& keys) {
    // The map yields its keys sorted and once each. Names and values go into the XML unescaped, so
    // they must hold no markup characters.
    std::string body;
    for (const auto& [k, v] : keys) {
        // Text that is no whole number still goes into an integer element: the budget "12abc"
        // reaches the reader exactly so.
        const char* type = k == "maxParticles" ? "integer" : "real";
        body += "<key>" + k + "</key><" + type + ">" + v + "</" + type + ">";
    }
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// Keeps a reference to each system that load() makes and releases it after the test, so a test may
// hold plain pointers to systems and particles until its end. A test that releases the systems
// itself must empty the list as well.
struct Particles : ::testing::Test {
    void SetUp() override { vqtest::resetEngine(true); }

    // A system read from a file of these keys.
    DNMBasicObjectParticleSystem* load(const Keys& keys) {
        // The running number gives each system of a test its own file, as many tests load one per
        // table row.
        const std::string path = dir.file("p" + std::to_string(++files) + ".plist");
        vqtest::writeFile(path, plistText(keys));
        auto* s = new DNMBasicObjectParticleSystem();
        // EXPECT, not ASSERT: an ASSERT returns without a value and cannot stand in a function
        // that returns a pointer. After a failed read the system is still listed, and so still
        // released.
        EXPECT_TRUE(s->initWithFile(path.c_str()));
        systems.push_back(s);
        return s;
    }
    void TearDown() override {
        for (auto* s : systems) s->release();
    }

    vqtest::TempDir dir;
    int files = 0;
    std::vector<DNMBasicObjectParticleSystem*> systems;
};

// A still, endless system of `budget` particles living `life`.
Keys still(const std::string& budget, const std::string& life) {
    // No speed, gravity or acceleration is given, so particles stay where they are born, while
    // alpha fades from 1 to 0. The emission rate follows from the two arguments as budget over
    // life: still("20", "4") emits 5 per unit of time. A duration of -1 means that emission does
    // not stop by itself.
    return {{"maxParticles", budget}, {"particleLifespan", life}, {"duration", "-1"}, {"startParticleSize", "10"},
            {"startColorAlpha", "1"}, {"finishColorAlpha", "0"}};
}

} // namespace

TEST_F(Particles, ReadsEveryKeyOfTheFile) {
    // The motion keys carry different numbers (30, 6, 7, 8, 9, 11), so a value that landed in a
    // neighbouring field would fail.
    DNMBasicObjectParticleSystem* s = load({{"maxParticles", "40"}, {"angle", "270"}, {"angleVariance", "15"},
                                            {"duration", "-1"}, {"startColorRed", "0.5"}, {"startColorVarianceBlue", "0.25"},
                                            {"finishColorGreen", "0.75"}, {"finishColorVarianceAlpha", "0.125"},
                                            {"startParticleSize", "10"}, {"startParticleSizeVariance", "5"},
                                            {"finishParticleSize", "20"}, {"finishParticleSizeVariance", "2"},
                                            {"sourcePositionx", "240"}, {"sourcePositiony", "340"},
                                            {"sourcePositionVariancex", "100"}, {"sourcePositionVariancey", "3"},
                                            {"rotationStart", "1"}, {"rotationEndVariance", "4"},
                                            {"gravityx", "2"}, {"gravityy", "-20"}, {"speed", "30"},
                                            {"speedVariance", "6"}, {"radialAcceleration", "7"},
                                            {"radialAccelVariance", "8"}, {"tangentialAcceleration", "9"},
                                            {"tangentialAccelVariance", "11"}, {"particleLifespan", "16"},
                                            {"particleLifespanVariance", "2"}});
    EXPECT_EQ(s->getTotalParticles(), 40u);
    EXPECT_EQ(s->getAngle(), 270);
    EXPECT_EQ(s->getAngleVar(), 15);
    EXPECT_EQ(s->getDuration(), -1);
    // Whole colours are compared, which also checks that channels without a key read as 0.
    EXPECT_EQ(s->getStartColor(), platform::Color4F(0.5f, 0, 0, 0));
    EXPECT_EQ(s->getStartColorVar(), platform::Color4F(0, 0, 0.25f, 0));
    EXPECT_EQ(s->getEndColor(), platform::Color4F(0, 0.75f, 0, 0));
    EXPECT_EQ(s->getEndColorVar(), platform::Color4F(0, 0, 0, 0.125f));
    // Sizes are a tenth of the file's.
    EXPECT_FLOAT_EQ(s->getStartSize(), 1);
    EXPECT_FLOAT_EQ(s->getStartSizeVar(), 0.5f);
    EXPECT_FLOAT_EQ(s->getEndSize(), 2);
    EXPECT_FLOAT_EQ(s->getEndSizeVar(), 0.2f);
    // The source is the system's own place; the source field stays at 0.
    EXPECT_EQ(s->GetX(), 240);
    EXPECT_EQ(s->GetY(), 340);
    EXPECT_EQ(s->getSourcePosition().x, 0);
    EXPECT_EQ(s->getPosVar().x, 100);
    EXPECT_EQ(s->getPosVar().y, 3);
    EXPECT_EQ(s->getStartSpin(), 1);
    EXPECT_EQ(s->getEndSpinVar(), 4);
    EXPECT_EQ(s->getGravity().x, 2);
    EXPECT_EQ(s->getGravity().y, -20);
    EXPECT_EQ(s->getSpeed(), 30);
    EXPECT_EQ(s->getSpeedVar(), 6);
    EXPECT_EQ(s->getRadialAccel(), 7);
    EXPECT_EQ(s->getRadialAccelVar(), 8);
    EXPECT_EQ(s->getTangentialAccel(), 9);
    EXPECT_EQ(s->getTangentialAccelVar(), 11);
    EXPECT_EQ(s->getLife(), 16);
    EXPECT_EQ(s->getLifeVar(), 2);
    // The rate has no key; it is derived as budget over mean life, 40 / 16 = 2.5. The lifespan
    // variance of 2 plays no part.
    EXPECT_FLOAT_EQ(s->getEmissionRate(), 40.f / 16);
    EXPECT_EQ(s->GetAlpha(), 0);  // the system's own quad is never drawn
    EXPECT_TRUE(s->getDefinitionPath().find(".plist") != std::string::npos);
}

TEST_F(Particles, BudgetsAndLivesFromTheFileStayUsable) {
    struct Case {
        const char* budget;
        const char* life;
        unsigned total;
        float rate;
    } cases[] = {
        {"60", "15", 60, 4},
        {"", "15", 0, 0},           // absent: nothing is ever emitted
        {"99999999", "1", 10000, 10000},  // capped
        {"-5", "1", 0, 0},          // below 0: none
        {"10", "0", 10, 10},        // a life of 0: the budget per unit of time, not endless
        {"10", "-3", 10, 10},
        {"12abc", "4", 12, 3},      // integer reading of text that starts like a number
    };
    // The rate is worked out from the budget as kept, not as written: 99999999 is first cut to
    // 10000, then divided by a life of 1. "12abc" reads as 12, and 12 / 4 gives 3. For lives of 0
    // and -3 the division is not used, and the rate is the budget itself, 10.
    for (const Case& c : cases) {
        Keys keys = still(c.budget, c.life);
        // An empty budget in the table stands for a file without the key, not for an empty
        // element.
        if (!*c.budget) keys.erase("maxParticles");
        DNMBasicObjectParticleSystem* s = load(keys);
        EXPECT_EQ(s->getTotalParticles(), c.total) << c.budget << " / " << c.life;
        EXPECT_FLOAT_EQ(s->getEmissionRate(), c.rate) << c.budget << " / " << c.life;
        EXPECT_TRUE(std::isfinite(s->getEmissionRate()));
    }
}

TEST_F(Particles, TheBudgetLimitIsASetting) {
    // A limit of 0 is obeyed and lets no particle be born. A negative number, a word and a number
    // far too large all end at 10000, the same cap that holds without the setting.
    struct Case {
        const char* limit;
        unsigned total;  // of a file asking for 20,000
    } cases[] = {{"25", 25}, {"0", 0}, {"-1", 10000}, {"many", 10000}, {"99999999999", 10000}};
    for (const Case& c : cases) {
        platform::Settings::set("particleBudgetLimit", c.limit);
        DNMBasicObjectParticleSystem* s = load(still("20000", "1"));
        // The setting is shared by the whole process, so it goes before anything is checked and
        // cannot reach the next row or test. The total read afterwards still shows the limit,
        // because it was applied while the file was loaded.
        platform::Settings::unset("particleBudgetLimit");
        EXPECT_EQ(s->getTotalParticles(), c.total) << c.limit;
    }
}

TEST_F(Particles, ALifeOfZeroEndsAtOnceWithFiniteDeltas) {
    DNMBasicObjectParticleSystem* s = load(still("10", "0"));
    s->update(0.5f);  // 10 per unit: 4 born (the strict test leaves the fifth)
    ASSERT_EQ(s->getParticleCount(), 0u);  // each died in the step it was born
    // The flag is raised when the list runs empty, even though this endless system is still
    // emitting.
    EXPECT_TRUE(s->getIsAllParticlesLifeTimeCompleted());
    s->stopSystem();
    s->setLife(0);
    // An interval of 1, so the update by 1.5 below bears exactly one particle.
    s->setEmissionRate(1);
    // Stopping ended the emission; without the reset the next update would bear nothing.
    s->resetSystem();
    s->SetVisible(false);  // hidden: born particles stay as they are born
    s->update(1.5f);
    ASSERT_EQ(s->getParticleCount(), 1u);
    const DNMBasicObjectParticle* p = s->particles()[0];
    EXPECT_EQ(p->timeToLive, 0);
    // A delta is the change spread over the life. Alpha goes from 1 to 0 here, and a plain -1 / 0
    // would be infinite and spoil the colour at the first step.
    EXPECT_TRUE(std::isfinite(p->deltaColor.a));
    EXPECT_TRUE(std::isfinite(p->deltaSize));
}

TEST_F(Particles, EndSizeMarkerAndTenths) {
    struct Case {
        const char* finish;
        float endSize;
        float deltaSize;  // start size 1, life 10
    } cases[] = {
        {"-10", -1, 0},       // the marker: the size stays
        {"-1", -0.1f, -0.1f}, // not the marker: the end size becomes 0
        {"20", 2, 0.1f},
        {"0", 0, -0.1f},
    };
    // The file's size is divided by ten before it is compared with the marker -1. So "-10" is the
    // marker and gives a delta of 0, while "-1" becomes -0.1, counts as an end size of 0 and gives
    // (0 - 1) / 10 = -0.1. For "20" the delta is (2 - 1) / 10 = 0.1.
    for (const Case& c : cases) {
        Keys keys = still("5", "10");
        keys["finishParticleSize"] = c.finish;
        DNMBasicObjectParticleSystem* s = load(keys);
        EXPECT_FLOAT_EQ(s->getEndSize(), c.endSize) << c.finish;
        // A hidden system bears particles without stepping them, so the size checked below is
        // still the one at birth.
        s->SetVisible(false);
        s->update(0.21f);  // rate 0.5: interval 2... none yet
        s->setEmissionRate(10);
        s->update(0.15f);
        // At least one, not exactly one: the 0.21 from the first update is still in the counter,
        // and 0.36 in all holds several intervals of 0.1.
        ASSERT_GE(s->getParticleCount(), 1u) << c.finish;
        EXPECT_FLOAT_EQ(s->particles()[0]->deltaSize, c.deltaSize) << c.finish;
        EXPECT_FLOAT_EQ(s->particles()[0]->size, 1) << c.finish;
    }
    // setEndSize(-1) is the marker too.
    DNMBasicObjectParticleSystem* s = load(still("5", "10"));
    s->setEndSize(-1);
    s->SetVisible(false);
    s->setEmissionRate(10);
    s->update(0.15f);
    // Exactly one here, as no earlier update left time in the counter: 0.15 pays for one interval
    // of 0.1 and leaves 0.05.
    ASSERT_EQ(s->getParticleCount(), 1u);
    EXPECT_EQ(s->particles()[0]->deltaSize, 0);
}

TEST_F(Particles, EmissionWaitsUntilTheCounterPassesTheInterval) {
    struct Case {
        float dt;
        unsigned counts[4];  // after each of four updates
    } cases[] = {
        {0.25f, {0, 1, 2, 3}},  // dt equal to the interval: the first update emits nothing
        {0.5f, {1, 3, 5, 7}},   // twice the interval: the second birth waits for the strict test
        {0.3f, {1, 2, 3, 4}},
        {0.1f, {0, 0, 1, 1}},
    };
    // Each birth takes 0.25 from the counter, and a birth needs the counter to be above 0.25, not
    // equal to it. With steps of 0.5 the first update bears one and keeps 0.25; the second has
    // 0.75, bears two and keeps 0.25 again, hence 1, 3, 5, 7. Steps of 0.25 and 0.5 are exact in
    // binary, so the equal case is really met.
    for (const Case& c : cases) {
        // The budget of 8 is above the highest count in the table and a life of 100 outlasts four
        // updates, so the count shows births alone.
        DNMBasicObjectParticleSystem* s = load(still("8", "100"));
        s->setEmissionRate(4);  // interval 0.25
        for (int i = 0; i < 4; ++i) {
            s->update(c.dt);
            EXPECT_EQ(s->getParticleCount(), c.counts[i]) << "dt " << c.dt << " update " << i;
        }
    }
}

TEST_F(Particles, ParticlesMoveColourAndScaleEachStep) {
    DNMBasicObjectParticleSystem* s = load({{"maxParticles", "1"}, {"particleLifespan", "10"}, {"speed", "10"},
                                            {"gravityy", "-4"}, {"startParticleSize", "20"},
                                            {"finishParticleSize", "0"}, {"startColorRed", "1"},
                                            {"startColorAlpha", "1"}, {"finishColorAlpha", "0"}});
    // The file's own rate is 1 / 10, which would need more than 10 units of time for a birth. At
    // 100 the particle is born in the first short update, and the budget of 1 keeps it the only
    // one.
    s->setEmissionRate(100);
    s->update(0.1f);  // born and stepped by the rest of the same update
    ASSERT_EQ(s->getParticleCount(), 1u);
    const DNMBasicObjectParticle* p = s->particles()[0];
    // Angle 0: along +x at 10; gravity pulls it down; no radial pull from (0, 0).
    EXPECT_FLOAT_EQ(p->direction.x, 10);
    EXPECT_FLOAT_EQ(p->direction.y, -0.4f);
    EXPECT_FLOAT_EQ(p->pos.x, 1);
    // The direction is changed first and the place is then moved by the new direction: -0.4 x 0.1
    // = -0.04. Moving first would leave y at 0.
    EXPECT_FLOAT_EQ(p->pos.y, -0.04f);
    // Alpha loses 1 / 10 per unit of time, so 0.01 in this step. The size goes from 2 to 0 over
    // the same life, -0.2 per unit, which gives 1.98.
    EXPECT_FLOAT_EQ(p->color.a, 0.99f);
    // The step also copies the colour's alpha and the size to the display object, where they serve
    // as its alpha and scale.
    EXPECT_FLOAT_EQ(p->GetAlpha(), 0.99f);
    EXPECT_FLOAT_EQ(p->size, 1.98f);
    EXPECT_FLOAT_EQ(p->GetXScale(), 1.98f);
    EXPECT_NEAR(p->timeToLive, 9.9f, 1e-5);
}

TEST_F(Particles, RadialAndTangentialPullsFollowThePosition) {
    DNMBasicObjectParticleSystem* s = load({{"maxParticles", "1"}, {"particleLifespan", "10"},
                                            {"radialAcceleration", "3"}, {"tangentialAcceleration", "5"},
                                            {"sourcePositionVariancex", "0"}});
    // The file's source keys move the system itself, so only the setter can give particles a
    // birthplace away from (0, 0), the point from which the radial direction is taken.
    s->setSourcePosition(platform::Point(4, 0));
    s->setEmissionRate(100);
    s->update(1);
    ASSERT_EQ(s->getParticleCount(), 1u);
    const DNMBasicObjectParticle* p = s->particles()[0];
    // At (4, 0): radial (1, 0) x 3, tangential (0, 1) x 5, over one unit of time.
    EXPECT_FLOAT_EQ(p->direction.x, 3);
    EXPECT_FLOAT_EQ(p->direction.y, 5);
    // No speed is set, so the whole move comes from the pulls of this step: 4 + 3 x 1 = 7 along x
    // and 0 + 5 x 1 = 5 along y.
    EXPECT_FLOAT_EQ(p->pos.x, 7);
    EXPECT_FLOAT_EQ(p->pos.y, 5);
}

TEST_F(Particles, HiddenSystemsEmitButStandStill) {
    DNMBasicObjectParticleSystem* s = load(still("3", "1"));  // rate 3
    s->SetVisible(false);
    for (int i = 0; i < 10; ++i) s->update(1);
    ASSERT_EQ(s->getParticleCount(), 3u);  // up to the budget, none aged away
    // Ten units of time have passed over lives of 1, and not one has been shortened.
    for (const DNMBasicObjectParticle* p : s->particles()) EXPECT_EQ(p->timeToLive, 1);
    s->SetVisible(true);
    s->update(1);
    // All three die in the first visible step. Their places stay empty in this update, because
    // births come before the step and the budget was still full then.
    EXPECT_EQ(s->getParticleCount(), 0u);
    EXPECT_TRUE(s->getIsAllParticlesLifeTimeCompleted());
}

TEST_F(Particles, AHiddenSystemsNewbornLooksAsANewObject) {
    Keys keys = still("2", "100");
    keys["startColorAlpha"] = "0.5";
    DNMBasicObjectParticleSystem* s = load(keys);
    // An interval of 0.1: the first update leaves 0.05 in the counter, and the 0.1 of the second
    // brings it to 0.15, enough for one more birth.
    s->setEmissionRate(10);
    s->update(0.15f);  // one born and stepped
    ASSERT_EQ(s->getParticleCount(), 1u);
    s->SetVisible(false);
    s->update(0.1f);  // one more born, none stepped
    ASSERT_EQ(s->getParticleCount(), 2u);
    const DNMBasicObjectParticle* stepped = s->particles()[0];
    const DNMBasicObjectParticle* newborn = s->particles()[1];
    // The tolerance takes in the small fade of the one step, 0.5 / 100 per unit of time over 0.15.
    EXPECT_NEAR(stepped->GetAlpha(), 0.5f, 0.01f);
    EXPECT_EQ(newborn->color.a, 0.5f);
    // Birth sets the particle's colour but not the object's alpha; only a step copies one to the
    // other. Until then the object keeps the alpha of 1 that a new object has.
    EXPECT_EQ(newborn->GetAlpha(), 1);
}

TEST_F(Particles, DurationStopsEmittingAndLastDeathCompletes) {
    Keys keys = still("100", "2");
    keys["duration"] = "1";
    DNMBasicObjectParticleSystem* s = load(keys);  // rate 50
    s->update(0.5f);
    s->update(0.6f);  // elapsed 1.1 > 1: stops
    EXPECT_FALSE(s->isActive());
    // On stopping, elapsed is set to the duration and does not keep the 1.1 that was reached.
    EXPECT_EQ(s->getElapsed(), 1);
    EXPECT_EQ(s->getEmitCounter(), 0);
    const unsigned born = s->getParticleCount();
    // The oldest particle has lived at most 1.1 of its 2 units, so the stop has ended the births
    // and killed none.
    EXPECT_GT(born, 0u);
    EXPECT_FALSE(s->getIsAllParticlesLifeTimeCompleted());
    // Thirty steps make 3 units of time, more than the life of 2. The bound makes a particle that
    // does not die fail the test instead of hanging it.
    for (int i = 0; i < 30 && s->getParticleCount(); ++i) s->update(0.1f);
    EXPECT_EQ(s->getParticleCount(), 0u);
    EXPECT_TRUE(s->getIsAllParticlesLifeTimeCompleted());
    s->update(0.1f);
    EXPECT_TRUE(s->getIsAllParticlesLifeTimeCompleted());  // stays until reset

    // Endless: never stops, elapsed grows.
    Keys endless = still("100", "2");
    endless["duration"] = "-1";
    DNMBasicObjectParticleSystem* e = load(endless);
    for (int i = 0; i < 50; ++i) e->update(1);
    EXPECT_TRUE(e->isActive());
    // Fifty steps of 1 add up without rounding, so an exact comparison holds.
    EXPECT_EQ(e->getElapsed(), 50);
}

TEST_F(Particles, StopThenResetRemovesEveryLiveParticle) {
    DNMBasicObjectParticleSystem* s = load(still("20", "4"));  // rate 5
    s->update(1);
    ASSERT_GT(s->getParticleCount(), 0u);
    s->stopSystem();
    // The particles are at most 2 units old after this, half their life of 4, so a count of 0
    // would mean that the stop had removed them.
    s->update(1);
    EXPECT_GT(s->getParticleCount(), 0u);  // the live ones run on
    s->resetSystem();
    EXPECT_EQ(s->getParticleCount(), 0u);
    EXPECT_TRUE(s->particles().empty());
    EXPECT_TRUE(s->isActive());
    EXPECT_EQ(s->getElapsed(), 0);
    // The list is empty as after a last death, but a reset lowers the flag: the system counts as
    // begun anew, not as finished.
    EXPECT_FALSE(s->getIsAllParticlesLifeTimeCompleted());
}

TEST_F(Particles, WithoutAnimationChoicesAParticleDrawsNothing) {
    DNMBasicObjectParticleSystem* s = load(still("2", "0.5"));  // rate 4
    EXPECT_EQ(s->animationChoiceCount(), 0u);
    EXPECT_EQ(s->getRandomAnimationForParticle(), nullptr);
    // At rate 4 the interval is 0.25, so 0.3 bears one particle, and its life of 0.5 outlasts the
    // step.
    s->update(0.3f);
    ASSERT_GT(s->getParticleCount(), 0u);
    EXPECT_EQ(s->particles()[0]->GetTextureName(), nullptr);
    s->Draw();  // no texture, no animation: nothing to draw, nothing to fail
}

TEST_F(Particles, FailuresOfTheFactories) {
    EXPECT_EQ(DNMBasicObjectParticleSystem::create("/nonexistent/x.plist"), nullptr);
    EXPECT_EQ(DNMBasicObjectParticleSystem::particleWithFile(nullptr), nullptr);
    // The factory's system is not put in the fixture's list and not released here: the test holds
    // no reference of its own to it. The pool has to exist before the call.
    platform::ScopedAutoreleasePool pool;
    DNMBasicObjectParticleSystem* s = DNMBasicObjectParticleSystem::createWithTotalParticles(7);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTotalParticles(), 7u);
    EXPECT_TRUE(s->init());
    // A second init() does not keep the 7 the factory set; it puts in its own budget of 10.
    EXPECT_EQ(s->getTotalParticles(), 10u);
}

TEST(AnimationChoice, SettersRetainAndSwap) {
    // The test keeps its own reference to both strings, so their counts can still be read after
    // the choice has let go of them.
    auto* choice = new dunmere::AnimationAndTextureName();
    auto* a = new platform::String("CoinFallAnimation/Coin1");
    auto* b = new platform::String("CoinFallAnimation/Coin2");
    choice->setAnimationName(a);
    choice->setAnimationName(a);  // the same string: no change
    // One reference from new and one from the choice. A setter that retained again for the same
    // string would give 3.
    EXPECT_EQ(a->retainCount(), 2u);
    choice->setAnimationName(b);
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(b->retainCount(), 2u);
    choice->release();
    // The dying choice gives back the string it still held, which leaves the test's reference
    // alone.
    EXPECT_EQ(b->retainCount(), 1u);
    a->release();
    b->release();
}

TEST_F(Particles, TheDeadLeaveFromAnywhereAndTheLivingKeepTheirBirthOrder) {
    Keys keys = still("200", "2");
    keys["particleLifespanVariance"] = "1.5";  // lives from 0.5 to 3.5: deaths all through the list
    DNMBasicObjectParticleSystem* s = load(keys);
    s->update(1.5f);
    // With emission stopped no newborn joins the list, so every change in it from here on is a
    // death.
    s->stopSystem();
    // Forty steps of 0.1 are 4 units, beyond the longest life of 3.5.
    for (int step = 0; step < 40 && s->getParticleCount(); ++step) {
        // Worked out before the update, while the ages are still the old ones. The test subtracts
        // the same 0.1f in float that the update will, so both round alike at the edge of death.
        std::vector<DNMBasicObjectParticle*> expected;
        for (DNMBasicObjectParticle* p : s->particles())
            if (p->timeToLive - 0.1f > 0) expected.push_back(p);
        s->update(0.1f);
        // Pointers are compared in order, so filling a gap with the last particle would fail even
        // with the right ones left.
        ASSERT_EQ(s->particles(), expected) << "step " << step;
        ASSERT_EQ(s->getParticleCount(), expected.size());
        for (DNMBasicObjectParticle* p : s->particles()) EXPECT_GT(p->timeToLive, 0);
    }
    EXPECT_EQ(s->getParticleCount(), 0u);
    EXPECT_TRUE(s->getIsAllParticlesLifeTimeCompleted());
}

namespace {

// What can be seen of a particle's object, and who holds it.
std::vector<double> looks(DNMBasicObjectParticle* p) {
    const dunmere::EngineUtils* engine = dunmere::EngineUtils::GetInstance();
    std::vector<double> out;
    auto add = [&](std::initializer_list<double> values) { out.insert(out.end(), values); };
    add({p->GetX(), p->GetY(), p->GetCenterX(), p->GetXScale(), p->GetYScale(), p->GetRotation(), p->GetAlpha()});
    add({double(p->IsVisible()), double(p->IsFlipHorizontal()), double(p->IsFlipVertical())});
    add({p->GetTouchExtraOffsetX(), p->GetTouchExtraOffsetY(), p->GetWidth(), p->GetDrawRectWidth()});
    add({double(p->GetFrame()), double(p->IsAnimated()), double(p->GetAnimReverse())});
    add({double(p->IsMotionTweening()), double(p->GetResolutionConversionMode()), p->GetTextureName() ? 1.0 : 0.0});
    add({double(dunmere::DNMTweener::IsTweenActiveForObject(p)), double(engine->getDragObject() == p)});
    add({p->timeToLive, p->size, p->deltaSize, p->color.r, p->color.a, p->deltaColor.a});
    add({p->pos.x, p->pos.y, p->direction.x, p->radialAccel, p->tangentialAccel});
    return out;
}

}  // namespace

TEST_F(Particles, AParticleBornInADeadOnesObjectStartsAsANewOne) {
    using Leave = std::function<void(DNMBasicObjectParticle*)>;
    // What a life can leave on a particle's object.
    const std::pair<const char*, Leave> cases[] = {
        {"turned", [](DNMBasicObjectParticle* p) { p->SetRotation(45); }},
        {"hidden", [](DNMBasicObjectParticle* p) { p->SetVisible(false); }},
        {"mirrored",
         [](DNMBasicObjectParticle* p) {
             p->SetFlipHorizontal(true);
             p->SetFlipVertical(true);
         }},
        {"stretched",
         [](DNMBasicObjectParticle* p) {
             p->SetScaleX(3);
             p->SetScaleY(-0.25f);
         }},
        {"tinted", [](DNMBasicObjectParticle* p) { p->SetColor(0.2f, 0.3f, 0.4f, 0); }},
        {"moved", [](DNMBasicObjectParticle* p) { p->SetPosition(-100, 1e9f); }},
        {"converted", [](DNMBasicObjectParticle* p) { p->SetResolutionConversionMode(0); }},
        {"touch margins",
         [](DNMBasicObjectParticle* p) {
             p->SetTouchExtraOffsetX(7);
             p->SetTouchExtraOffsetY(-3);
         }},
        {"animation",
         [](DNMBasicObjectParticle* p) {
             p->Initialize(30, 20, true, 0, 8, 0.5f, 4);
             p->SetFrame(3);
             p->SetAnimReverse(true);
         }},
        {"a move tween",
         [](DNMBasicObjectParticle* p) {
             dunmere::DNMTweener::AddTween(p, 10, 10, 5, nullptr, nullptr, nullptr, false);
         }},
        {"dragged", [](DNMBasicObjectParticle* p) { p->StartDrag(); }},
        {"a motion", [](DNMBasicObjectParticle* p) { p->PlayMotionTweenWithName("ParticleSway", -1); }},
        {"its fields",
         [](DNMBasicObjectParticle* p) {
             p->size = 9;
             p->deltaSize = 4;
             p->color = platform::Color4F(0, 1, 0, 0.5f);
             p->direction = platform::Point(50, -50);
             p->radialAccel = p->tangentialAccel = 6;
         }},
    };
    auto* motion = new dunmere::DNMMotionTween;  // the cache's reference and this test's
    motion->setDuration(2);
    // The motion must be in the cache before the case that plays it by name runs.
    dunmere::DNMMotionTweenCache::GetInstance()->AddMotionTween("ParticleSway", motion);
    const Keys keys = {{"maxParticles", "1"},       {"particleLifespan", "100"},  {"duration", "-1"},
                       {"startParticleSize", "10"}, {"finishParticleSize", "20"}, {"startColorRed", "1"},
                       {"startColorAlpha", "1"},    {"finishColorAlpha", "0"},    {"radialAcceleration", "2"}};
    // A particle born in a hidden system is as its object was made, with its fields set.
    auto bornHidden = [&](DNMBasicObjectParticleSystem* s) {
        s->SetVisible(false);
        s->setEmissionRate(10);
        s->update(0.15f);
        EXPECT_EQ(s->getParticleCount(), 1u);
        return s->particles()[0];
    };
    // The measure for all cases: a particle in a system that has had no death, so its object
    // cannot be a used one.
    const std::vector<double> fresh = looks(bornHidden(load(keys)));
    for (const auto& [what, leave] : cases) {
        DNMBasicObjectParticleSystem* s = load(keys);
        s->setEmissionRate(10);
        // Still visible here, so the object has been through a step before the case changes it
        // further.
        s->update(0.15f);
        ASSERT_EQ(s->getParticleCount(), 1u) << what;
        DNMBasicObjectParticle* dead = s->particles()[0];
        leave(dead);
        // Less than the coming step of 0.1, so the particle dies in it whatever was left of its
        // 100 units.
        dead->timeToLive = 0.05f;
        s->update(0.1f);  // it dies; the budget left no room for a birth
        ASSERT_EQ(s->getParticleCount(), 0u) << what;
        // The tween and the drag must be gone at death, not just at the next birth, or the engine
        // would go on moving an object that is in no list.
        EXPECT_FALSE(dunmere::DNMTweener::IsTweenActiveForObject(dead)) << what;
        EXPECT_NE(dunmere::EngineUtils::GetInstance()->getDragObject(), dead) << what;
        DNMBasicObjectParticle* reborn = bornHidden(s);
        // Without this the comparison below would prove nothing, since a brand-new object passes
        // it anyway.
        EXPECT_EQ(reborn, dead) << what;  // the same object, renewed
        EXPECT_EQ(looks(reborn), fresh) << what;
    }
    dunmere::DNMTweener::RemoveAllTweens();
    // Released here and not in TearDown, because the count below is only settled once the
    // particles are gone. Clearing the list keeps TearDown from releasing the systems twice.
    for (auto* s : systems) s->release();
    systems.clear();
    // The cache and this test hold one reference each. A player that kept its own would leave 3,
    // one that let go twice would leave 1.
    EXPECT_EQ(motion->retainCount(), 2u);  // its player let go of it once
    dunmere::DNMMotionTweenCache::GetInstance()->RemoveMotionTween("ParticleSway");
    motion->release();
}

TEST_F(Particles, ADeadParticleSomeoneHoldsIsNotBornAgain) {
    DNMBasicObjectParticleSystem* s = load(still("1", "100"));
    s->setEmissionRate(10);
    s->update(0.15f);
    ASSERT_EQ(s->getParticleCount(), 1u);
    DNMBasicObjectParticle* held = s->particles()[0];
    // A second holder besides the system, which is what rules this object out for reuse.
    held->retain();
    held->SetRotation(45);
    held->timeToLive = 0.05f;
    s->update(0.1f);
    ASSERT_EQ(s->getParticleCount(), 0u);
    s->update(0.15f);
    ASSERT_EQ(s->getParticleCount(), 1u);
    EXPECT_NE(s->particles()[0], held);
    // The held object is left as it was at death; renewing it would have put the rotation back
    // under its holder.
    EXPECT_EQ(held->GetRotation(), 45);
    // Only the test's reference is left, so the system gave up its own instead of storing the
    // object for later.
    EXPECT_EQ(held->retainCount(), 1u);
    held->release();
}
