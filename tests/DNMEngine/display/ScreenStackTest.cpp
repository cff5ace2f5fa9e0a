// The screen stack: ownership, one removal per frame, input to the top only
// (or to the loading screen during a change), the back key a frame later and
// the home key at once; the screen base's own behaviour.
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMLoadingScreen.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "ProbeScreen.h"
#include "platform/AudioEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace dunmere;
using Log = std::vector<std::string>;

namespace {

// The manager is the one EngineUtils hands out, so its screens, flags and queued notifications
// carry over from test to test in the same process. SetUp therefore brings it to a known state
// instead of counting on the previous test.
struct StackFixture : ::testing::Test {
    EngineUtils* utils = EngineUtils::GetInstance();
    DNMScreenManager* manager = utils->getScreenManager();
    Log log;
    void SetUp() override {
        // Before this call a home key is held back, so the tests that expect it at once depend on
        // it.
        manager->LayerEntered();  // as in a running game
        manager->RemoveAllScreens();
        utils->setResolutionHandler(1);
        utils->setIsHDDisplay(true);
        // Flushes a back key that an earlier test queued; otherwise the first frame() here would
        // deliver it to this test's screens.
        DNMNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    }
    // The probe screens write to log through a pointer, so they have to leave the stack before the
    // fixture and its log are destroyed.
    void TearDown() override { manager->RemoveAllScreens(); }
    // The returned pointer is borrowed: the manager takes the reference over, or drops it when the
    // stack is full. It dangles once the screen is removed, which is why tests look at the
    // destroyed flag afterwards, not at the screen.
    ProbeScreen* push(const std::string& name, bool* destroyed = nullptr) {
        auto* s = new ProbeScreen(name, &log, destroyed);
        manager->AddScreen(s);
        return s;
    }
    // One frame as the game layer runs it: deliveries, update, draw.
    void frame() {
        // Deliveries come first, so a back key queued since the last frame reaches the top screen
        // ahead of this frame's updates.
        DNMNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        manager->Update(0.1);
        manager->Draw();
    }
    // Swapping empties the log, so each expectation covers just the events since the previous
    // take().
    Log take() {
        Log out;
        out.swap(log);
        return out;
    }
};

// Reports its own destruction through the flag, which must outlive the object.
struct Counted : DNMBasicObject {
    explicit Counted(bool* gone) : gone_(gone) {}
    ~Counted() override { *gone_ = true; }
    bool* gone_;
};

} // namespace

TEST_F(StackFixture, AddingLoadsTheScreenAndMakesItTheOnlyActiveOne) {
    ProbeScreen* a = push("a");
    ProbeScreen* b = push("b");
    EXPECT_EQ(take(), (Log{"a load", "b load"}));
    EXPECT_FALSE(a->isScreenActive());
    EXPECT_TRUE(b->isScreenActive());
    EXPECT_EQ(b->retainCount(), 1u);  // the stack took the creator's reference over
}

TEST_F(StackFixture, TwoFlaggedScreensGoInTwoFramesWithoutUpdates) {
    bool aGone = false, bGone = false;
    ProbeScreen* a = push("a", &aGone);
    ProbeScreen* b = push("b", &bGone);
    push("c");
    take();
    // Flagged in the order b, a, yet a goes first below: the place in the stack decides, not the
    // order of the ExitScreen calls.
    b->ExitScreen();
    a->ExitScreen();
    manager->Update(0.1);
    EXPECT_EQ(take(), Log{"a unload"});  // the lower one first; nobody updated
    EXPECT_TRUE(aGone);
    EXPECT_FALSE(bGone);
    manager->Update(0.1);
    EXPECT_EQ(take(), Log{"b unload"});
    // The two removals used up a pass each, so c gets its first update in the third.
    manager->Update(0.1);
    EXPECT_EQ(take(), Log{"c update"});
    EXPECT_EQ(manager->getScreenCount(), 1);
}

TEST_F(StackFixture, APopUpThatExitsGivesTheTopBackToTheScreenBelow) {
    ProbeScreen* base = push("base");
    ProbeScreen* popup = push("popup");
    popup->ExitScreen();
    take();
    manager->Update(0.1);
    EXPECT_TRUE(base->isScreenActive());
    // The pass that removes the popup ends there; base has the top back but no update yet.
    EXPECT_EQ(take(), Log{"popup unload"});
}

