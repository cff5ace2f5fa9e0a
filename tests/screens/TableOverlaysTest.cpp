// The win animation's states frame by frame, and the tutorial overlay's
// touch pass-through, pause and Skip, on the real application's surface.
#include "TableFixture.h"

#include "DNMEngine/display/DNMBasicObjectParticleSystem.h"
#include "DNMEngine/display/DNMEngineLabel.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "platform/Array.h"
#include "screens/AreYouNewToVideoPokerPopUpScreen.h"
#include "screens/TutorialObject.h"
#include "screens/TutorialScreen.h"
#include "screens/VQRCoinFallAnimation.h"

using namespace vqtest;
using vqr::WinAnimation;

namespace {

// --- Win animation

// Draws (the banner's once-play advances at each) and updates, like a frame.
void frame(WinAnimation& w, double dt = 1.0) {
    w.Draw();
    w.Update(dt);
}

struct BannerCase {
    const char* name;
    vqr::animationType type;
    bool confetti;  // the confetti restarts
};

// The animation is never pushed on the screen stack here, so only frame() moves it and every draw
// is counted. TableTest still supplies the GL surface that Draw needs.
class WinStates : public TableTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(WinStates, APlayRunsBannerThenParticlesThenEnds) {
    const BannerCase& c = GetParam();
    auto* w = new WinAnimation();
    // An animation that has not played reads as completed on both flags. A loop that waits for
    // completion therefore needs playAnimation first, or it ends before its first frame.
    EXPECT_TRUE(w->getIsWinAnimationCompleted());
    EXPECT_TRUE(w->getIsParticleAnimationCompleted());
    w->Update(1.0);
    EXPECT_TRUE(w->getIsParticleAnimationCompleted()) << "before a play no system has ended";
    w->setWinAnimation(c.type);
    w->setWinAmoundText(platform::String::create("12,500"));
    w->playAnimation();
    EXPECT_FALSE(w->getIsWinAnimationCompleted());
    EXPECT_FALSE(w->getIsParticleAnimationCompleted());
    EXPECT_TRUE(w->IsVisible());
    EXPECT_EQ(w->GetFrame(), 0);

    int bannerFrames = 0;
    // The bound of 400 keeps a banner that never completes from hanging the run; the range check
    // below then reports it.
    while (!w->getIsWinAnimationCompleted() && bannerFrames < 400) {
        frame(*w);
        ++bannerFrames;
    }
    // Twelve frames at 0.4 a draw.
    EXPECT_GE(bannerFrames, 25);
    // 12 / 0.4 = 30 draws, and the window leaves five on either side for how the first and last
    // frames are counted.
    EXPECT_LE(bannerFrames, 35);
    EXPECT_EQ(w->GetFrame(), w->GetMaxFrames() - 1) << "stays on its last frame";
    EXPECT_FALSE(w->getIsParticleAnimationCompleted()) << "coins still falling";
    EXPECT_GT(w->getCoinRainLeft()->getParticleCount(), 0u);
    // An equality, so it binds both ways: Big Win must have confetti in the air, and You Won must
    // have none at all.
    EXPECT_EQ(w->getConfetti()->getParticleCount() > 0, c.confetti);

