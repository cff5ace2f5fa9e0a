// The store's status pop-ups on a real GL surface with the packaged art,
// run through the game's frame loop: the waiting line's dots frame by frame
// and what back does to it; the no-network and purchase-failed pop-ups'
// words, what OK and back do, and what the player sees of them, in pixels.
#include "store/NoNetworkConnectionPopUpScreen.h"
#include "store/PurchaseFailedPopUpScreen.h"
#include "store/WaitingScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMGameLayer.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMEngineLabel.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/Utils/Shader/DNMShaderCache.h"
#include "platform/TextureCache.h"
#include "screens/VQRInteractionObject.h"

#include "StoreSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using vqtest::Rgba;

namespace {

dunmere::DNMScreenManager* manager() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }

// Counts the notifications of one name.
struct Counter : platform::Object {
    int seen = 0;
    void onNote(platform::Object*) { ++seen; }
};

struct StatusPopUps : ::testing::Test, vqtest::StoreSurface {
    static void SetUpTestSuite() { open(); }
    static void TearDownTestSuite() { close(); }
    void TearDown() override {
        manager()->RemoveAllScreens();
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
};

bool near(Rgba c, int r, int g, int b, int tolerance = 6) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

} // namespace

TEST_F(StatusPopUps, TheWaitingLineRunsItsDotsFifteenFramesApart) {
    struct Case {
        vqr::WaitingScreen::Status status;
        std::vector<std::pair<int, std::string>> after;  // updates done, text shown
    };
    const std::vector<Case> cases = {
        // Switched to purchasing at once: "LOADING" stays until the counter reaches 45.
        {vqr::WaitingScreen::StatusPurchasing,
         {{0, "LOADING"}, {15, "LOADING"}, {16, "PURCHASING."}, {30, "PURCHASING."}, {31, "PURCHASING.."},
          {45, "PURCHASING.."}, {46, "PURCHASING..."}, {59, "PURCHASING..."}, {60, "PURCHASING"},
          {75, "PURCHASING"}, {76, "PURCHASING."}, {106, "PURCHASING..."}, {120, "PURCHASING"}}},
        {vqr::WaitingScreen::StatusNoNetwork, {{16, "."}, {31, ".."}, {46, "..."}, {60, ""}, {76, "."}}},
        {vqr::WaitingScreen::StatusLoading, {{16, "LOADING."}, {59, "LOADING..."}, {60, "LOADING"}}},
        {vqr::WaitingScreen::StatusExiting, {{16, "EXITING."}, {60, "EXITING"}}},
    };
    for (const Case& c : cases) {
        auto* waiting = new vqr::WaitingScreen();
        waiting->setwaitingScreenStatus(c.status);
        int done = 0;
        for (const auto& [updates, text] : c.after) {
            for (; done < updates; ++done) waiting->Update(1 / 60.0);
            EXPECT_EQ(waiting->getStatusLabel()->getDNMEngineLabel()->getString(), text)
                << "status " << c.status << " after " << updates;
        }
        waiting->release();
    }
}

