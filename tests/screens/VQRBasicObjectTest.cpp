// The game's display object: play modes examined at each draw, the
// completion callback, and meter cropping (no GL: objects without a texture
// draw no quad but advance their frames).
#include "screens/VQRBasicObject.h"

#include "DNMEngine/display/DNMRectangle.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using dunmere::DNMAction;
using vqr::VQRBasicObject;
using vqtest::str;

namespace {

// The atlases are added once per process, while each test resets the engine after calling this.
// The tests therefore rely on added atlases outliving a reset.
void loadAtlas() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    vqtest::resetEngine(false);
    // Ten frames, numbered 0 to 9. The frame numbers and draw counts expected below rest on this
    // length.
    vqtest::addAtlas("Modes-hd.png", vqtest::strip("Ten", 10, 10, 10));
    // A bar 40 x 8 at (100, 20) of its atlas, offset (3, 4) in a 50 x 16 picture
    // (trimmed 3 from the left, 4 from the top), and the same stored turned.
    vqtest::addAtlas("Modes-hd.png", {{"Bar/b.png", 100, 20, 40, 8, 50, 16, 3, 4}});
    // The trailing true marks the frame as turned. The picture's 40 of width then runs along the
    // atlas's y, and its 8 of height along x.
    vqtest::addAtlas("Modes-hd.png", {{"BarTurned/b.png", 200, 20, 40, 8, 50, 16, 3, 4, true}});
}

// Records each completion: the sender, the frame shown and the mode then.
class Listener : public platform::Object {
public:
    // Frame and mode are read inside the callback because the object moves on afterwards: a
    // once-play reports frame 9 here but rests on frame 0 later. The cast holds only for a
    // VQRBasicObject sender.
    void done(platform::Object* sender) {
        auto* o = static_cast<VQRBasicObject*>(sender);
        senders.push_back(sender);
        framesShown.push_back(o->GetFrame());
        modesInside.push_back(o->GetcurrentAnimState());
    }
    // The three lists grow together, so one index describes one completion, and the size of this
    // one counts the completions.
    std::vector<platform::Object*> senders;
    std::vector<int> framesShown;
    std::vector<int> modesInside;
};

// Each test starts with "Ten" playing at 0.4 of a frame per draw, about 2.5 draws a frame, with
// the listener attached but no action set.
struct PlayModes : ::testing::Test {
    void SetUp() override {
        loadAtlas();
        vqtest::resetEngine(false);
        o.PlayAnimationWithName(str("Ten"), 0.4f);
        o.OnAnimationComplete(VQ_SEL_OBJECT(Listener::done), &listener);
    }
    // Declared before the object that calls it, so it is destroyed after that object.
    Listener listener;
    VQRBasicObject o;
};

} // namespace

TEST_F(PlayModes, OncePlayFiresOnceOnTheDrawThatShowsTheLastFrame) {
    o.SetAction(DNMAction::SetAnimationOnce());
    int draws = 0;
    // The count includes the draw that fired the callback. The cap of 100 ends the loop if none
    // ever fires.
    for (; draws < 100 && listener.senders.empty(); ++draws) o.Draw();
    ASSERT_EQ(listener.senders.size(), 1u);
    EXPECT_EQ(listener.senders[0], &o);  // the object, not the target
    EXPECT_EQ(listener.framesShown[0], 9);
    // The mode is already back to 0 when the callback runs.
    EXPECT_EQ(listener.modesInside[0], 0);
    EXPECT_NEAR(draws, 25, 1);  // about 2.5 x 10 draws
    // Afterwards it rests on the first frame and fires no more.
    for (int i = 0; i < 50; ++i) o.Draw();
    EXPECT_EQ(listener.senders.size(), 1u);
    EXPECT_EQ(o.GetFrame(), 0);
    EXPECT_FALSE(o.IsAnimated());
    EXPECT_EQ(o.GetcurrentAnimState(), 0);
}

// The action takes effect inside SetAction, before any draw, and does not count as a completion.
TEST_F(PlayModes, LastFrameShowsAtOnceAndStandsStill) {
    o.SetAction(DNMAction::SetLastFrame());
    EXPECT_EQ(o.GetFrame(), 9);
    EXPECT_EQ(o.GetcurrentAnimState(), 0);
    EXPECT_FALSE(o.IsAnimated());
    o.Draw();
    EXPECT_EQ(o.GetFrame(), 9);
    EXPECT_TRUE(listener.senders.empty());
}