TEST_F(StackFixture, AScreenBelowTheTopExitsAndTheOnesAboveMoveDown) {
    push("a");
    ProbeScreen* b = push("b");
    ProbeScreen* c = push("c");
    b->ExitScreen();
    manager->Update(0.1);
    EXPECT_EQ(manager->getScreenCount(), 2);
    // c moves from index 2 to 1, so an index kept across an Update may point at another screen.
    EXPECT_EQ(manager->getScreenAt(1), c);
    EXPECT_TRUE(c->isScreenActive());
}

TEST_F(StackFixture, TheRemoveAllFlagEmptiesTheStackForThePendingScreenOnceTheTopExits) {
    bool aGone = false, bGone = false;
    push("a", &aGone);
    ProbeScreen* b = push("b", &bGone);
    auto* next = new ProbeScreen("next", &log);
    utils->setPendingScreen(next);
    utils->setRemoveAllScreens(true);
    take();
    manager->Update(0.1);
    EXPECT_EQ(take(), (Log{"a update", "b update"})) << "nothing happens until the top exits";
    b->ExitScreen();
    // One pass does it all: the old screens unload from the bottom up, then the pending one loads
    // and is updated. A plain removal, by contrast, ends its pass without updates.
    manager->Update(0.1);
    EXPECT_TRUE(aGone);
    EXPECT_TRUE(bGone);
    // Flag and pending screen are both cleared, so they hold for one change and a later exit is an
    // ordinary one again.
    EXPECT_FALSE(utils->getRemoveAllScreens());
    EXPECT_EQ(utils->getPendingScreen(), nullptr);
    ASSERT_EQ(manager->getScreenCount(), 1);
    EXPECT_EQ(manager->getTopScreen(), next);
    EXPECT_TRUE(next->isScreenActive());
    EXPECT_EQ(take(), (Log{"a unload", "b unload", "next load", "next update"}));
}

TEST_F(StackFixture, ScreensBelowKeepUpdatingAndDrawingAndOneAddedMidPassJoinsIt) {
    ProbeScreen* a = push("a");
    push("b");
    a->onUpdate = [&](double) {
        // The count is 3 after the push, so the callback adds one screen even if it runs again.
        // The new screen loads inside a's update, before b has had its turn.
        if (manager->getScreenCount() == 2) push("late");
    };
    take();
    manager->Update(0.1);
    EXPECT_EQ(take(), (Log{"a update", "late load", "b update", "late update"}));
    manager->Draw();
    EXPECT_EQ(take(), (Log{"a draw", "b draw", "late draw"}));
}

TEST_F(StackFixture, AnEleventhScreenIsRefusedAndReleased) {
    // The stack holds ten screens: the number itself, not the constant.
    const int kTen = 10;
    for (int i = 0; i < kTen; ++i) push("s" + std::to_string(i));
    EXPECT_EQ(manager->getScreenCount(), kTen);
    bool gone = false;
    take();
    // The result is ignored on purpose: the refused screen is already destroyed when push returns.
    push("extra", &gone);
    EXPECT_EQ(manager->getScreenCount(), kTen);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(take().empty());  // never loaded
}

TEST_F(StackFixture, TouchesReachOnlyTheTopInLogicalPoints) {
    push("below");
    push("top");
    take();
    // With the HD display from SetUp the divisor is 1.125 x 2 = 2.25: 1125 / 2.25 = 500 and 360 /
    // 2.25 = 160. The move to 1126, 361 gives about 500.4 and 160.4 and is logged as the same
    // point.
    utils->setResolutionHandler(1.125f);
    manager->HandleTouchAtX(1125, 360);
    manager->HandleTouchMoveAtX(1126, 361);
    manager->HandleTouchEndAtX(0, 0);
    EXPECT_EQ(take(), (Log{"top down 500,160", "top move 500,160", "top end 0,0"}));
    manager->RemoveAllScreens();
    take();
    manager->HandleTouchAtX(10, 10);  // no screen: dropped
    EXPECT_TRUE(take().empty());
}