    int particleFrames = 0;
    // The two flags turn one after the other: the banner's has turned by now, while this one waits
    // for the particles.
    while (!w->getIsParticleAnimationCompleted() && particleFrames < 400) {
        frame(*w);
        ++particleFrames;
    }
    EXPECT_TRUE(w->getIsParticleAnimationCompleted());
    EXPECT_FALSE(w->IsVisible());
    EXPECT_EQ(w->getWinAmountLabel()->getDNMEngineLabel()->getString(), "") << "cleared";
    EXPECT_EQ(w->getWinAmountLabel()->getDNMEngineLabel()->getFntColor().a, 0.0f);
    // About 3 s at 60 frames a second, at the screens' step of 0.1.
    const int total = bannerFrames + particleFrames;
    // Each loop alone could run to 400, so the sum is held below that: after a banner of 30 draws
    // the particles have at most 369 frames.
    EXPECT_LT(total, 400) << total;
    // The test owns the reference made by new. The checks above are EXPECT, which goes on after a
    // failure, so this line is reached either way.
    w->release();
}

// The last argument turns each case's name into the suffix of its test, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, WinStates,
                         ::testing::Values(BannerCase{"you_won", vqr::YouWon, false},
                                           BannerCase{"big_win", vqr::BigWin, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableTest, AStopDuringTheBannerLeavesItPlayingUntilItsEnd) {
    auto* w = new WinAnimation();
    w->setWinAnimation(vqr::YouWon);
    w->setWinAmoundText(platform::String::create("500"));
    w->playAnimation();
    // Five draws at 0.4 bring the banner to about frame 2 of 12, so the stop lands well inside it.
    for (int i = 0; i < 5; ++i) frame(*w, 0.1);
    w->stopAnimation();
    // The stop raises this flag at once although the banner is still on screen. The flag cannot
    // tell when the banner ends, so the loop below watches the animation state instead.
    EXPECT_TRUE(w->getIsWinAnimationCompleted());
    EXPECT_TRUE(w->IsVisible()) << "the once-play runs";
    EXPECT_EQ(w->getWinAmountLabel()->getDNMEngineLabel()->getString(), "");
    EXPECT_EQ(w->getWinAmountLabel()->getDNMEngineLabel()->getFntColor().a, 0.0f);
    int frames = 0;
    while (w->GetcurrentAnimState() != 0 && frames < 100) {
        frame(*w, 0.1);
        ++frames;
    }
    EXPECT_EQ(w->GetFrame(), w->GetMaxFrames() - 1);
    EXPECT_TRUE(w->IsVisible());
    // Back to the default step of 1.0, ten times that of the frames above, for the wait on the
    // particles.
    for (int i = 0; i < 400 && w->IsVisible(); ++i) frame(*w);
    EXPECT_FALSE(w->IsVisible()) << "hidden once the coins in flight have died";
    w->release();
}

TEST_F(TableTest, TheTypeAloneDecidesWhatTheEndWaitsFor) {
    auto* w = new WinAnimation();
    w->setWinAnimation(vqr::YouWon);
    // Must follow setWinAnimation, which chooses the type as well: WinStates gets its confetti
    // from that call alone. In the other order the type would be You Won again.
    w->setWinAnimationType(vqr::BigWin);  // no new banner, but confetti and its wait
    w->playAnimation();
    for (int i = 0; i < 400 && !w->getIsWinAnimationCompleted(); ++i) frame(*w);
    EXPECT_GT(w->getConfetti()->getParticleCount(), 0u);
    int frames = 0;
    while (!w->getIsParticleAnimationCompleted() && frames < 600) {
        frame(*w);
        ++frames;
    }
    // Read as soon as the wait is over: if the end waited for the coins alone, confetti could
    // still be alive here.
    EXPECT_TRUE(w->getConfetti()->getIsAllParticlesLifeTimeCompleted());
    // Playing again restarts from frame 0 with the callback set again.
    w->playAnimation();
    EXPECT_EQ(w->GetFrame(), 0);
    EXPECT_FALSE(w->getIsWinAnimationCompleted());
    // The flag turns a second time only if the end of the banner is reported again, so this covers
    // more than the first play does.
    for (int i = 0; i < 400 && !w->getIsWinAnimationCompleted(); ++i) frame(*w);
    EXPECT_TRUE(w->getIsWinAnimationCompleted());
    w->release();
}

TEST_F(TableTest, TheCoinShowerStartsAndStops) {
    auto* shower = new vqr::VQRCoinFallAnimation();
    // An update before resetSystem must not emit anything: a new shower is idle.
    shower->Update(1.0);
    EXPECT_EQ(shower->getCoinRainLeft()->getParticleCount(), 0u);
    shower->resetSystem();
    for (int i = 0; i < 5; ++i) shower->Update(1.0);
    EXPECT_GT(shower->getCoinRainLeft()->getParticleCount(), 0u);
    EXPECT_GT(shower->getCoinRainRight()->getParticleCount(), 0u);
    shower->stopSystem();
    // The count is not expected to be zero right at the stop; sixty updates give the coins already
    // falling time to die.
    for (int i = 0; i < 60; ++i) shower->Update(1.0);
    EXPECT_EQ(shower->getCoinRainLeft()->getParticleCount(), 0u);
    shower->release();
}

// --- Tutorial overlay

// A parent screen with one button (the step's touch object) that counts
// what reaches it.
class Parent : public vqr::VQRGameScreen {
public:
    Parent() {
        button = new vqr::VQRInteractionObject(this, VQ_SEL_OBJECT(Parent::fired));
        button->PlayAnimationWithName(platform::String::create("GamePlayScreen/btnNewHand"), 0);
        button->SetAction(dunmere::DNMAction::SetNotAnimating());
        // The middle is (100 + 80 / 2, 100 + 28 / 2) = (140, 114), the point the tests below tap.
        // Moving the button means changing those points too.
        button->SetPosition(100, 100);  // 80 x 28
        AddInteractionObject(button);
    }
    ~Parent() override { button->release(); }
    void LoadContent() override {
        VQRGameScreen::LoadContent();
        RevealScreen();
    }
    // Counted before the base class looks for a hit, so downs and ups tell what reached this
    // screen, while fires tells what the button accepted.
    void HandleTouchAtX(int x, int y) override {
        ++downs;
        VQRGameScreen::HandleTouchAtX(x, y);
    }
    void HandleTouchEndAtX(int x, int y) override {
        ++ups;
        VQRGameScreen::HandleTouchEndAtX(x, y);
    }
    void fired(platform::Object*) { ++fires; }

    vqr::VQRInteractionObject* button;
    int downs = 0, ups = 0, fires = 0;
};

// Counts deliveries of whichever notification it is registered for. It lives in a fixture or on a
// test's stack, so it must be removed from the centre before it is destroyed.
struct Observer : platform::Object {
    void completed(platform::Object*) { ++count; }
    int count = 0;
};

// Puts the tutorial overlay on top of Parent, so a touch comes to the overlay first and reaches
// the parent only if the overlay hands it on.
class Overlay : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        platform::String* atlas = platform::String::create("GamePlayScreen");
        // No poker table is opened in these tests, so its atlas is loaded by hand. This has to
        // come before Parent is built, as its button takes its animation from that atlas.
        dunmere::DNMTextureCache::LoadTexture(atlas);
        dunmere::DNMSpriteFrameCache::GetInstance()->LoadSpriteFramesFromFile(atlas);
        parent = new Parent();
        manager()->AddScreen(parent);
        overlay = new vqr::TutorialScreen();
        overlay->setParentScreen(parent);
        // Every step points at the same button, so one tap point serves the whole tutorial.
        for (int i = 0; i < steps; ++i) {
            auto* step = new vqr::TutorialObject();
            step->setTouchObject(parent->button);
            step->addRedrawObject(parent->button);
            overlay->addTutorialObject(step);
            // The current step is set by hand to the first one added, in agreement with the index
            // of 0 the tests start from.
            if (i == 0) overlay->setcurrentLoadedTutorialObject(step);
            step->release();
        }
        manager()->AddScreen(overlay);
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(
            &observer, VQ_SEL_OBJECT(Observer::completed), "tutorialCompleted", nullptr);
    }
    // The order matters: the observer leaves first, then the base class removes the screens, and
    // only then is the texture they draw with unloaded.
    void TearDown() override {
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(&observer);
        TableTest::TearDown();
        dunmere::DNMTextureCache::UnloadTexture(std::string("GamePlayScreen"));
    }
    // A fired notification waits in the centre until it is processed, so a test that draws no
    // frame calls this before it reads observer.count.
    void deliver() { dunmere::DNMNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications(); }