TEST_F(StatusPopUps, TheWaitingScreenStaysOnBackAndDimsWithItsLineOnly) {
    const int made = vqr::WaitingScreen::createdCount();
    auto* waiting = new vqr::WaitingScreen();
    EXPECT_EQ(vqr::WaitingScreen::createdCount(), made + 1);
    EXPECT_EQ(waiting->getwaitingScreenStatus(), vqr::WaitingScreen::StatusLoading);
    waiting->SetStatusPurchasing();
    EXPECT_TRUE(waiting->isPurchasing());
    manager()->AddScreen(waiting);
    for (int i = 0; i < 16; ++i) frame();
    EXPECT_TRUE(waiting->HandleBackButton());
    waiting->HandleTouchAtX(240, 160);
    waiting->HandleTouchEndAtX(240, 160);
    frame();
    EXPECT_FALSE(waiting->isScreenExiting()) << "back and touches leave it";
    EXPECT_EQ(manager()->getScreenCount(), 1);
    // White dimmed to 77 everywhere but the white line, left-aligned in its
    // 140 x 20 box about (240, 160): from x 170 to 310, y 150 to 170.
    EXPECT_TRUE(near(at(20, 20), 77, 77, 77)) << at(20, 20);
    EXPECT_TRUE(near(at(460, 300), 77, 77, 77)) << at(460, 300);
    const auto bright = [](Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_GT(countWhere(170, 150, 240, 170, bright), 40) << "the line starts at the box's left";
    EXPECT_EQ(countWhere(0, 0, 480, 145, bright), 0) << "nothing else is drawn";
    EXPECT_EQ(countWhere(0, 175, 480, 320, bright), 0) << "nothing else is drawn";
    EXPECT_EQ(countWhere(0, 0, 165, 320, bright), 0) << "nothing left of the box";
}

TEST_F(StatusPopUps, EachPopUpSaysItsWordsAndOkAndBackCloseIt) {
    struct Case {
        std::function<vqr::StoreMessagePopUpScreen*()> make;
        std::string title, message;
        Rgba ink;           // the title's ink over the panel
        int closedNotes;    // "NoNetworkPopupClosed" posted by one close
        bool byBack;
    };
    // The title over the panel (240, 230, 200): dark brown at 80 % or black.
    const Rgba brown{int(29 * 0.8 + 240 * 0.2), int(13 * 0.8 + 230 * 0.2), int(200 * 0.2), 255};
    const std::string noNetwork = "Please check that you are connected to the Internet and try again! ";
    const std::string failed = "Your transaction cannot be processed at this moment.";
    const std::vector<Case> cases = {
        {[] { return new vqr::NoNetworkConnectionPopUpScreen(); }, "No Internet Connection Detected!", noNetwork, brown, 1,
         false},
        {[] { return new vqr::NoNetworkConnectionPopUpScreen(); }, "No Internet Connection Detected!", noNetwork, brown, 1,
         true},
        {[] { return new vqr::PurchaseFailedPopUpScreen(); }, "Purchase Failed", failed, {0, 0, 0, 255}, 0, false},
        {[] { return new vqr::PurchaseFailedPopUpScreen(); }, "Purchase Failed", failed, {0, 0, 0, 255}, 0, true},
    };
    auto* centre = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    for (const Case& c : cases) {
        const std::string what = c.title + (c.byBack ? " by back" : " by OK");
        Counter closed;
        centre->addObserver(&closed, VQ_SEL_OBJECT(Counter::onNote), "NoNetworkPopupClosed", nullptr);
        vqr::StoreMessagePopUpScreen* popUp = c.make();
        manager()->AddScreen(popUp);
        frame();
        frame();
        EXPECT_EQ(popUp->getTitleLabel()->getText(), c.title);
        EXPECT_EQ(popUp->getMessageLabel()->getText(), c.message);
        // The dimmer over the white below; the panel, the character and the OK
        // button where the atlas puts them; the title's ink in its box.
        EXPECT_TRUE(near(at(20, 20), 77, 77, 77)) << what << at(20, 20);
        EXPECT_TRUE(near(at(372, 80), 240, 230, 200)) << what << at(372, 80);
        EXPECT_TRUE(near(at(140, 150), 138, 90, 192)) << what << at(140, 150);
        EXPECT_TRUE(near(at(150, 80), 48, 112, 192)) << what << at(150, 80);
        EXPECT_GT(countWhere(115, 222, 375, 250, [&](Rgba p) { return near(p, c.ink.r, c.ink.g, c.ink.b, 12); }), 30)
            << what;
        if (c.byBack) {
            EXPECT_TRUE(popUp->HandleBackButton());
        } else {
            // Down and up inside the button at (150, 80) of the design, in surface pixels.
            manager()->HandleTouchAtX(300, 160);
            manager()->HandleTouchEndAtX(300, 160);
        }
        EXPECT_TRUE(popUp->isScreenExiting()) << what;
        frame();
        frame();
        EXPECT_EQ(manager()->getScreenCount(), 0) << what;
        EXPECT_EQ(closed.seen, c.closedNotes) << what;
        centre->removeObserver(&closed);
    }
}