TEST_F(StackFixture, TheBackKeyArrivesAtTheNextFrameAndTheHomeKeyAtOnce) {
    push("below");
    push("top");
    take();
    EXPECT_TRUE(manager->HandleBackButton());
    EXPECT_TRUE(take().empty());  // only queued
    std::thread other([&] { manager->HandleBackButton(); });  // from the Java side's thread
    // The join makes sure the second press is queued before the frame that has to deliver both.
    other.join();
    frame();
    Log got = take();
    // Two presses give two deliveries; queued back keys are not merged, unlike home keys held
    // before the layer's entry.
    EXPECT_EQ(std::count(got.begin(), got.end(), "top back"), 2);
    EXPECT_EQ(std::count(got.begin(), got.end(), "below back"), 0);
    EXPECT_EQ(got.front(), "top back");  // delivered before the updates

    // Drops the calls recorded so far, so the list below holds those of the home key alone.
    platform::AudioEngine::shared().clearCalls();
    manager->HandleHomeButton();
    EXPECT_EQ(take(), Log{"top home"});
    auto calls = platform::AudioEngine::shared().calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "stopAllEffects");
    EXPECT_EQ(calls[1].op, "pauseBackgroundMusic");

    manager->RemoveAllScreens();
    EXPECT_TRUE(manager->HandleBackButton());  // true with an empty stack too
    // Delivers the queued key while there is no top screen to receive it.
    frame();
}

// A home key before the game layer's entry is held, then delivered once, on
// the entry's thread, at the entry.
TEST_F(StackFixture, AHomeKeyBeforeTheLayerEntersWaitsForTheEntry) {
    // The fixture's manager has already entered its layer, so the waiting state needs a manager of
    // its own. For the same reason the screen is added directly and not with push().
    auto* fresh = new DNMScreenManager();
    fresh->AddScreen(new ProbeScreen("early", &log));
    take();
    std::thread java([&] { fresh->HandleHomeButton(); });
    java.join();
    fresh->HandleHomeButton();  // two presses before the entry: one delivery
    EXPECT_TRUE(take().empty());
    fresh->LayerEntered();
    EXPECT_EQ(take(), Log{"early home"});
    // A second entry delivers nothing, since the held key was used up by the first.
    fresh->LayerEntered();
    EXPECT_TRUE(take().empty());
    fresh->HandleHomeButton();  // from now on at once
    EXPECT_EQ(take(), Log{"early home"});
    // TearDown does not know this manager, so the test gives up its reference itself, while the
    // log its screen writes to still exists.
    fresh->release();
    take();
}

TEST_F(StackFixture, DuringAScreenChangeTheLoadingScreenAloneGetsUpdatesAndInput) {
    push("old");
    take();
    bool nextGone = false;
    auto* next = new ProbeScreen("next", &log, &nextGone);
    DNMLoadingScreen::GetInstance()->LoadScreen(next);
    ASSERT_TRUE(DNMLoadingScreen::GetInstance()->IsLoadingSomething());
    manager->HandleTouchAtX(20, 20);
    manager->HandleBackButton();
    // Runs the deliveries without an update or a draw, so the change does not advance and "old" is
    // still there to receive the key wrongly.
    DNMNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    manager->HandleHomeButton();
    EXPECT_TRUE(take().empty());  // neither touch, back nor home reached "old"
    // The change runs its course: the stack emptied at black, the next screen
    // added, which reveals itself once it is loaded; no screen updates meanwhile.
    for (int i = 0; i < 100 && DNMLoadingScreen::GetInstance()->IsLoadingSomething(); ++i) {
        frame();
        // The probe has to be revealed from here for the change to finish; the isRevealed check
        // keeps it to one call.
        if (manager->getTopScreen() == next && !next->isRevealed()) next->RevealScreen();
    }
    Log changed = take();
    // The number of draws depends on the length of the fade, so they are taken out. Updates stay
    // in, and a single one during the change would fail the comparison.
    changed.erase(std::remove_if(changed.begin(), changed.end(),
                                 [](const std::string& e) { return e.find(" draw") != std::string::npos; }),
                  changed.end());
    EXPECT_EQ(changed, (Log{"old unload", "next load"}));
    EXPECT_EQ(manager->getTopScreen(), next);
    // The loop also gives up after 100 frames; this tells a finished change from a stalled one.
    EXPECT_FALSE(DNMLoadingScreen::GetInstance()->IsLoadingSomething());
    EXPECT_FALSE(nextGone);
}

TEST_F(StackFixture, ShaderResetReachesEveryStackedScreen) {
    push("a");
    push("b");
    take();
    manager->HandleShaderReset();
    EXPECT_EQ(take(), (Log{"a shader reset", "b shader reset"}));
}