    // Read in SetUp, so a new value set in a test's body comes too late to change the number of
    // steps.
    int steps = 2;
    Parent* parent = nullptr;
    vqr::TutorialScreen* overlay = nullptr;
    Observer observer;
};

// A touch in design coordinates, then what is expected after it: the parent's three counts and the
// overlay's step index.
struct PassCase {
    const char* name;
    float downX, downY, upX, upY;
    int downs, ups, fires, index;
};

class OverlayPass : public Overlay, public ::testing::WithParamInterface<PassCase> {};

TEST_P(OverlayPass, OnlyTouchesInsideTheTouchObjectReachTheParent) {
    const PassCase& c = GetParam();
    down(c.downX, c.downY);
    up(c.upX, c.upY);
    EXPECT_EQ(parent->downs, c.downs);
    EXPECT_EQ(parent->ups, c.ups);
    EXPECT_EQ(parent->fires, c.fires);
    EXPECT_EQ(overlay->getCurrentIndex(), c.index);
}

// (20, 250) is off the button and (140, 114) is its middle. The overlay judges the down and the up
// separately: with the down outside and the up inside, only the up is passed on. The step then
// advances, but the button, which never had its down, does not fire.
INSTANTIATE_TEST_SUITE_P(Table, OverlayPass,
                         ::testing::Values(PassCase{"outside_is_swallowed", 20, 250, 20, 250, 0, 0, 0, 0},
                                           PassCase{"down_inside_up_outside", 140, 114, 20, 250, 1, 0, 0, 0},
                                           PassCase{"down_outside_up_inside_advances_only", 20, 250, 140, 114, 0, 1, 0, 1},
                                           PassCase{"inside_fires_and_advances", 140, 114, 141, 115, 1, 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Overlay, TheLastStepRunsTheParentFirstThenEndsTheTutorial) {
    tap(140, 114);
    tap(140, 114);
    // Two steps, two taps: the second must still reach the button although it ends the tutorial.
    // An overlay that closed before passing it on would leave this at 1.
    EXPECT_EQ(parent->fires, 2);
    EXPECT_EQ(overlay->getCurrentLoadedTutorialObject(), nullptr);
    EXPECT_TRUE(overlay->isScreenExiting());
    deliver();
    EXPECT_EQ(observer.count, 1);
    EXPECT_TRUE(defaults()->getBool("isTutorialCompleted")) << "set up by the fixture";
}

TEST_F(Overlay, WhilePausedItIsInertAndInvisible) {
    overlay->pauseTutorial();
    tap(140, 114);
    EXPECT_EQ(parent->downs, 0);
    overlay->loadNextTutorialObject();
    EXPECT_EQ(overlay->getCurrentIndex(), 0);
    const Rgba white{255, 255, 255, 255};
    gl->clear(white);
    // Draw is called directly, not through drawFrame, so the parent's pixels do not cover the
    // white and whatever changes comes from the overlay.
    overlay->Draw();
    EXPECT_EQ(gl->pixel(400, 400), white) << "no dimmer";
    overlay->resumeTutorial();
    gl->clear(white);
    overlay->Draw();
    // Pixel 400 is x = 200 in design units, to the right of the button, which ends at 180, so the
    // redrawn button does not cover the sample.
    const Rgba dimmed = gl->pixel(400, 400);
    EXPECT_LT(dimmed.r, 120) << dimmed;
    tap(140, 114);
    EXPECT_EQ(overlay->getCurrentIndex(), 1);
}

struct SkipCase {
    const char* name;
    bool skipVisible;
    bool back;  // the back key, else the Skip button
    bool ends;
};

class OverlaySkip : public Overlay, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(OverlaySkip, SkipAndBackEndTheTutorialAndStoreIt) {
    const SkipCase& c = GetParam();
    // The fixture sets this to true, so it is lowered first; a true at the end then comes from the
    // overlay.
    defaults()->setBool(false, "isTutorialCompleted");
    overlay->ShowSkipButton(c.skipVisible);
    if (c.back) {
        EXPECT_TRUE(manager()->HandleBackButton());
        drawFrame();
    } else {
        // Called directly, with no hit test in between, so the hidden case shows that the handler
        // itself refuses while the button is not shown.
        overlay->onBtnSkip(nullptr);
    }
    deliver();
    EXPECT_EQ(defaults()->getBool("isTutorialCompleted"), c.ends);
    EXPECT_EQ(observer.count, c.ends ? 1 : 0);
    EXPECT_EQ(parent->downs + parent->ups, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, OverlaySkip,
                         ::testing::Values(SkipCase{"skip", true, false, true},
                                           SkipCase{"hidden_skip_does_nothing", false, false, false},
                                           SkipCase{"back_with_skip_hidden", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The first-time question

struct AnswerCase {
    const char* name;
    int answer;  // 0 Yes, 1 No, 2 back
    bool menuTutorial;
    bool completed;
};

class Question : public TableTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Question, YesStartsTheMenuTutorialNoEndsItBackOnlyCloses) {
    const AnswerCase& c = GetParam();
    defaults()->setBool(false, "isTutorialCompleted");
    Observer asked;
    auto* centre = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    // Registered before the question opens, so no notification from it can be missed.
    centre->addObserver(&asked, VQ_SEL_OBJECT(Observer::completed), "AddMenuScreenTutorial", nullptr);
    auto* question = new vqr::AreYouNewToVideoPokerPopUpScreen();
    manager()->AddScreen(question);
    // Drawn once before the tap, which reads the buttons' positions and sizes.
    drawFrame();
    if (c.answer == 0) tap(question->getYesButton());
    else if (c.answer == 1) tap(question->getNoButton());
    else EXPECT_TRUE(manager()->HandleBackButton());
    // This frame delivers the notification and lets the closed question leave the stack; both are
    // checked below without a call to process notifications.
    drawFrame();
    EXPECT_EQ(asked.count, c.menuTutorial ? 1 : 0);
    EXPECT_EQ(defaults()->getBool("isTutorialCompleted"), c.completed);
    EXPECT_EQ(manager()->getScreenCount(), 0) << "closed";
    centre->removeObserver(&asked);
}

// Only No stores the tutorial as completed. Yes leaves it false because the menu tutorial has only
// been asked for, and the back key leaves it false with nothing asked for.
INSTANTIATE_TEST_SUITE_P(Table, Question,
                         ::testing::Values(AnswerCase{"yes", 0, true, false}, AnswerCase{"no", 1, false, true},
                                           AnswerCase{"back", 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
