// Buttons on a game screen: which gesture fires which button, what a press
// shows and sounds like, and dispatch in world coordinates.
#include "screens/VQRGameScreen.h"
#include "screens/VQRInteractionObject.h"

#include "DNMEngine/display/EngineUtils.h"
#include "platform/Array.h"
#include "platform/AudioEngine.h"

#include "DisplayFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vqr::VQRGameScreen;
using vqr::VQRInteractionObject;
using vqtest::str;

namespace {

// The screen under test; each button's selector records its name and what
// the screen says about it while it runs.
class Screen : public VQRGameScreen {
public:
    // Fills names and the interaction objects in the same order, so a button's index in one is its
    // index in the other; clicked relies on this. The animation is set to not animating, so that a
    // change of frame seen by a test comes from a touch and not from time passing.
    VQRInteractionObject* addButton(const std::string& name, float x, float y) {
        auto* b = new VQRInteractionObject(this, VQ_SEL_OBJECT(Screen::clicked));
        b->PlayAnimationWithName(str("Btn"), 0.0f);
        b->SetAction(dunmere::DNMAction::SetNotAnimating());
        b->SetPosition(x, y);
        names.push_back(name);
        addDisplayChild(b);
        AddInteractionObject(b);
        return b;
    }
    // Runs as the buttons' selector, while the gesture is still being handled. The index has to be
    // read here, because the screen sets it back to -1 once the gesture is over.
    void clicked(platform::Object*) {
        const int index = indexOfTouchedMember();
        fired.push_back(index >= 0 ? names[static_cast<std::size_t>(index)] : "?");
        auto* b = static_cast<VQRInteractionObject*>(getInteractionObjects()->objectAtIndex(
            static_cast<std::size_t>(index)));
        processingSeen.push_back(b->getProcessingTouch());
        // Comes last, after the button's state has been recorded. Removing a button does not
        // shorten names, so the indexes of the buttons behind it no longer match; a test that sets
        // removeOnClick should click once.
        if (removeOnClick) RemoveInteractionObject(b);
    }
    std::vector<std::string> names;
    std::vector<std::string> fired;
    std::vector<bool> processingSeen;
    bool removeOnClick = false;
};

struct Buttons : ::testing::Test {
    void SetUp() override {
        // Static, so the atlas is added once for the whole run, while the engine is reset and the
        // screen rebuilt for each test. The atlas must exist before addButton plays "Btn" from it.
        static bool loaded = false;
        if (!loaded) {
            vqtest::addAtlas("Buttons-hd.png", vqtest::strip("Btn", 2, 40, 20));
            loaded = true;
        }
        vqtest::resetEngine(false);
        screen = new Screen();
        // With 40 by 20 frames b covers (120..160, 110..130), so the two share (120..140,
        // 110..120). The tests use (130, 115) for a point in both buttons and (105, 105) for a
        // point in a alone.
        a = screen->addButton("a", 100, 100);  // (100..140, 100..120)
        b = screen->addButton("b", 120, 110);  // overlaps a's top right
    }
    void TearDown() override { screen->release(); }
    Screen* screen;
    VQRInteractionObject* a;
    VQRInteractionObject* b;
};

} // namespace

TEST_F(Buttons, TheFirstButtonAddedTakesAnOverlappingGesture) {
    screen->HandleTouchAtX(130, 115);
    EXPECT_TRUE(a->isTouchBegan());
    EXPECT_FALSE(b->isTouchBegan());  // not asked
    // Frame 1 is the pressed look and frame 0 the resting one.
    EXPECT_EQ(a->GetFrame(), 1);
    EXPECT_EQ(b->GetFrame(), 0);
    screen->HandleTouchEndAtX(130, 115);
    // The selector runs at the lift, and the processing flag is up only around it: true as seen
    // from clicked, false again after the gesture.
    EXPECT_EQ(screen->fired, std::vector<std::string>{"a"});
    EXPECT_EQ(a->GetFrame(), 0);
    EXPECT_EQ(screen->processingSeen, std::vector<bool>{true});
    EXPECT_FALSE(a->getProcessingTouch());
}

TEST_F(Buttons, OnlyAGestureThatStaysInsideFires) {
    struct Gesture {
        const char* what;
        std::vector<std::pair<char, std::pair<int, int>>> steps;  // 'd'own, 'm'ove, 'u'p
        std::vector<std::string> fired;
        int frameAfterMove;  // frame of a after the moves, -1 when not checked
    };
    // The second row has no move, so the lift's own position must be tested too. In the third the
    // move to (300, 300) cancels the press for good: a is back at frame 0 before the lift, and
    // returning to (105, 105) does not revive it.
    const Gesture gestures[] = {
        {"down and up inside", {{'d', {105, 105}}, {'u', {106, 104}}}, {"a"}, -1},
        {"down inside, up outside", {{'d', {105, 105}}, {'u', {300, 300}}}, {}, -1},
        {"left and came back", {{'d', {105, 105}}, {'m', {300, 300}}, {'m', {105, 105}}, {'u', {105, 105}}}, {}, 0},
        {"down outside, up inside", {{'d', {5, 5}}, {'u', {105, 105}}}, {}, -1},
        {"moves within", {{'d', {105, 105}}, {'m', {110, 106}}, {'u', {111, 107}}}, {"a"}, 1},
    };
    for (const Gesture& g : gestures) {
        // One screen serves all the gestures, so what an earlier one fired has to go first.
        screen->fired.clear();
        for (const auto& s : g.steps) {
            const int x = s.second.first, y = s.second.second;
            if (s.first == 'd') screen->HandleTouchAtX(x, y);
            if (s.first == 'm') screen->HandleTouchMoveAtX(x, y);
            if (s.first == 'u') {
                // Checked just before the lift, since afterwards the frame is 0 in every row and
                // could not tell a held press from a cancelled one.
                if (g.frameAfterMove >= 0) {
                    EXPECT_EQ(a->GetFrame(), g.frameAfterMove) << g.what;
                }
                screen->HandleTouchEndAtX(x, y);
            }
        }
        EXPECT_EQ(screen->fired, g.fired) << g.what;
        EXPECT_EQ(a->GetFrame(), 0) << g.what;
        EXPECT_FALSE(a->isTouchBegan()) << g.what;
    }
}