TEST_F(PlayModes, NotAnimatingStopsTheBaseAnimationBeforeItsFirstStep) {
    o.SetFrame(3);
    ASSERT_TRUE(o.IsAnimated());  // the base animation was started
    // At 0.4 a draw, ten draws would move a running animation on by about four frames, so staying
    // on 3 shows that no step was taken.
    for (int i = 0; i < 10; ++i) o.Draw();
    EXPECT_EQ(o.GetFrame(), 3);
    EXPECT_FALSE(o.IsAnimated());
}

TEST_F(PlayModes, LoopForwardNeverEnds) {
    o.SetAction(DNMAction::SetAnimationLoopForward());
    std::vector<int> seen(10, 0);
    // About eight passes over the ten frames. The frame is read before each draw so that the
    // starting frame is counted too.
    for (int i = 0; i < 200; ++i) {
        ++seen[static_cast<std::size_t>(o.GetFrame())];
        o.Draw();
    }
    for (int count : seen) EXPECT_GT(count, 0);
    EXPECT_EQ(o.GetcurrentAnimState(), 5);
    EXPECT_TRUE(listener.senders.empty());
}

TEST_F(PlayModes, AHiddenOncePlayWaitsUntilShown) {
    o.SetAction(DNMAction::SetAnimationOnce());
    o.SetVisible(false);
    // Four times the draws a visible once-play needs. The mode stays pending at 1 and no frame
    // advances.
    for (int i = 0; i < 100; ++i) o.Draw();
    EXPECT_EQ(o.GetFrame(), 0);
    EXPECT_EQ(o.GetcurrentAnimState(), 1);
    EXPECT_TRUE(listener.senders.empty());
    o.SetVisible(true);
    for (int i = 0; i < 30; ++i) o.Draw();
    EXPECT_EQ(listener.senders.size(), 1u);
}

TEST_F(PlayModes, ANewActionReplacesTheRunningOneWithItsOwnCounter) {
    o.SetAction(DNMAction::SetAnimationOnce());
    for (int i = 0; i < 10; ++i) o.Draw();
    o.SetAction(DNMAction::SetAnimationLoopForwardWithCount(3));
    EXPECT_EQ(o.GetcurrentAnimState(), 9);
    EXPECT_EQ(o.GetFrame(), 0);  // starts again from the first frame
    // Far more than the 25 or so draws a once-play takes, so a completion left over from the
    // replaced action would have shown by now.
    for (int i = 0; i < 200; ++i) o.Draw();
    EXPECT_TRUE(listener.senders.empty());  // the once-play never completes
}

// The end of the mode must not depend on having someone to tell: 40 draws outlast the play, and
// the mode still returns to 0.
TEST_F(PlayModes, ANullTargetSwitchesTheCallbackOffButTheModeStillEnds) {
    o.OnAnimationComplete(VQ_SEL_OBJECT(Listener::done), nullptr);
    o.SetAction(DNMAction::SetAnimationOnce());
    for (int i = 0; i < 40; ++i) o.Draw();
    EXPECT_TRUE(listener.senders.empty());
    EXPECT_EQ(o.GetcurrentAnimState(), 0);
}

namespace {

// One crop and its expected result. Width and height are the upright picture's, even for a turned
// frame; only x and y follow the atlas's layout.
struct Crop {
    const char* atlas;
    vqr::Meter_type type;
    float fraction;
    float x, y, w, h;  // the draw rectangle
    float ox, oy;      // the draw offset
};

} // namespace

