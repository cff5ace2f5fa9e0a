// The free-coins pop-up on the real game (HourlyBonusFixture.h): its two
// countdowns in pixels, Collect, Play, the card bought from the greyed Play
// through the host's billing stand-in, and the collect tutorial.
#include "HourlyBonusFixture.h"

#include "bonus/HourlyBonus.h"
#include "bonus/ScratchScreen.h"
#include "platform/AudioEngine.h"
#include "screens/TutorialScreen.h"
#include "store/BuyBonusSuccessPopUpScreen.h"

#include <cmath>
#include <filesystem>
#include <vector>

namespace vqtest {
namespace {

// The pop-up's places (design points, bottom-left origin) and colours, as
// the atlas draws them.
struct Spot {
    float x, y;
};
// Each button gets two probes 60 points apart, one in its upper half and one in its lower, so that
// a mask covering only the lower half reads differently from a full mask or none.
constexpr Spot kCollectTop{320, 190}, kCollectBottom{320, 130}, kPlayTop{160, 190}, kPlayBottom{160, 130};
constexpr Spot kCollectTimer{320, 86}, kPlayTimer{160, 86};
constexpr Spot kCollectBadge{394, 215}, kPlayBadge{234, 215};
constexpr Spot kPanel{100, 60}, kOutside{20, 300};

// Channels run 0 to 255. They are signed ints so that expectColour can subtract them and take an
// absolute value.
struct Colour {
    int r, g, b;
};
// This is also the backdrop that the greyed button colours below are blended with, so changing it
// moves those expected values too.
constexpr Colour kPanelColour{0x2a, 0x1e, 0x5a};
// A button over the panel: lit (due), greyed at alpha 0.5, greyed under its
// mask (black at alpha 0.8).
constexpr Colour over(Colour top, float alpha, Colour under) {
    // Each channel is blended separately and truncated to a whole number. For the greyed Collect,
    // red is 224 * 0.5 + 42 * 0.5 = 133, green 160 and 30 give 95, and blue 32 and 90 give 61.
    return {int(top.r * alpha + under.r * (1 - alpha)), int(top.g * alpha + under.g * (1 - alpha)),
            int(top.b * alpha + under.b * (1 - alpha))};
}
constexpr Colour kCollectLit{0xe0, 0xa0, 0x20}, kPlayLit{0xc0, 0x40, 0x80};
constexpr Colour kCollectGrey = over(kCollectLit, 0.5f, kPanelColour), kPlayGrey = over(kPlayLit, 0.5f, kPanelColour);
// The mask is blended over the already greyed button, not the lit one. Black at 0.8 leaves a fifth
// of each channel, so Collect's 133, 95, 61 falls to about 26, 19, 12.
constexpr Colour kCollectMasked = over({0, 0, 0}, 0.8f, kCollectGrey), kPlayMasked = over({0, 0, 0}, 0.8f, kPlayGrey);
constexpr Colour kBadge{0xf0, 0x28, 0x28}, kCollectTimerColour{0x40, 0x70, 0x50}, kPlayTimerColour{0x40, 0x50, 0x70};

class FreeCoins : public BonusPopUps {
protected:
    // The surface is read at two pixels per design point, so kPanel at (100, 60) is pixel (200,
    // 120).
    static Rgba at(Spot s) { return gl->pixel(int(s.x * 2), int(s.y * 2)); }
    // A channel may be off by 10 either way, which absorbs the truncation in over() and blending
    // differences. The colours told apart stay further apart than that: the two timer colours, the
    // closest pair, differ by 32 in green and in blue.
    static void expectColour(Spot s, Colour c, const char* what) {
        const Rgba got = at(s);
        EXPECT_TRUE(std::abs(got.r - c.r) <= 10 && std::abs(got.g - c.g) <= 10 && std::abs(got.b - c.b) <= 10)
            << what << ": " << got << ", expected " << c.r << ", " << c.g << ", " << c.b;
    }
    // Whether some pixel of the design box is light (the badge's "1").
    static bool inked(float x0, float y0, float x1, float y1) {
        // Half a design point is one pixel, so the scan visits the box pixel by pixel. All three
        // channels must pass 170, which the badge's red (240, 40, 40) and the panel colour fail,
        // leaving only light ink to match.
        for (float y = y0; y <= y1; y += 0.5f)
            for (float x = x0; x <= x1; x += 0.5f) {
                const Rgba c = gl->pixel(int(x * 2), int(y * 2));
                if (c.r > 170 && c.g > 170 && c.b > 170) return true;
            }
        return false;
    }
    static void drainStore() { callStaticVoid("com/dunmere/dnmjavalib/DNMInAppBilling", "drain", "()V"); }
    // Frames until the store and the game have nothing more to say.
    static void storeFrames() {
        // Draining and drawing alternate so that what the store delivers is acted on in a frame,
        // and what that frame asks of the store is picked up by the next drain. The four rounds
        // are a fixed bound, not a wait for quiet, so a longer chain of steps would need a higher
        // count.
        for (int i = 0; i < 4; ++i) {
            drainStore();
            drawFrame();
        }
        drawFrame();
    }
};

// Each case sets the two reset times and the bought-card flag, opens a fresh pop-up, and checks
// both buttons against the look expected, through the objects' state and through the pixels drawn.
TEST_F(FreeCoins, EachCountdownShowsWhetherItsBonusIsDue) {
    const double t = now();
    // The looks differ in what the upper and lower probes see: lit on both, grey on both, masked
    // on both, or grey above and masked below for halfMasked.
    enum Look { lit, grey, masked, halfMasked };
    struct Case {
        const char* name;
        double hourly, daily;
        bool cardBought;
        Look collect, play;
    };
    // The hourly period is 3600 seconds and the daily one 86400. With 60 seconds left the mask
    // covers 59/60 of Collect, so both probes are dark; with 1800 or 43200 left it covers half;
    // with the full 3600 left it has not begun, so Collect is plain grey.
    const Case cases[] = {
        {"both due now", t, t, false, lit, lit},
        {"a minute to go", t + 60, t + 60, false, masked, masked},
        {"never collected, card just bought (0)", 0, 0, false, lit, lit},
        {"half of each period left", t + 1800, t + 43200, false, halfMasked, halfMasked},
        {"a bought card is due whatever the time", t + 3600, t + 86400, true, grey, lit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager()->RemoveAllScreens();
        // The times and the flag are set before the pop-up opens, so that its first frame already
        // shows this case.
        defaults()->setDouble(c.hourly, "hourlyBonusResetTime");
        defaults()->setDouble(c.daily, "dailyBonusResetTime");
        globals()->setIsNeedToShowBuyScreenForDailyBonus(c.cardBought);
        vqr::FreeCoinPopUpScreen* popUp = openFreeCoins();
        drawFrame();
        const struct {
            const char* what;
            Look look;
            vqr::VQRInteractionObject* button;
            vqr::VQRBasicObject* badge;
            dunmere::DNMTTFLabel* count;
            Spot top, bottom, timer, badgeSpot;
            Colour litColour, greyColour, maskedColour, timerColour;
        } buttons[] = {
            {"Collect", c.collect, popUp->getCollectButton(), popUp->getCollectBadge(), popUp->getCollectCountLabel(),
             kCollectTop, kCollectBottom, kCollectTimer, kCollectBadge, kCollectLit, kCollectGrey, kCollectMasked,
             kCollectTimerColour},
            {"Play", c.play, popUp->getPlayButton(), popUp->getPlayBadge(), popUp->getPlayCountLabel(), kPlayTop,
             kPlayBottom, kPlayTimer, kPlayBadge, kPlayLit, kPlayGrey, kPlayMasked, kPlayTimerColour},
        };
        for (const auto& b : buttons) {
            SCOPED_TRACE(b.what);
            // Only the lit look means due, and the enabled state, badge, count and timer all
            // follow from this one value.
            const bool due = b.look == lit;
            EXPECT_EQ(b.button->getIsEnabled(), due);
            EXPECT_EQ(b.badge->IsVisible(), due);
            EXPECT_EQ(b.count->getText() == "1", due);
            // The mask grows from the bottom as the period runs out.
            const Colour top = due ? b.litColour : b.look == masked ? b.maskedColour : b.greyColour;
            // halfMasked is named in neither choice and falls through to the last branch of each:
            // grey for the upper probe, masked for the lower.
            const Colour bottom = due ? b.litColour : b.look == grey ? b.greyColour : b.maskedColour;
            expectColour(b.top, top, "the button's upper half");
            expectColour(b.bottom, bottom, "the button's lower half");
            // A due bonus has no countdown, so the bare panel must show where the timer would be.
            expectColour(b.timer, due ? kPanelColour : b.timerColour, "the countdown timer");
            expectColour(b.badgeSpot, due ? kBadge : kPanelColour, "the badge");
            // The badge's own probe must hit plain red, so the digit is looked for in a 10 by 10
            // point box below and to the left of it; for Collect that is x 381 to 391 and y 202 to
            // 212.
            EXPECT_EQ(inked(b.badgeSpot.x - 13, b.badgeSpot.y - 13, b.badgeSpot.x - 3, b.badgeSpot.y - 3), due)
                << "the badge's count";
        }
        expectColour(kPanel, kPanelColour, "the panel");
        expectColour(kOutside, {0, 0, 0}, "outside, dimmed");
    }
}

// "refreshNotificationCount" once when the hourly bonus is found due, not every frame.
TEST_F(FreeCoins, ADueBonusIsAnnouncedOnce) {
    const struct {
        const char* name;
        double hourly;
        int announced;
    } cases[] = {{"due", 0, 1}, {"not due", now() + 600, 0}};
    for (const auto& c : cases) {
        manager()->RemoveAllScreens();
        defaults()->setDouble(c.hourly, "hourlyBonusResetTime");
        // The counter exists before the pop-up opens, so an announcement made while opening is
        // counted too, and each case starts with a new one.
        NotificationCounter refreshes("refreshNotificationCount");
        openFreeCoins();
        // Ten frames give a repeated announcement the chance to show up as a count above 1.
        for (int i = 0; i < 10; ++i) drawFrame();
        EXPECT_EQ(refreshes.count, c.announced) << c.name;
    }
}

// Collect pays the hourly coins once, even for two touch ends in one frame
// and a second call, and hands over to the coins-received pop-up.
TEST_F(FreeCoins, CollectPaysOnceAndOpensTheCoinsReceivedPopUp) {
    defaults()->setDouble(0, "hourlyBonusResetTime");
    defaults()->synchronize();
    // The audio engine is shared, so earlier calls are dropped and the win sound counted below
    // belongs to this collect.
    platform::AudioEngine::shared().clearCalls();
    vqr::FreeCoinPopUpScreen* popUp = openFreeCoins();
    // Collecting closes the pop-up, yet it is called once more afterwards. The extra reference
    // keeps it alive until the matching release.
    popUp->retain();
    const double t = now();
    ::testing::internal::CaptureStderr();
    vqr::VQRInteractionObject* collect = popUp->getCollectButton();
    const float x = collect->GetX() + collect->GetOffsetX() + collect->GetDrawRectWidth() / 2;
    const float y = collect->GetY() + collect->GetOffsetY() + collect->GetDrawRectHeight() / 2;
    // One press, two releases and a direct call follow with no frame between them, so three
    // attempts to collect meet the same open pop-up and only one may pay.
    down(x, y);
    up(x, y);
    up(x, y);
    popUp->OnTouchCollectButton();
    const std::string log = ::testing::internal::GetCapturedStderr();
    popUp->release();

    EXPECT_EQ(user()->getTotalCoins(), 1000 + kHourlyCoins);
    const Json::Value saved = savedDefaults();
    EXPECT_EQ(savedNumber(saved, "totalCoins"), 1000 + kHourlyCoins);
    // t is taken before the touch and cut to whole seconds, so a saved time without its fraction
    // still passes: with t at 1000.7, a saved 4600 is accepted, where t + 3600 would refuse it.
    EXPECT_GE(savedNumber(saved, "hourlyBonusResetTime"), std::trunc(t) + 3600);
    EXPECT_EQ(globals()->getBonusNotificationCount(), 1);
    // The log may carry only the last four characters of the player id, while the server request
    // checked at the end must carry it whole.
    EXPECT_NE(log.find("[DNM] OnTouchCollectButton : Reset ...7731"), std::string::npos) << log;
    EXPECT_EQ(log.find("player-7731"), std::string::npos) << "the whole id in the log: " << log;
    std::vector<std::vector<std::string>> events;
    for (const JavaCall& c : javaCalls("GoogleAnalyticsManager.LogGAEvent")) events.push_back(c.args);
    // The whole list is compared, so a second payment would fail here as an extra event.
    EXPECT_EQ(events, (std::vector<std::vector<std::string>>{{"economy", "source", "Hourly_bonus", "2500.0"}}));
    int wins = 0;
    // Effects are matched by file name, so any other sound played by the touch does not disturb
    // the count.
    for (const platform::AudioCall& c : platform::AudioEngine::shared().calls("playEffect"))
        wins += c.path.find("Hand_Win_4.mp3") != std::string::npos;
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(remindersScheduled(), 1);

    drawFrame();
    drawFrame();
    EXPECT_NE(dynamic_cast<vqr::BuyBonusSuccessPopUpScreen*>(manager()->getTopScreen()), nullptr);
    EXPECT_EQ(screensOf<vqr::FreeCoinPopUpScreen>(), 0);
    // The request may arrive after the frames are drawn, so it is waited for. The assertion also
    // guards requests()[0] below, which needs at least one entry.
    ASSERT_TRUE(server_.waitForRequests(1));
    EXPECT_EQ(server_.rpcCount("User.resetHourlyBonus"), 1u);
    EXPECT_NE(server_.requests()[0].body.find("\"player-7731\""), std::string::npos) << server_.requests()[0].body;
}

// A bonus still 600 seconds away must resist both routes, the touch and the direct call: no coins,
// no server request, and the pop-up stays open.
TEST_F(FreeCoins, TheGreyedCollectDoesNothing) {
    defaults()->setDouble(now() + 600, "hourlyBonusResetTime");
    vqr::FreeCoinPopUpScreen* popUp = openFreeCoins();
    tap(popUp->getCollectButton());
    popUp->OnTouchCollectButton();  // not due: not even a direct call pays
    drawFrame();
    drawFrame();
    EXPECT_EQ(user()->getTotalCoins(), 1000);
    EXPECT_EQ(screensOf<vqr::FreeCoinPopUpScreen>(), 1);
    EXPECT_EQ(server_.requests().size(), 0u);
}

// The greyed Play buys one card through the store; only a completed
// purchase opens it, and never a second card over an open one.
TEST_F(FreeCoins, TheGreyedPlayBuysACard) {
    struct Case {
        const char* name;
        const char* outcome;
        bool cardOpen;
        int cards;
        bool popUpStays;
    };
    // In the last case no scratch screen is really on the stack, so 0 cards means that none was
    // added. The purchase still completes, so the pop-up closes all the same.
    const Case cases[] = {
        {"bought", "success", false, 1, false},
        {"failed", "fail:declined", false, 0, true},
        {"cancelled", "cancel", false, 0, true},
        {"bought while a card is open", "success", true, 0, false},
    };
    setJavaAnswer("MiscManager.IsConnectedToNetwork", "true");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager()->RemoveAllScreens();
        std::filesystem::remove(std::filesystem::path(documentsDir()) / "DNMInAppBilling.properties");
        globals()->setScatchScreenActive(c.cardOpen);
        globals()->setIsNeedToShowBuyScreenForDailyBonus(false);  // the last case's card
        // An hour left on the daily bonus keeps Play greyed, which is what turns the touch into a
        // purchase.
        defaults()->setDouble(now() + 3600, "dailyBonusResetTime");
        defaults()->setBool(false, "ScratchScreenPurchasedActive");
        // Recorded calls are cleared for each case, so exactly one purchase is expected below
        // rather than a running total.
        clearJavaCalls();
        setJavaAnswer("DNMInAppBilling.MakePurchase", c.outcome);
        vqr::FreeCoinPopUpScreen* popUp = openFreeCoins();
        tap(popUp->getPlayButton());
        storeFrames();
        const std::vector<JavaCall> bought = javaCalls("DNMInAppBilling.MakePurchase");
        ASSERT_EQ(bought.size(), 1u);
        EXPECT_EQ(bought[0].args, std::vector<std::string>{"com.ostrelune.scratcherspack_1"});
        EXPECT_EQ(screensOf<vqr::ScratchScreen>(), c.cards);
        EXPECT_EQ(screensOf<vqr::FreeCoinPopUpScreen>(), c.popUpStays ? 1 : 0);
        EXPECT_EQ(user()->getTotalCoins(), 1000);
        // The purchase flag follows the store's outcome, not the screen: it is set even when an
        // open card keeps the new one from showing. Making one side a std::string compares the
        // text instead of two pointers.
        EXPECT_EQ(defaults()->getBool("ScratchScreenPurchasedActive"), c.outcome == std::string("success"));
    }
    // The last case leaves the flag set in the shared globals, so it is put back before other
    // tests run.
    globals()->setScatchScreenActive(false);
    clearJavaAnswers();
}

// Off the stack the pop-up hears no more of a card bought meanwhile, even
// while something (its server call) keeps it alive.
TEST_F(FreeCoins, AClosedPopUpOpensNoBoughtCard) {
    vqr::FreeCoinPopUpScreen* popUp = openFreeCoins();
    // Without this reference, removing the screens could destroy the pop-up, and the test would no
    // longer show that a living but closed one stays silent.
    popUp->retain();
    manager()->RemoveAllScreens();
    // The notification is posted by hand, standing for a purchase that completes after the pop-up
    // has closed.
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("OneTimeScratherLoad");
    drawFrame();
    drawFrame();
    EXPECT_EQ(screensOf<vqr::ScratchScreen>(), 0);
    popUp->release();
}

// With the daily bonus due, the same button opens the card straight away, and the recorded calls
// must show that the store was never asked.
TEST_F(FreeCoins, ADuePlayOpensTheCardWithoutBuying) {
    defaults()->setDouble(0, "dailyBonusResetTime");
    vqr::FreeCoinPopUpScreen* popUp = openFreeCoins();
    tap(popUp->getPlayButton());
    drawFrame();
    drawFrame();
    EXPECT_EQ(screensOf<vqr::ScratchScreen>(), 1);
    EXPECT_EQ(screensOf<vqr::FreeCoinPopUpScreen>(), 0);
    EXPECT_TRUE(javaCalls("DNMInAppBilling.MakePurchase").empty());
}

TEST_F(FreeCoins, OutsideThePanelAndTheBackKeyClose) {
    // The back key case leaves its touch empty because that branch does not read it.
    const struct {
        const char* name;
        bool back;
        Spot touch;
        bool closes;
    } cases[] = {
        {"a touch outside the panel", false, {20, 20}, true},
        {"the back key", true, {}, true},
        {"a touch on the panel", false, kPanel, false},
    };
    for (const auto& c : cases) {
        manager()->RemoveAllScreens();
        // Collect is kept greyed so that no touch here can pay, which lets the coin total be
        // checked as unchanged in every case.
        defaults()->setDouble(now() + 600, "hourlyBonusResetTime");
        vqr::FreeCoinPopUpScreen* popUp = openFreeCoins();
        if (c.back) {
            EXPECT_TRUE(popUp->HandleBackButton()) << c.name;
        } else {
            tap(c.touch.x, c.touch.y);
        }
        drawFrame();
        drawFrame();
        EXPECT_EQ(screensOf<vqr::FreeCoinPopUpScreen>(), c.closes ? 0 : 1) << c.name;
        EXPECT_EQ(user()->getTotalCoins(), 1000) << c.name;
    }
}

// The collect tutorial shows once per pop-up while the game's tutorial runs;
// a touch on Collect collects and ends it.
TEST_F(FreeCoins, TheCollectTutorialShowsOnceWhileTheTutorialRuns) {
    const struct {
        const char* name;
        bool started, completed;
        int tutorials;
    } cases[] = {
        {"started, not completed", true, false, 1},
        {"not started", false, false, 0},
        {"completed", true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager()->RemoveAllScreens();
        // The first case collects, so the coins are put back to 1000 each time. The hourly bonus
        // is likewise made due again, leaving the two tutorial flags as the only difference
        // between cases.
        user()->setCoins(1000);
        defaults()->setDouble(0, "hourlyBonusResetTime");
        defaults()->setBool(c.started, "isTutorialStarted");
        defaults()->setBool(c.completed, "isTutorialCompleted");
        vqr::FreeCoinPopUpScreen* popUp = openFreeCoins();
        // Several frames are drawn before counting, so a tutorial opened again on each frame would
        // show as more than one.
        for (int i = 0; i < 5; ++i) drawFrame();
        EXPECT_EQ(screensOf<vqr::TutorialScreen>(), c.tutorials);
        if (c.tutorials == 0) continue;
        // The tutorial is on the stack at this point, so the touch has to reach Collect's action
        // through it: it pays the coins, marks the tutorial completed and removes its screen.
        tap(popUp->getCollectButton());
        for (int i = 0; i < 4; ++i) drawFrame();
        EXPECT_TRUE(defaults()->getBool("isTutorialCompleted"));
        EXPECT_EQ(user()->getTotalCoins(), 1000 + kHourlyCoins);
        EXPECT_EQ(screensOf<vqr::TutorialScreen>(), 0);
    }
}

}  // namespace
}  // namespace vqtest