TEST_F(Buttons, DisabledButtonsLetTheTouchThroughAndHiddenOnesStillTakeIt) {
    // setEnable changes the look as well as the touch handling: alpha drops to 0.5, and the point
    // in both buttons now reaches b although a was added first.
    a->setEnable(false);
    EXPECT_FLOAT_EQ(a->GetAlpha(), 0.5f);
    screen->HandleTouchAtX(130, 115);
    screen->HandleTouchEndAtX(130, 115);
    EXPECT_EQ(screen->fired, std::vector<std::string>{"b"});

    a->setEnable(true);
    EXPECT_FLOAT_EQ(a->GetAlpha(), 1.0f);
    // Visibility plays no part in the hit test: a hidden but enabled button still fires.
    a->SetVisible(false);
    screen->fired.clear();
    screen->HandleTouchAtX(105, 105);
    screen->HandleTouchEndAtX(105, 105);
    EXPECT_EQ(screen->fired, std::vector<std::string>{"a"});

    // The flag alone does not grey the button out.
    a->setIsEnabled(false);
    EXPECT_FLOAT_EQ(a->GetAlpha(), 1.0f);
    EXPECT_FALSE(a->getIsEnabled());
}

TEST_F(Buttons, FiringPrintsAndPlaysItsSound) {
    auto& audio = platform::AudioEngine::shared();
    b->setSoundEffect("paytable2.mp3");
    for (VQRInteractionObject* button : {a, b}) {
        // Cleared for each button, so that exactly one playEffect is expected in both passes.
        audio.clearCalls();
        testing::internal::CaptureStdout();
        // Called directly, with no gesture before it, so the print and the sound belong to
        // ProcessTouch itself.
        button->ProcessTouch();
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string sound = button->getSoundEffect();
        EXPECT_EQ(out, "SoundFile : " + sound + "\n");
        const auto played = audio.calls("playEffect");
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].path, sound);
        EXPECT_FALSE(played[0].loop);
    }
    // The default of a button that was given no sound; setting b's leaves a's alone.
    EXPECT_EQ(a->getSoundEffect(), "button.mp3");
}

TEST_F(Buttons, TouchesAreTakenInWorldCoordinates) {
    auto* e = dunmere::EngineUtils::GetInstance();
    e->setCameraX(50);
    e->setScreenZoomFactor(2);
    // (50 + 160) / 2 = 105, (0 + 211) / 2 = 105.5 -> 105: inside a only.
    screen->HandleTouchAtX(160, 211);
    screen->HandleTouchEndAtX(160, 211);
    EXPECT_EQ(screen->fired, std::vector<std::string>{"a"});
    screen->fired.clear();
    // Here the world point is ((50 + 105) / 2, 105 / 2), about (77, 52), which lies outside both
    // buttons.
    screen->HandleTouchAtX(105, 105);  // a's place on the screen, but not in the world
    screen->HandleTouchEndAtX(105, 105);
    EXPECT_TRUE(screen->fired.empty());
}

TEST_F(Buttons, ASelectorMayRemoveItsOwnButton) {
    screen->removeOnClick = true;
    screen->HandleTouchAtX(105, 105);
    screen->HandleTouchEndAtX(105, 105);
    EXPECT_EQ(screen->fired, std::vector<std::string>{"a"});
    // Only b is left in the list. The screen still has to reset a after the selector returns, so
    // it must not depend on the list to reach the button it is handling.
    EXPECT_EQ(screen->getInteractionObjects()->count(), 1u);
    EXPECT_EQ(a->GetFrame(), 0);  // still alive and reset after its selector
    EXPECT_EQ(screen->indexOfTouchedMember(), -1);
}

// Uses the plain screen with no button ever added, so the touch handlers must cope with having
// nothing to search, and the touched index stays at -1.
TEST(GameScreen, AScreenWithoutButtonsIgnoresTouches) {
    vqtest::resetEngine(false);
    auto* s = new VQRGameScreen();
    s->HandleTouchAtX(1, 1);
    s->HandleTouchMoveAtX(2, 2);
    s->HandleTouchEndAtX(3, 3);
    EXPECT_EQ(s->indexOfTouchedMember(), -1);
    s->release();
}
