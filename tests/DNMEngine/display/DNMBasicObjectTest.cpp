// The display object's frames and animation, motion tweens, mask cropping
// and screen bounds (no GL: objects without a texture draw no quad).
#include "DNMEngine/core/DNMVector2.h"
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMMotionTween.h"
#include "DNMEngine/display/DNMMotionTweenCache.h"
#include "DNMEngine/display/DNMRectangle.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using dunmere::DNMBasicObject;
using dunmere::DNMMotionTween;
using dunmere::DNMMotionTweenCache;
using vqtest::ProbeObject;
using vqtest::str;

namespace {

// The atlas every test here plays from, loaded once into the process's cache.
void loadAtlas() {
    // The flag is set before the sheets are added, so later calls return at once and no animation
    // name is added twice.
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    // The sheets are added with the HD flag off, the same state each test runs in, so the sizes
    // written here are the ones the tests read back: frame 2 of "Four" starts at x 20.
    vqtest::resetEngine(false);
    vqtest::addAtlas("Sheet-hd.png", vqtest::strip("Four", 4, 10, 10));
    vqtest::addAtlas("Sheet-hd.png", vqtest::strip("Two", 2, 10, 10));
    vqtest::addAtlas("Sheet-hd.png", vqtest::strip("One", 1, 10, 10));
    // A trimmed frame: 20 x 10 of a 30 x 16 picture, 3 from the left and 2
    // from the top (so 4 from the bottom).
    vqtest::addAtlas("Sheet-hd.png", {{"Trim/t.png", 0, 20, 20, 10, 30, 16, 3, 2},
                                      {"Trim/u.png", 0, 40, 20, 10, 30, 16, 3, 2}});
    // The last field marks the picture as stored turned. Its 20 x 10 size is still the upright
    // one, which the rotated Clip test relies on.
    vqtest::addAtlas("Sheet-hd.png", {{"Rot/r.png", 50, 0, 20, 10, 20, 10, 0, 0, true}});
}

struct DisplayObject : ::testing::Test {
    void SetUp() override {
        // The reset comes after the load and runs for each test. The atlas entries have to outlive
        // it, because the sheets are added only for the first test.
        loadAtlas();
        vqtest::resetEngine(false);
    }
    ProbeObject o;
};

// The starting frame is not recorded: the first entry is the frame after one step, so an animation
// that starts on frame 0 at speed 1 gives 1 first.
std::vector<int> framesAfterSteps(ProbeObject& o, int steps) {
    std::vector<int> out;
    for (int i = 0; i < steps; ++i) {
        o.NextFrame();
        out.push_back(o.GetFrame());
    }
    return out;
}

} // namespace

TEST_F(DisplayObject, StartsAsOneStillFrameAtTheOrigin) {
    EXPECT_FALSE(o.IsAnimated());
    EXPECT_TRUE(o.IsVisible());
    EXPECT_EQ(o.GetAlpha(), 1);
    EXPECT_EQ(o.GetMaxFrames(), 1);
    // A limit of -1 means looping without end, so an object that was never given a limit would not
    // stop by itself.
    EXPECT_EQ(o.loopLimit(), -1);
    EXPECT_EQ(o.GetX(), 0);
    EXPECT_EQ(o.GetTextureName(), nullptr);
}

// Whether an object counts as animated follows from the number of frames in the named animation,
// not from the speed: both calls pass speed 1.
TEST_F(DisplayObject, AnimationOfOneFrameIsStillAndOfTwoIsAnimated) {
    o.PlayAnimationWithName(str("One"), 1);
    EXPECT_FALSE(o.IsAnimated());
    o.PlayAnimationWithName(str("Two"), 1);
    EXPECT_TRUE(o.IsAnimated());
    EXPECT_EQ(o.GetMaxFrames(), 2);
    ASSERT_NE(o.GetTextureName(), nullptr);
    EXPECT_EQ(o.GetTextureName()->getString(), "Sheet");
    // The rotation centre is the middle of the animation's untrimmed size.
    EXPECT_EQ(o.GetRotationCenter()->x, 5);
    EXPECT_EQ(o.GetRotationCenter()->y, 5);
}

