// The value tweens and their list: the timeline of one tween, the easing
// names, pausing, removal without callbacks, the list's limit, and callbacks
// that change the list in the middle of a pass.
#include "DNMEngine/core/NumberBox.h"
#include "DNMEngine/display/EasingEquations.h"
#include "DNMEngine/display/Tween.h"
#include "DNMEngine/display/TweenEasing.h"
#include "DNMEngine/display/Tweener.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using dunmere::Tween;
using dunmere::Tweener;

namespace {

// A tween's target: records what its callbacks hear, as "name:value" and
// "name:done", in one log that several targets can share; a callback may
// also run an action.
class Probe : public platform::Object {
public:
    // The log is borrowed, not owned, and must outlive the probe. Probes given the same log show
    // the order of callbacks across targets.
    Probe(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}

    // The cast is unchecked, so this may only be registered where the argument is a NumberBox of
    // double. The value is stored before the action runs, so an action that reads values.size()
    // already counts the current update.
    void onUpdate(platform::Object* box) {
        const double v = static_cast<dunmere::NumberBox<double>*>(box)->getValue();
        values.push_back(v);
        char text[64];
        // %g drops trailing zeros, so 4.0 is logged as "s:4" and 0.5 as "p:0.5"; the expected
        // lines rely on this.
        std::snprintf(text, sizeof text, "%s:%g", name_.c_str(), v);
        log_->push_back(text);
        if (whenUpdated) whenUpdated();
    }
    // The count goes up before the action runs, so an action can recognise the first completion by
    // completions == 1.
    void onComplete() {
        ++completions;
        log_->push_back(name_ + ":done");
        if (whenCompleted) whenCompleted();
    }

    // Adds a tween of this target with both callbacks.
    void tween(const char* easing, float from, float to, int frames) {
        // AddTween takes the completion callback before the update callback.
        Tweener::AddTween(easing, from, to, frames, this, VQ_SEL_VOID(Probe::onComplete),
                          VQ_SEL_OBJECT(Probe::onUpdate));
    }