TEST(MeterCropping, KeepsThePartOfTheFrameEachTypeNames) {
    loadAtlas();
    vqtest::resetEngine(false);
    // The frame: (100, 20, 40, 8), offset (3, 4) from the bottom left
    // (16 - 8 - 4 from the bottom); turned: (200, 20, 40, 8).
    const Crop cases[] = {
        {"Bar", vqr::Meter_left, 1.0f, 100, 20, 40, 8, 3, 4},
        {"Bar", vqr::Meter_left, 0.0f, 100, 20, 0, 8, 3, 4},
        {"Bar", vqr::Meter_left, 0.25f, 100, 20, 10, 8, 3, 4},
        {"Bar", vqr::Meter_right, 0.5f, 120, 20, 20, 8, 23, 4},
        {"Bar", vqr::Meter_top, 0.5f, 100, 20, 40, 4, 3, 8},
        {"Bar", vqr::Meter_bottom, 0.25f, 100, 26, 40, 2, 3, 4},
        {"BarTurned", vqr::Meter_top, 0.5f, 204, 20, 40, 4, 3, 8},
        {"BarTurned", vqr::Meter_bottom, 0.25f, 200, 20, 40, 2, 3, 4},
        {"BarTurned", vqr::Meter_left, 0.25f, 200, 50, 10, 8, 33, 4},
        {"BarTurned", vqr::Meter_right, 0.5f, 200, 20, 20, 8, 3, 4},
    };
    // A new object for each case keeps one crop from building on another. For example, "Bar" at
    // bottom 0.25 keeps 8 * 0.25 = 2 rows from y 20 + 6 = 26 with its offset unchanged, while top
    // 0.5 keeps 4 rows and raises the offset from 4 to 8.
    for (const Crop& c : cases) {
        VQRBasicObject o;
        o.PlayAnimationWithName(str(c.atlas), 0);
        o.SetMeterTo(c.fraction, c.type);
        const dunmere::DNMRectangle* r = o.GetDrawRect();
        // Names the case in a failure, since all cases share the same checks.
        const std::string what = std::string(c.atlas) + " type " + std::to_string(c.type) + " at " +
                                 std::to_string(c.fraction);
        EXPECT_FLOAT_EQ(r->x, c.x) << what;
        EXPECT_FLOAT_EQ(r->y, c.y) << what;
        EXPECT_FLOAT_EQ(r->width, c.w) << what;
        EXPECT_FLOAT_EQ(r->height, c.h) << what;
        EXPECT_FLOAT_EQ(o.GetOffsetX(), c.ox) << what;
        EXPECT_FLOAT_EQ(o.GetOffsetY(), c.oy) << what;
        EXPECT_EQ(o.getMeterType(), c.type);
        EXPECT_FLOAT_EQ(o.getMeterFraction(), c.fraction);
    }
}

// With no frame to crop from, the rectangle set by hand keeps its width of 30 instead of being
// halved, yet the fraction is still stored.
TEST(MeterCropping, WithoutAFrameOnlyTheFieldsChange) {
    VQRBasicObject o;
    o.SetRect(1, 2, 30, 40);
    o.SetMeterTo(0.5f, vqr::Meter_left);
    EXPECT_FLOAT_EQ(o.GetDrawRect()->width, 30);
    EXPECT_FLOAT_EQ(o.getMeterFraction(), 0.5f);
    o.SetMeterTo(0.5f, static_cast<vqr::Meter_type>(7));  // unknown: fields only
    EXPECT_FLOAT_EQ(o.GetDrawRect()->width, 30);
}

TEST(MeterCropping, ASimpleFrameFromATextureRegionCanBeMetered) {
    vqtest::resetEngine(false);
    VQRBasicObject o;
    o.InitializeSimple(8, 16, 64, 10, nullptr);
    o.SetMeterTo(0.5f, vqr::Meter_right);
    // The right half of a region 64 wide from x 8 starts at 8 + 32 = 40, and the offset grows by
    // the same 32 so that the kept part stays in its place.
    EXPECT_FLOAT_EQ(o.GetDrawRect()->x, 40);
    EXPECT_FLOAT_EQ(o.GetDrawRect()->width, 32);
    EXPECT_FLOAT_EQ(o.GetOffsetX(), 32);
    o.InitializeSimple(0, 0, 20, 20, nullptr);  // a second set-up replaces the first frame
    // A full meter gives the frame's own height: 20 from the second set-up, where the first would
    // give 10.
    o.SetMeterTo(1.0f, vqr::Meter_top);
    EXPECT_FLOAT_EQ(o.GetDrawRect()->height, 20);
}