TEST_F(DisplayObject, SpeedSetsHowManyStepsShowEachFrame) {
    o.PlayAnimationWithName(str("Four"), 1);
    // Steps 1 to 3 show frames 1 to 3, step 4 passes the last frame and wraps to 0, which counts
    // as one finished loop, and step 5 shows frame 1 again.
    EXPECT_EQ(framesAfterSteps(o, 5), (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(o.loopsDone(), 1);

    // Playing again starts over from frame 0. At speed 0.5 the position goes 0.5, 1, 1.5, 2 and so
    // on, and the shown frame is its whole part; the eighth step reaches 4 and wraps to 0.
    o.PlayAnimationWithName(str("Four"), 0.5f);
    EXPECT_EQ(framesAfterSteps(o, 8), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0}));
}

TEST_F(DisplayObject, WrapsBackwardsWhenReversed) {
    o.PlayAnimationWithName(str("Four"), 1);
    o.SetAnimReverse(true);
    // The animation still begins on frame 0, so the very first reversed step already falls below
    // the range and wraps to 3. That is why five steps count two loops.
    EXPECT_EQ(framesAfterSteps(o, 5), (std::vector<int>{3, 2, 1, 0, 3}));
    EXPECT_EQ(o.loopsDone(), 2);  // below the first frame, and again past 0
}

// The limit counts repeats after the first pass, so a limit of n stops after 4 * (n + 1) steps of
// this four-frame animation: 4 for 0, 8 for 1 and 16 for 3.
TEST_F(DisplayObject, LoopLimitStopsOnTheLastFrame) {
    struct Case {
        int limit;
        int stepsToStop;  // -1: never stops
    };
    for (const Case c : {Case{0, 4}, Case{1, 8}, Case{3, 16}, Case{-1, -1}}) {
        SCOPED_TRACE(c.limit);
        o.PlayAnimationWithName(str("Four"), 1, c.limit);
        // The value -1 stands for "still running" here and in the case table, so the endless case
        // passes only if no step within the 200 tried stops the animation.
        int stoppedAt = -1;
        for (int step = 1; step <= 200 && stoppedAt < 0; ++step) {
            o.NextFrame();
            if (!o.IsAnimated()) stoppedAt = step;
        }
        EXPECT_EQ(stoppedAt, c.stepsToStop);
        if (c.stepsToStop > 0) {
            EXPECT_EQ(o.GetFrame(), 3) << "the last frame stays shown";
            // A further step after the stop must neither wrap to frame 0 nor start another pass.
            o.NextFrame();
            EXPECT_EQ(o.GetFrame(), 3);
        }
    }
}

TEST_F(DisplayObject, PlaysAPartOfAnAnimation) {
    // The range is half open: with first frame 1 and end 3 only frames 1 and 2 are shown, and
    // wrapping returns to 1 rather than 0.
    o.PlayAnimationWithName(str("Four"), 1, 1, 3, -1);
    EXPECT_EQ(o.GetFrame(), 1);
    EXPECT_EQ(framesAfterSteps(o, 4), (std::vector<int>{2, 1, 2, 1}));
}

TEST_F(DisplayObject, PausedAnimationStandsStill) {
    o.PlayAnimationWithName(str("Four"), 1);
    o.Pause();
    EXPECT_EQ(framesAfterSteps(o, 3), (std::vector<int>{0, 0, 0}));
    // Resuming goes on from the frame where the pause began. The three steps made while paused are
    // dropped, not caught up, so the next frame is 1.
    o.UnPause();
    EXPECT_EQ(framesAfterSteps(o, 1), (std::vector<int>{1}));
}

// A frame advances in Draw only while the object is visible and its alpha is above 0. A missing
// texture does not hold it back: the last case moves from frame 0 to 3 in three draws.
TEST_F(DisplayObject, HiddenOrTransparentObjectsRunTheirHooksButStandStill) {
    struct Case {
        const char* what;
        bool visible;
        float alpha;
        int frameAfter;
    };
    for (const Case c : {Case{"hidden", false, 1, 0}, Case{"alpha 0", true, 0, 0}, Case{"alpha below 0", true, -1, 0},
                         Case{"shown, without a texture", true, 1, 3}}) {
        SCOPED_TRACE(c.what);
        ProbeObject p;
        p.PlayAnimationWithName(str("Four"), 1);
        p.SetVisible(c.visible);
        p.SetAlpha(c.alpha);
        for (int i = 0; i < 3; ++i) p.Draw();
        EXPECT_EQ(p.GetFrame(), c.frameAfter);
        // The hooks before and after drawing run on each of the three draws in all four cases, so
        // code placed in them cannot take a call as proof that the object was shown.
        EXPECT_EQ(p.preDraws, 3);
        EXPECT_EQ(p.postDraws, 3);
    }
}