TEST(ScreenBase, DefaultsOwnershipAndTheTextureTable) {
    auto* screen = new DNMGameScreen();
    EXPECT_FALSE(screen->HandleBackButton());
    EXPECT_EQ(screen->GetTextureNames(), nullptr);

    bool gone = false, other = false;
    auto* child = new Counted(&gone);
    screen->addDisplayChild(child);
    EXPECT_EQ(child->retainCount(), 1u);
    auto* stranger = new Counted(&other);
    // Raising an object that is not a child is ignored: it is not added, and the screen takes no
    // reference, so the test still has to release it.
    screen->setToTop(stranger);
    EXPECT_EQ(screen->getIndexOfDisplayChild(stranger), -1);
    EXPECT_EQ(screen->getDisplayChildCount(), 1u);
    stranger->release();
    EXPECT_FALSE(gone);
    // The screen held the one reference to the child, so removing it destroys it.
    screen->removeAllDisplayChildren();
    EXPECT_TRUE(gone);

    EXPECT_TRUE(screen->setTextureAt(DNMGameScreen::kMaxTextures - 1, nullptr));
    EXPECT_FALSE(screen->setTextureAt(DNMGameScreen::kMaxTextures, nullptr));
    EXPECT_FALSE(screen->setTextureAt(-1, nullptr));
    screen->release();
}

TEST(ScreenBase, ScrollingStartsAtTheThirdMoveAndPinchNeedsZoom) {
    EngineUtils* u = EngineUtils::GetInstance();
    u->setCameraX(0);
    u->setCameraY(0);
    u->setScreenZoomFactor(1);
    // The world is twice the logical size both ways, which leaves the camera room to move before
    // it is clamped.
    u->setWorldWidth(960);
    u->setWorldHeight(640);
    u->setLogicalSize(480, 320);
    DNMGameScreen screen;
    screen.EnableScreenScroll();
    screen.HandleTouchMoveAtX(100, 100);
    screen.HandleTouchMoveAtX(90, 100);
    EXPECT_EQ(u->getCameraX(), 0);  // the first two moves only remember
    // 90 - 80 = 10 and 100 - 95 = 5. Measured from the first move, x would give 20.
    screen.HandleTouchMoveAtX(80, 95);
    EXPECT_EQ(u->getCameraX(), 10);  // by the difference to the second
    EXPECT_EQ(u->getCameraY(), 5);
    // The end of a touch resets the count of moves. Without that, the jump to 0,0 would scroll by
    // the distance from the old touch.
    screen.HandleTouchEndAtX(80, 95);
    screen.HandleTouchMoveAtX(0, 0);
    screen.HandleTouchMoveAtX(0, 0);
    EXPECT_EQ(u->getCameraX(), 10);  // the count started again

    screen.DisableZoom();
    screen.HandlePinchZoom(1.5f, platform::Point(100, 100), 1);
    EXPECT_EQ(u->getScreenZoomFactor(), 1);
    EXPECT_EQ(u->getCameraX(), 10);
    screen.EnableZoom();
    screen.HandlePinchZoom(1.5f, platform::Point(100, 100), 1);
    EXPECT_FLOAT_EQ(u->getScreenZoomFactor(), 1.5f);
    // The pinch point 100 lies at 150 under zoom 1.5, and the camera goes a twentieth of the way
    // there: 10 + 140 / 20 = 17.
    EXPECT_FLOAT_EQ(u->getCameraX(), 10 + (150 - 10) / 20.0f);

    // No world size: nothing to scroll over, and no NaN.
    u->setWorldWidth(0);
    u->setWorldHeight(0);
    screen.ClampCamera();
    EXPECT_EQ(u->getCameraX(), 0);
    EXPECT_EQ(u->getCameraY(), 0);
    // The engine object outlives this test, so the zoom is put back for the next one.
    u->setScreenZoomFactor(1);
}

TEST(ScreenBase, WorldViewConversions) {
    EngineUtils* u = EngineUtils::GetInstance();
    u->setCameraX(0);
    u->setCameraY(0);
    u->setScreenZoomFactor(1);
    DNMGameScreen screen;
    EXPECT_EQ(screen.ScreenToWorldX(37), 37);
    u->setCameraX(10);
    u->setScreenZoomFactor(2);
    // The camera counts in zoomed units, so it is added before dividing: (30 + 10) / 2 = 20. The
    // way back is 20 x 2 - 10 = 30.
    EXPECT_EQ(screen.ScreenToWorldX(30), 20);
    EXPECT_EQ(screen.WorldToScreenX(20), 30);
    u->setCameraX(0);
    u->setScreenZoomFactor(1);
}