    // Full values for numeric checks, since the log text keeps only six significant digits.
    std::vector<double> values;
    int completions = 0;
    // Empty by default, and tested before each call, so a probe without actions only records.
    std::function<void()> whenUpdated, whenCompleted;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// The tween list is static and shared by the whole process, so it is emptied both before and after
// each test; otherwise a leftover tween would show up in the next test's passes.
struct Tweens : ::testing::Test {
    void SetUp() override { Tweener::RemoveAllTweens(); }
    void TearDown() override {
        Tweener::RemoveAllTweens();
        platform::AutoreleasePool::current().drain();
    }
    // Runs one pass and returns what the callbacks said in it.
    std::vector<std::string> pass() {
        // Cleared rather than replaced, because the probes hold a pointer to this very vector. The
        // caller gets a copy, which the next pass leaves untouched.
        log.clear();
        Tweener::UpdateTweens();
        return log;
    }
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(Tweens, OneTweenUpdatesOncePerPassThenCompletesOnThePassAfter) {
    struct Case {
        const char* what;
        const char* easing;
        float from, to;
        int frames;
        // One expected value per pass, at elapsed 1, 2 and so on up to frames. For the out cubic
        // case the change is -20, so halfway gives 10 - 20 * (1 - 0.125) = -7.5. An empty list
        // means that the first pass already completes the tween.
        std::vector<double> values;
    } const cases[] = {
        {"linear, 4 frames", "EaseNone", 0, 100, 4, {25, 50, 75, 100}},
        {"one frame", "EaseNone", 3, 7, 1, {7}},
        {"in expo ends short of the end", "EaseInExpo", 0, 100, 2, {100 * 0.03125 - 0.1, 99.9}},
        {"out cubic ends at the end", "EaseOutCubic", 10, -10, 2, {-7.5, -10}},
        // The change is computed in single precision: 0.3f - 0.1f.
        {"decimals", "EaseNone", 0.1f, 0.3f, 2, {0.1f + (0.3f - 0.1f) / 2, 0.1f + (0.3f - 0.1f)}},
        {"no change", "EaseInOutElastic", 5, 5, 3, {5, 5, 5}},
        {"nothing to do: duration 0", "EaseNone", 0, 100, 0, {}},
        {"nothing to do: a negative duration", "EaseNone", 0, 100, -5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe p("p", &log);
        p.tween(c.easing, c.from, c.to, c.frames);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            pass();
            ASSERT_EQ(p.values.size(), i + 1);
            EXPECT_NEAR(p.values[i], c.values[i], 1e-5);
            // Holds after the last value too: a tween of 4 frames delivers 100 on the fourth pass
            // and stays in the list until the fifth.
            EXPECT_EQ(p.completions, 0);
            EXPECT_TRUE(Tweener::IsTweenerActive());
        }
        EXPECT_EQ(pass(), Lines{"p:done"});
        EXPECT_FALSE(Tweener::IsTweenerActive());
        // Completion took the tween out of the list, so another pass must neither update nor
        // complete it again.
        EXPECT_TRUE(pass().empty());
        EXPECT_EQ(p.completions, 1);
    }
}

TEST_F(Tweens, AnEmptyListPassDoesNothing) {
    EXPECT_TRUE(pass().empty());
    EXPECT_FALSE(Tweener::IsTweenerActive());
}

TEST_F(Tweens, WithoutATargetOrCallbacksATweenStillRunsItsCourse) {
    // This tween can write nothing to the log, so it shows only in the count of 3 and in the list
    // being empty at the end.
    Tweener::AddTween("EaseNone", 0, 1, 2, nullptr, nullptr, nullptr);
    Probe p("p", &log);
    Tweener::AddTween("EaseNone", 0, 1, 2, &p, nullptr, VQ_SEL_OBJECT(Probe::onUpdate));  // no completion
    Tweener::AddTween("EaseNone", 0, 1, 2, &p, VQ_SEL_VOID(Probe::onComplete), nullptr);  // no update
    EXPECT_EQ(pass(), Lines{"p:0.5"});
    EXPECT_EQ(pass(), Lines{"p:1"});
    // All frames are used up after two passes, yet all three tweens still wait for the pass that
    // completes them.
    EXPECT_EQ(Tweener::TweenCount(), 3);
    EXPECT_EQ(pass(), Lines{"p:done"});
    EXPECT_FALSE(Tweener::IsTweenerActive());
}

TEST_F(Tweens, EasingsAreChosenByTheirExactClassNames) {
    using Equation = double (*)(double, double, double, double);
    // Pairs each name with the plain function its class must agree with. The four arguments are
    // time, start, change and duration.
    struct Case {
        const char* name;
        Equation f;
    } const names[] = {
        {"EaseNone", dunmere::easeNone},
        {"EaseInCubic", dunmere::easeInCubic},
        {"EaseOutCubic", dunmere::easeOutCubic},
        {"EaseInOutCubic", dunmere::easeInOutCubic},
        {"EaseInQuad", dunmere::easeInQuad},
        {"EaseOutQuad", dunmere::easeOutQuad},
        {"EaseInOutQuad", dunmere::easeInOutQuad},
        {"EaseInQuint", dunmere::easeInQuint},
        {"EaseOutQuint", dunmere::easeOutQuint},
        {"EaseInOutQuint", dunmere::easeInOutQuint},
        {"EaseInBounce", dunmere::easeInBounce},
        {"EaseOutBounce", dunmere::easeOutBounce},
        {"EaseInOutBounce", dunmere::easeInOutBounce},
        {"EaseInBack", dunmere::easeInBack},
        {"EaseOutBack", dunmere::easeOutBack},
        {"EaseInOutBack", dunmere::easeInOutBack},
        {"EaseInExpo", dunmere::easeInExpo},
        {"EaseOutExpo", dunmere::easeOutExpo},
        {"EaseInOutExpo", dunmere::easeInOutExpo},
        {"EaseInSine", dunmere::easeInSine},
        {"EaseOutSine", dunmere::easeOutSine},
        {"EaseInOutSine", dunmere::easeInOutSine},
        {"EaseInCirc", dunmere::easeInCirc},
        {"EaseOutCirc", dunmere::easeOutCirc},
        {"EaseInOutCirc", dunmere::easeInOutCirc},
        {"EaseInQuart", dunmere::easeInQuart},
        {"EaseOutQuart", dunmere::easeOutQuart},
        {"EaseInOutQuart", dunmere::easeInOutQuart},
        {"EaseInElastic", dunmere::easeInElastic},
        {"EaseOutElastic", dunmere::easeOutElastic},
        {"EaseInOutElastic", dunmere::easeInOutElastic},
    };
    for (const Case& c : names) {
        SCOPED_TRACE(c.name);
        auto* t = new Tween();
        // An unknown name is reported on stderr and falls back to linear, so empty output shows
        // that the name itself was recognised.
        testing::internal::CaptureStderr();
        t->init(c.name, 10, 110, 20, nullptr, nullptr, nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_NE(t->getEasing(), nullptr);
        // The samples cover both ends, the middle and points on either side, for curves defined in
        // pieces. The change passed is 110 - 10 = 100, and results are compared exactly, with no
        // tolerance.
        for (double at : {0.0, 3.0, 7.5, 10.0, 13.0, 20.0})
            EXPECT_EQ(t->getEasing()->CalculatePositionWith(at, 10, 100, 20), c.f(at, 10, 100, 20)) << at;
        t->release();
    }
    // The classes are the curves' own.
    auto* outCubic = new Tween();
    outCubic->init(dunmere::kTweenEaseOutCubic, 0, 1, 1, nullptr, nullptr, nullptr);
    EXPECT_NE(dynamic_cast<dunmere::EaseOutCubic*>(outCubic->getEasing()), nullptr);
    // Called on a tween that already has an easing, so this also covers replacing one.
    outCubic->makeObjectOfClass(dunmere::kTweenEaseInOutCubic);
    EXPECT_NE(dynamic_cast<dunmere::EaseInOutCubic*>(outCubic->getEasing()), nullptr);
    outCubic->release();
}

TEST_F(Tweens, AnUnknownEasingNameIsLoggedAndRunsLinear) {
    // Names that differ from a known one only in case, by a space or a prefix.
    for (const char* name : {"easeOutCubic", "EASENONE", "EaseInCubic ", "EaseIn", "EaseInOutCubicX", ""}) {
        SCOPED_TRACE(name);
        Probe p("p", &log);
        testing::internal::CaptureStderr();
        // The name is looked up when the tween is added, so the message appears inside this
        // capture and not during a pass.
        p.tween(name, 0, 100, 4);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("unknown easing \"") + name + "\""), std::string::npos) << err;
        pass();
        pass();
        EXPECT_EQ(p.values, (std::vector<double>{25, 50}));
        // Only two of the four frames have run, so the tween would still be in the list, aimed at
        // p, when the next name starts with a new probe.
        Tweener::RemoveAllTweens();
    }
}

// When a completes and leaves the list, b moves into its place. A pass that then stepped on
// regardless would miss b and complete it one pass late.
TEST_F(Tweens, TwoFinishedTweensAtTheFrontBothCompleteInOnePass) {
    Probe a("a", &log), b("b", &log), c("c", &log);
    a.tween("EaseNone", 0, 1, 1);
    b.tween("EaseNone", 0, 1, 1);
    c.tween("EaseNone", 0, 8, 2);
    EXPECT_EQ(pass(), (Lines{"a:1", "b:1", "c:4"}));
    EXPECT_EQ(pass(), (Lines{"a:done", "b:done", "c:8"}));
    EXPECT_EQ(pass(), (Lines{"c:done"}));
}

TEST_F(Tweens, PausedTweensAreSkippedButKeptAndCounted) {
    Probe screen("s", &log), other("o", &log);
    screen.tween("EaseNone", 0, 4, 2);
    other.tween("EaseNone", 0, 4, 4);
    // A second tween of the same target, used up after one pass, so the pause catches one tween
    // halfway and one that only lacks its completion.
    screen.tween("EaseNone", 0, 40, 1);
    EXPECT_EQ(pass(), (Lines{"s:2", "o:1", "s:40"}));
    // Pausing goes by target, so this one call stops both of the screen's tweens and leaves the
    // other probe's running.
    Tweener::PauseTweensInAScreen(&screen);
    EXPECT_EQ(pass(), (Lines{"o:2"}));
    // The one with its frames used up waits, paused, for its completion.
    EXPECT_EQ(pass(), (Lines{"o:3"}));
    EXPECT_EQ(pass(), (Lines{"o:4"}));
    EXPECT_EQ(pass(), (Lines{"o:done"}));
    EXPECT_TRUE(pass().empty());
    // Paused tweens still count as active, so this can be true although a pass calls nothing.
    EXPECT_TRUE(Tweener::IsTweenerActive());
    EXPECT_EQ(Tweener::TweenCount(), 2);
    Tweener::UnpauseTweensInAScreen(&screen);
    // The first tween had used 1 of its 2 frames, so its next value is 4, just as if the four
    // paused passes had not happened. The second goes straight to its completion.
    EXPECT_EQ(pass(), (Lines{"s:4", "s:done"}));  // from the same elapsed count
    EXPECT_EQ(pass(), (Lines{"s:done"}));
    EXPECT_FALSE(Tweener::IsTweenerActive());
}

// Three matching tweens stand side by side and a fourth follows another target's, so removal has
// to cope with neighbours as well as with gaps.
TEST_F(Tweens, RemovalEndsTweensWithoutCallbacks) {
    Probe screen("s", &log), other("o", &log);
    screen.tween("EaseNone", 0, 1, 1);
    screen.tween("EaseNone", 0, 2, 1);
    screen.tween("EaseNone", 0, 3, 1);
    other.tween("EaseNone", 0, 10, 2);
    screen.tween("EaseNone", 0, 4, 1);
    other.tween("EaseNone", 0, 20, 2);
    EXPECT_EQ(pass(), (Lines{"s:1", "s:2", "s:3", "o:5", "s:4", "o:10"}));
    Tweener::RemoveTweensInAScreen(&screen);
    EXPECT_EQ(Tweener::TweenCount(), 2);
    EXPECT_EQ(pass(), (Lines{"o:10", "o:20"}));  // the others, in their order
    Tweener::RemoveAllTweens();
    EXPECT_TRUE(pass().empty());
    // The screen's tweens had delivered their last values and were due to complete on the next
    // pass; removal cancels that too.
    EXPECT_EQ(screen.completions + other.completions, 0);
    EXPECT_FALSE(Tweener::IsTweenerActive());
}

TEST_F(Tweens, TheListHoldsAtMost200AndRefusesMore) {
    Probe p("p", &log);
    for (int i = 0; i < 200; ++i) p.tween("EaseNone", 0, 1, 1);
    testing::internal::CaptureStderr();
    p.tween("EaseOutQuad", 0, 1, 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Tweener: 200 tweens running already; tween \"EaseOutQuad\" refused"), std::string::npos)
        << err;
    EXPECT_EQ(Tweener::TweenCount(), 200);
    pass();
    // Exactly 200 updates, so the refused tween was not kept aside to run later.
    EXPECT_EQ(p.values.size(), 200u);
    pass();
    EXPECT_EQ(p.completions, 200);
    // The 200 completions emptied the list, so the limit applies to tweens held now and not to the
    // number ever added.
    p.tween("EaseNone", 0, 1, 1);  // room again
    EXPECT_EQ(Tweener::TweenCount(), 1);
}

// Callbacks that change the list during a pass: every tween still in the list
// when its turn comes runs once; a removed one never runs again, and each is
// released once (AddressSanitizer watches the frees).
TEST_F(Tweens, CallbacksMayAddAndRemoveTweensDuringAPass) {
    struct Case {
        const char* what;
        // Given the probes a, b, c (one tween each, 0 to 3 over 3 frames, in
        // that order), sets up what their callbacks do.
        std::function<void(Probe& a, Probe& b, Probe& c, Probe& d)> arrange;
        // Two passes are compared because a tween that was skipped or run twice may only show in
        // its next value.
        Lines firstPass, secondPass;
    };
    // Removing an earlier tween moves the later ones forward: when b removes a, c goes from third
    // place to second and must still get its turn. Removing a later one must not leave the pass
    // running over the old length.
    const Case cases[] = {
        {"a removes b, later in the list",
         [](Probe& a, Probe& b, Probe&, Probe&) { a.whenUpdated = [&b] { Tweener::RemoveTweensInAScreen(&b); }; },
         {"a:1", "c:1"}, {"a:2", "c:2"}},
        {"b removes a, earlier in the list: c still runs once",
         [](Probe& a, Probe& b, Probe&, Probe&) { b.whenUpdated = [&a] { Tweener::RemoveTweensInAScreen(&a); }; },
         {"a:1", "b:1", "c:1"}, {"b:2", "c:2"}},
        {"b removes itself",
         [](Probe&, Probe& b, Probe&, Probe&) { b.whenUpdated = [&b] { Tweener::RemoveTweensInAScreen(&b); }; },
         {"a:1", "b:1", "c:1"}, {"a:2", "c:2"}},
        {"b removes every tween",
         [](Probe&, Probe& b, Probe&, Probe&) { b.whenUpdated = [] { Tweener::RemoveAllTweens(); }; },
         {"a:1", "b:1"}, {}},
        {"b removes everything and starts d: d runs in the same pass",
         [](Probe&, Probe& b, Probe&, Probe& d) {
             // Emptying the list while b's own callback is running must not end the pass: d is
             // added afterwards and still gets its first value, 30 / 3 = 10. In the second pass b
             // is gone, so d is not started again.
             b.whenUpdated = [&d] {
                 Tweener::RemoveAllTweens();
                 d.tween("EaseNone", 0, 30, 3);
             };
         },
         {"a:1", "b:1", "d:10"}, {"d:20"}},
        {"a starts d: it runs at the end of the same pass",
         [](Probe& a, Probe&, Probe&, Probe& d) {
             a.whenUpdated = [&a, &d] {
                 // The update is recorded before this action runs, so the size is 1 only in the
                 // first pass. Without the check a would add another d tween on every update.
                 if (a.values.size() == 1) d.tween("EaseNone", 0, 30, 3);
             };
         },
         {"a:1", "b:1", "c:1", "d:10"}, {"a:2", "b:2", "c:2", "d:20"}},
        {"c removes a and b",
         [](Probe& a, Probe& b, Probe& c, Probe&) {
             // Runs again in the second pass, when a and b have no tweens left, so removing for a
             // target without tweens must do nothing.
             c.whenUpdated = [&a, &b] {
                 Tweener::RemoveTweensInAScreen(&a);
                 Tweener::RemoveTweensInAScreen(&b);
             };
         },
         {"a:1", "b:1", "c:1"}, {"c:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tweener::RemoveAllTweens();
        // New probes for each case, since values and actions left from the case before would
        // change what the callbacks do.
        Probe a("a", &log), b("b", &log), cc("c", &log), d("d", &log);
        // The actions are set before the first pass, and d gets no tween here: it appears in the
        // log only if a callback starts it.
        c.arrange(a, b, cc, d);
        a.tween("EaseNone", 0, 3, 3);
        b.tween("EaseNone", 0, 3, 3);
        cc.tween("EaseNone", 0, 3, 3);
        EXPECT_EQ(pass(), c.firstPass);
        EXPECT_EQ(pass(), c.secondPass);
        // After two of three frames some tweens are still in the list, so they are removed before
        // the probes they point to go out of scope.
        Tweener::RemoveAllTweens();
    }
}

TEST_F(Tweens, CompletionsMayStartAndRemoveTweens) {
    Probe a("a", &log), b("b", &log), c("c", &log), d("d", &log);
    // a's completion starts its next tween, which runs in the same pass; b's
    // removes c, which then never runs again.
    a.whenCompleted = [&a] {
        // Without this check each completion would start another tween and a would never finish.
        if (a.completions == 1) a.tween("EaseNone", 10, 20, 2);
    };
    b.whenCompleted = [&c] { Tweener::RemoveTweensInAScreen(&c); };
    a.tween("EaseNone", 0, 1, 1);
    d.tween("EaseNone", 0, 4, 4);
    b.tween("EaseNone", 0, 1, 1);
    c.tween("EaseNone", 0, 4, 4);
    EXPECT_EQ(pass(), (Lines{"a:1", "d:1", "b:1", "c:1"}));
    // a's new tween is appended, so it runs after d and b, yet within this pass: from 10 to 20
    // over 2 frames gives 15. c, last before that, is removed by b just ahead of its turn.
    EXPECT_EQ(pass(), (Lines{"a:done", "d:2", "b:done", "a:15"}));
    EXPECT_EQ(pass(), (Lines{"d:3", "a:20"}));
    EXPECT_EQ(pass(), (Lines{"d:4", "a:done"}));
    // Only the value from the first pass; the removal in the second came before c's update.
    EXPECT_EQ(c.values.size(), 1u);
}