TEST_F(DisplayObject, SetCurrentFrameWrapsOnlyAnimatedObjects) {
    o.PlayAnimationWithName(str("Four"), 1);
    // With four frames, 5 wraps to 5 - 4 = 1, and -1 wraps to the last frame, 3.
    o.SetCurrentFrame(5);
    EXPECT_EQ(o.GetFrame(), 1);
    o.SetCurrentFrame(-1);
    EXPECT_EQ(o.GetFrame(), 3);

    ProbeObject grid;
    // This grid is not animated, so frame 5 is kept as given although the grid was set up with 4
    // frames. With three cells a row, 5 is column 2 of row 1: x is 2 * 40 and y is 1 * 30.
    grid.Initialize(40, 30, false, 0, 4, 0, 3);
    grid.SetCurrentFrame(5);
    EXPECT_EQ(grid.getCurrentFrame(), 5);
    EXPECT_EQ(grid.GetDrawRect()->x, 80);  // cell 5: column 2, row 1
    EXPECT_EQ(grid.GetDrawRect()->y, 30);
}

TEST_F(DisplayObject, GridCellsAreCutRowByRowFromTheBase) {
    // The cell is first frame plus frame, split into column and row by 3 cells a row. First frame
    // 2 with frame 2 is cell 4, column 1 of row 1, so x is 10 + 40 and y is 20 + 30.
    struct Case {
        int firstFrame, frame;
        float baseX, baseY;
        float x, y;
    };
    const Case cases[] = {
        {0, 0, 10, 20, 10, 20},    // cell 0 at the base
        {0, 4, 10, 20, 50, 50},    // 3 a row: column 1, row 1
        {0, 2, 10, 20, 90, 20},    // end of the first row
        {2, 2, 10, 20, 50, 50},    // first frame 2 shifts the cells
        {0, 1, 10.7f, 0.5f, 50, 0},  // whole numbers, cut toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.firstFrame << " frame " << c.frame);
        ProbeObject g;
        g.InitializeAnimationWithbaseX(c.baseX, c.baseY, 40, 30, c.firstFrame, 6, 1, 3, nullptr);
        g.SetFrame(c.frame);
        EXPECT_EQ(g.GetDrawRect()->x, c.x);
        EXPECT_EQ(g.GetDrawRect()->y, c.y);
        EXPECT_EQ(g.GetDrawRect()->width, 40);
        EXPECT_EQ(g.GetDrawRect()->height, 30);
    }
}

TEST_F(DisplayObject, GridAnimationAdvancesThroughTheCells) {
    o.InitializeAnimationWithbaseX(0, 0, 10, 10, 0, 4, 1, 2, nullptr);
    std::vector<std::pair<float, float>> cells;
    for (int i = 0; i < 5; ++i) {
        // The rectangle is read before the step, so the list opens with the starting cell, and its
        // fifth entry shows the wrap back to the first.
        cells.emplace_back(o.GetDrawRect()->x, o.GetDrawRect()->y);
        o.NextFrame();
    }
    EXPECT_EQ(cells, (std::vector<std::pair<float, float>>{{0, 0}, {10, 0}, {0, 10}, {10, 10}, {0, 0}}));
}

TEST_F(DisplayObject, FlipsMirrorATrimmedFrameInsideItsSourceSize) {
    // The offset is measured from the bottom-left of the 30 x 16 source. Unflipped it is 3 from
    // the left and 16 - 10 - 2 = 4 from the bottom. A horizontal flip gives 30 - 20 - 3 = 7, and a
    // vertical flip turns the 2 at the top into 2 at the bottom.
    struct Case {
        bool h, v;
        platform::Point offset;
    };
    for (const Case c : {Case{false, false, {3, 4}}, Case{true, false, {7, 4}}, Case{false, true, {3, 2}},
                         Case{true, true, {7, 2}}}) {
        SCOPED_TRACE(testing::Message() << c.h << c.v);
        ProbeObject p;
        // The flips have to be set before the frame is loaded, because the offset is worked out
        // when the frame changes.
        p.SetFlipHorizontal(c.h);
        p.SetFlipVertical(c.v);
        p.LoadFrameWithName(str("Trim/t"));
        EXPECT_EQ(p.frameOffset(), c.offset);
        EXPECT_EQ(p.GetWidth(), 30);  // the untrimmed size
        EXPECT_EQ(p.GetHeight(), 16);
        EXPECT_EQ(p.GetDrawRectWidth(), 20);
    }
}

TEST_F(DisplayObject, AFlipReachesTheOffsetAtTheNextFrameChange) {
    o.LoadFrameWithName(str("Trim/t"));
    o.SetFlipHorizontal(true);
    EXPECT_EQ(o.frameOffset().x, 3);
    // "Trim/u" is trimmed exactly like "Trim/t", so the move from 3 to 7 can come only from the
    // flip set earlier.
    o.LoadFrameWithName(str("Trim/u"));
    EXPECT_EQ(o.frameOffset().x, 7);
}

TEST_F(DisplayObject, LoadsANamedFrame) {
    o.LoadFrameWithName(str("Four/f2"));
    EXPECT_FALSE(o.IsAnimated());
    // The frame's index within its animation becomes both the current and the first frame, and the
    // rectangle follows from the strip: 2 * 10 = 20.
    EXPECT_EQ(o.GetFrame(), 2);
    EXPECT_EQ(o.firstFrame(), 2);
    EXPECT_EQ(o.GetDrawRect()->x, 20);
    EXPECT_EQ(o.GetRotationCenter()->x, 5);
}

TEST_F(DisplayObject, UnknownNamesAreReportedAndChangeNothing) {
    // A known rectangle is set first, so that the checks at the end can tell an untouched object
    // from one that was reset.
    o.InitializeSimple(4, 6, 12, 8, nullptr);
    testing::internal::CaptureStderr();
    o.PlayAnimationWithName(str("Nope"), 1);
    o.LoadFrameWithName(str("Four/nope"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\nanimation not found Nope\n"), std::string::npos) << err;
    EXPECT_NE(err.find("\nframe not found Four/nope\n"), std::string::npos) << err;
    EXPECT_EQ(o.GetDrawRect()->x, 4);
    EXPECT_EQ(o.GetDrawRect()->width, 12);
    EXPECT_FALSE(o.IsAnimated());
}

// Texture y runs down from the top while the offset runs up from the bottom. With every side cut,
// 10 is lost left and right and 5 above and below, leaving 20 x 10 at (10, 5). Cutting the top
// moves the texture y but not the offset; cutting the right changes only the width. A picture
// wholly left of the mask ends with width 0, not a negative one.
TEST_F(DisplayObject, ClipCropsTheShownPartToTheMask) {
    struct Case {
        const char* what;
        int mx, my, mw, mh;
        float x, y, w, h;      // the draw rectangle after Clip
        float offX, offY;      // the frame offset after Clip
    };
    // A 40 x 20 picture at texture (0, 0), placed at (100, 50).
    const Case cases[] = {
        {"inside the mask", 0, 0, 480, 320, 0, 0, 40, 20, 0, 0},
        {"every side cut", 110, 55, 20, 10, 10, 5, 20, 10, 10, 5},
        {"right and top cut", 0, 0, 130, 65, 0, 5, 30, 15, 0, 0},
        {"wholly left of the mask", 200, 0, 50, 320, 0, 0, 0, 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeObject p;
        p.InitializeSimple(0, 0, 40, 20, nullptr);
        p.SetPosition(100, 50);
        p.SetMaskRect(c.mx, c.my, c.mw, c.mh);
        p.Clip();
        EXPECT_EQ(p.GetDrawRect()->x, c.x);
        EXPECT_EQ(p.GetDrawRect()->y, c.y);
        EXPECT_EQ(p.GetDrawRect()->width, c.w);
        EXPECT_EQ(p.GetDrawRect()->height, c.h);
        EXPECT_EQ(p.frameOffset(), platform::Point(c.offX, c.offY));
    }
}

TEST_F(DisplayObject, ClipOfAnAtlasFrameStartsFromTheFrameEachTime) {
    o.LoadFrameWithName(str("Trim/t"));  // 20 x 10 at (0, 20), offset (3, 4)
    o.SetMaskRect(8, 0, 100, 100);       // cuts 5 off the left of the picture
    // Clipping twice has to give the same result. If the second call cut the already cropped
    // rectangle again, x would become 10 and the width 10.
    for (int i = 0; i < 2; ++i) {
        o.Clip();
        EXPECT_EQ(o.GetDrawRect()->x, 5);
        EXPECT_EQ(o.GetDrawRect()->width, 15);
        EXPECT_EQ(o.frameOffset().x, 8);
    }
}

TEST_F(DisplayObject, ClipOfARotatedFrameSwapsTheTextureAxes) {
    o.LoadFrameWithName(str("Rot/r"));  // upright 20 x 10, stored turned at (50, 0)
    ASSERT_TRUE(o.rotatedFrame());
    // The mask cuts 5 from the left and 2 from the bottom. In the turned picture the bottom cut
    // moves texture x from 50 to 52 and the left cut moves texture y from 0 to 5, while width and
    // height stay upright: 20 - 5 and 10 - 2.
    o.SetMaskRect(5, 2, 100, 100);
    o.Clip();
    EXPECT_EQ(o.GetDrawRect()->x, 52);
    EXPECT_EQ(o.GetDrawRect()->y, 5);
    EXPECT_EQ(o.GetDrawRect()->width, 15);
    EXPECT_EQ(o.GetDrawRect()->height, 8);
    EXPECT_EQ(o.frameOffset(), platform::Point(5, 2));
}

// The screen is taken as 480 wide and 320 high. A rectangle is outside only when it lies wholly
// beyond an edge: one that spans -20 to 0 touches the left edge and still counts as on the screen,
// while one ending at y -1 does not.
TEST_F(DisplayObject, RectanglesOutsideTheLandscapeScreen) {
    struct Case {
        float x, y, w, h;
        bool outside;
    };
    const Case cases[] = {
        {400, 10, 10, 10, false},  // right half of the landscape screen
        {10, 400, 10, 10, true},   // above it
        {470, 310, 20, 20, false}, // overlaps the top-right corner
        {481, 0, 10, 10, true},
        {0, 321, 10, 10, true},
        {-20, 0, 10, 10, true},
        {-20, 0, 20, 10, false},   // touches the left edge
        {0, -11, 10, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(DNMBasicObject::IsRectangleOutsideScreen(c.x, c.y, c.w, c.h), c.outside);
    }
}

// --- Motion tweens

namespace {

// A motion of `frames` indexes: centre (100 + i, 50 + 2i), scales 1 + i/10,
// rotation i, alpha 1 - i/100.
DNMMotionTween* makeMotion(const std::string& name, int frames) {
    auto* m = new DNMMotionTween;
    m->setDuration(frames);
    // The channels are filled to their full length whatever `frames` says, so a duration of 5000
    // writes nothing past their end and a duration of 0 still leaves readable values.
    for (int i = 0; i < DNMMotionTween::kMaxFrames; ++i) {
        m->x[i] = 100.f + i;
        m->y[i] = 50.f + 2 * i;
        m->scaleX[i] = m->scaleY[i] = 1 + i / 10.f;
        m->rotation[i] = float(i);
        m->alpha[i] = 1 - i / 100.f;
    }
    DNMMotionTweenCache::GetInstance()->AddMotionTween(name, m);
    // This gives up the creating reference, and the cache's entry is what keeps the motion for the
    // play calls. The returned pointer therefore must not be released by the caller.
    m->release();
    return m;
}

// The motion frames applied by `draws` draws (read back from the rotation,
// which the motion sets to its base rotation 0 + the frame index).
std::vector<int> appliedFrames(ProbeObject& o, int draws) {
    std::vector<int> out;
    for (int i = 0; i < draws; ++i) {
        const float before = o.GetRotation();
        // The state is read before the draw because the draw itself may end the tween. Only a draw
        // that starts and finishes while tweening counts as having applied a frame.
        const bool tweening = o.IsMotionTweening();
        o.Draw();
        if (tweening && o.IsMotionTweening()) {
            out.push_back(int(o.GetRotation()));
        } else if (tweening) {
            EXPECT_EQ(o.GetRotation(), before) << "the stopping draw applies nothing";
        }
    }
    return out;
}

std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

} // namespace

TEST_F(DisplayObject, MotionTweenPlaysItsPassesUpToTheLimit) {
    makeMotion("Ten", 10);
    struct Case {
        int limit;
        std::vector<int> frames;
        bool stillTweening;
    };
    // A draw advances before it applies, so the first pass starts at index 1. Later passes wrap to
    // 0 and show all ten frames, which makes 9 + 10 + 10 = 29 entries.
    std::vector<int> forever = range(1, 9);
    for (int pass = 0; pass < 2; ++pass)
        for (int i : range(0, 9)) forever.push_back(i);
    const Case cases[] = {
        {1, range(1, 9), false},
        {0, range(1, 9), false},
        {-1, forever, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        ProbeObject p;
        p.Initialize(20, 10, false, 0, 1, 0, 1);
        p.PlayMotionTweenWithName("Ten", c.limit);
        ASSERT_TRUE(p.IsMotionTweening());
        // The finite cases get three extra draws: one that stops the tween and two after it, none
        // of which may add a frame. Limits 0 and 1 both play a single pass.
        EXPECT_EQ(appliedFrames(p, int(c.frames.size()) + (c.stillTweening ? 0 : 3)), c.frames);
        EXPECT_EQ(p.IsMotionTweening(), c.stillTweening);
    }
}

TEST_F(DisplayObject, MotionTweenSetsScaleCentreRotationAndAlpha) {
    makeMotion("Ten", 10);
    o.Initialize(20, 10, false, 0, 1, 0, 1);
    // The rotation held when the tween starts is the base that the motion's own rotation is added
    // to, giving 30 + 2 at frame 2.
    o.SetRotation(30);
    // The motion's first centre, (100, 50), is laid on the given point and the difference is added
    // to each frame. Frame 2 holds (102, 54), so the centre lands on (202, 104).
    o.PlayMotionTweenWithName("Ten", -1, 200, 100);  // around (200, 100): offsets (100, 50)
    o.Draw();
    o.Draw();  // frame 2
    EXPECT_FLOAT_EQ(o.GetXScale(), 1.2f);
    EXPECT_FLOAT_EQ(o.GetCenterX(), 100 + 102);
    EXPECT_FLOAT_EQ(o.GetCenterY(), 50 + 54);
    EXPECT_FLOAT_EQ(o.GetRotation(), 32);
    EXPECT_FLOAT_EQ(o.GetAlpha(), 0.98f);
}

TEST_F(DisplayObject, PausedMotionTweenAppliesNothing) {
    makeMotion("Ten", 10);
    o.Initialize(20, 10, false, 0, 1, 0, 1);
    o.PlayMotionTweenWithName("Ten", -1);
    o.PauseMotionTween();
    o.Draw();
    EXPECT_EQ(o.motionFrame(), 0);
    o.ResumeMotionTween();
    // The draw made during the pause is not made up for: the first one after resuming goes to
    // frame 1, not 2.
    o.Draw();
    EXPECT_EQ(o.motionFrame(), 1);
}

TEST_F(DisplayObject, MotionTweenStaysInsideItsChannels) {
    makeMotion("Long", 5000);  // more frames than the channels hold
    o.Initialize(20, 10, false, 0, 1, 0, 1);
    o.PlayMotionTweenWithName("Long", -1);
    // Counting from 1 makes one draw fewer than the channels hold, which ends exactly on the last
    // valid index, since each draw advances by one from 0.
    for (int i = 1; i < DNMMotionTween::kMaxFrames; ++i) o.Draw();
    EXPECT_EQ(o.motionFrame(), DNMMotionTween::kMaxFrames - 1);
    o.Draw();
    EXPECT_EQ(o.motionFrame(), 0) << "wraps at the channels' end";

    // A motion without frames stops at its first draw even with the endless limit, and it leaves
    // the rotation alone.
    makeMotion("Empty", 0);
    ProbeObject p;
    p.Initialize(20, 10, false, 0, 1, 0, 1);
    p.PlayMotionTweenWithName("Empty", -1);
    p.Draw();
    EXPECT_FALSE(p.IsMotionTweening());
    EXPECT_EQ(p.GetRotation(), 0);
}

// A name that the cache does not hold leaves the object without a tween, and a later draw has
// nothing to apply.
TEST_F(DisplayObject, UnknownMotionTweenDoesNotPlay) {
    o.PlayMotionTweenWithName("Missing", -1, true);
    EXPECT_FALSE(o.IsMotionTweening());
    o.Draw();
    EXPECT_EQ(o.GetRotation(), 0);
}
