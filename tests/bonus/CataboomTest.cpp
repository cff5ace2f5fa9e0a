// The sweepstakes bridge and entry pop-up with the host's Java stand-in:
// the address check, the log-in in the second frame after Enter, the
// stand-in's answers from its own thread (status, the registration on disk
// at once, the verdict), Close's bookkeeping, and the address kept out of
// every log, output and file but its one key.
#include "bonus/CataboomEntryPopupScreen.h"
#include "bonus/CataboomSDKAdapter.h"
#include "bonus/ScratchScreen.h"
#include "screens/VQRInteractionObject.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextFieldTTF.h"
#include "platform/IMEDispatcher.h"
#include "platform/Settings.h"

#include "AddressTrace.h"
#include "BonusTestSupport.h"

#include <chrono>
#include <ctime>
#include <thread>

using vqr::CataboomEntryPopupScreen;
using namespace vqtest;

namespace {

// The helpers read the recorded Java calls, so their counts run from the last clearJavaCalls,
// which the stage's SetUp makes before each test.
struct Sweepstakes : BonusStage {
    void SetUp() override {
        BonusStage::SetUp();
        // The status lives in the globals singleton, which outlasts a test, and the stage's SetUp
        // does not clear it. Text left by an earlier test could otherwise pass for this pop-up's
        // own.
        globals()->setCataboomServerStatus("");
    }
    CataboomEntryPopupScreen* open() {
        screens()->AddScreen(new CataboomEntryPopupScreen());
        return dynamic_cast<CataboomEntryPopupScreen*>(screens()->getTopScreen());
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static int logins() { return int(javaCalls("CataboomManager.LoginToCataboom").size()); }
    // Waits until the stand-in's threads have given `count` answers in all.
    static bool waitForAnswer(std::size_t count = 1) {
        // Polls 500 times at 5 ms, so about two and a half seconds pass before it gives up with
        // false. The count is cumulative: after a second log-in the caller must ask for 2, because
        // 1 is already met by the first answer.
        for (int i = 0; i < 500; ++i) {
            if (javaCalls("CataboomManager.answered").size() >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    static void enter(CataboomEntryPopupScreen* s, const char* address) {
        // Fills the field and calls the handler directly, past the keyboard and the touch path. No
        // frame runs here, so the caller decides how many frames follow Enter.
        s->getEmailField()->setString(address);
        s->OnTouchEnterButton(nullptr);
    }
};

TEST(SweepstakesAddress, TheCheckTakesWhatTheFormAllows) {
    struct Case {
        std::string text;
        bool valid;
    };
    // The last two addresses differ by one letter, 2 + 249 + 4 = 255 bytes against 2 + 248 + 4 =
    // 254, so only the length limit can tell them apart.
    const std::vector<Case> cases = {
        {"player@example.com", true},
        {"9player@example.com", false},      // starts with a digit
        {"player@examplecom", false},        // no full stop
        {"pla.yer@examplecom", false},       // the only full stop before the at sign
        {"player@example.com.", false},      // ends in a full stop
        {"player@.com", true},               // a full stop right after the at sign
        {"a@b@c.d", true},                   // a second at sign
        {"player@exa\nmple.com", false},     // a control character
        {"player\t@example.com", false},
        {"player@example.com\x7f", false},
        {"", false},
        {"a@" + std::string(249, 'b') + ".com", false},  // 255 bytes
        {"a@" + std::string(248, 'b') + ".com", true},   // 254 bytes
    };
    for (const Case& c : cases) EXPECT_EQ(CataboomEntryPopupScreen::ValidateEmailID(c.text.c_str()), c.valid) << c.text;
    EXPECT_FALSE(CataboomEntryPopupScreen::ValidateEmailID(nullptr));
    EXPECT_TRUE(CataboomEntryPopupScreen::isCharacter('z'));
    EXPECT_FALSE(CataboomEntryPopupScreen::isCharacter('@'));
    EXPECT_TRUE(CataboomEntryPopupScreen::isNumber('0'));
    EXPECT_FALSE(CataboomEntryPopupScreen::isNumber('a'));
}

TEST(SweepstakesAddress, TheRulesPageIsASettingOnTheWebRoot) {
    platform::Settings::set("serverRootUrl", "http://127.0.0.1:8580/");
    // No rules path is set at this point, so the default page name is appended to the root.
    EXPECT_EQ(dunmere::CataboomSDKAdapter::RulesPageUrl(), "http://127.0.0.1:8580/instantwingamerules.html");
    platform::Settings::set("sweepstakesRulesPath", "/rules/other.html");
    // The root ends in a slash and this path begins with one; the joined address keeps just one of
    // them.
    EXPECT_EQ(dunmere::CataboomSDKAdapter::RulesPageUrl(), "http://127.0.0.1:8580/rules/other.html");
    // Settings are reached through static calls and outlive the test, so the override has to go
    // before other tests ask for the page.
    platform::Settings::unset("sweepstakesRulesPath");
    platform::Settings::reload();
}

TEST_F(Sweepstakes, TheFirstFrameAsksForEnterAndARejectedAddressSaysSo) {
    CataboomEntryPopupScreen* s = open();
    frame();
    // The text takes two frames to show: the first puts it in the globals, and the label has it
    // after the second.
    EXPECT_EQ(globals()->getCataboomServerStatus(), "Please Tap Enter To Continue....");
    frame();
    EXPECT_EQ(s->getStatusLabel()->getText(), "Please Tap Enter To Continue....");
    // The field's own prompt, an empty field and a leading digit: each must be refused and the
    // keyboard given back to the field.
    for (const char* bad : {"Enter Email", "", "9@x.y"}) {
        enter(s, bad);
        frame();
        EXPECT_EQ(s->getStatusLabel()->getText(), "Invalid Email..Please Re-Enter") << bad;
        EXPECT_EQ(platform::IMEDispatcher::shared().attached(), s->getEmailField()) << "the keyboard opens again";
    }
    // An accepted address logs in at the second frame after Enter, so four more frames are enough
    // to show that no refusal left a log-in pending.
    frames(4);
    EXPECT_EQ(logins(), 0);
    EXPECT_FALSE(s->HandleBackButton());
}

TEST_F(Sweepstakes, ALogInInTheSecondFrameOnceAndTheStatusTheJavaSideSends) {
    setJavaAnswer("CataboomManager.Status", "Contacting the prize server");
    setJavaAnswer("CataboomManager.Authenticate", "false");
    CataboomEntryPopupScreen* s = open();
    enter(s, "player@example.com");
    EXPECT_EQ(globals()->getCataboomServerStatus(), "Logging in to Server...Please Wait...");
    frame();
    EXPECT_EQ(logins(), 0);
    frame();
    EXPECT_EQ(logins(), 1);
    // The answer has to be in before the next frame, since a frame delivers the queued
    // notifications first and then updates the screens.
    ASSERT_TRUE(waitForAnswer());
    frame();
    EXPECT_EQ(s->getStatusLabel()->getText(), "Contacting the prize server") << "shown at the next frame";
    // More frames without another Enter must not repeat the log-in.
    frames(5);
    EXPECT_EQ(logins(), 1);
    // Enter again: one more log-in, again two frames later.
    s->OnTouchEnterButton(nullptr);
    frame();
    EXPECT_EQ(logins(), 1);
    frame();
    EXPECT_EQ(logins(), 2);
    EXPECT_EQ(javaCalls("MiscManager.ShowActivityInticator").size(), 2u);
    // A late answer would reach the next test as its own.
    EXPECT_TRUE(waitForAnswer(2));
}

TEST_F(Sweepstakes, TheVerdictOpensTheSweepstakesCardAndMovesNoCoins) {
    for (const char* verdict : {"win", "lose"}) {
        SCOPED_TRACE(verdict);
        const bool won = std::string(verdict) == "win";
        defaults()->resetDefaults();
        // Also sets the count of answers back to zero, so the wait below cannot be satisfied by
        // the previous verdict's answer.
        clearJavaCalls();
        player()->setCoins(7000);
        setJavaAnswer("CataboomManager.Verdict", verdict);
        CataboomEntryPopupScreen* s = open();
        enter(s, "player@example.com");
        frames(2);
        ASSERT_TRUE(waitForAnswer());
        // The registration is on disk before any frame runs.
        dunmere::DNMUserDefaults fresh(documentsDir());
        // A fresh store reads the file and not the shared store's memory, so this proves the write
        // itself.
        EXPECT_EQ(fresh.getString("PrizeSDKUserEmailID"), "player@example.com");
        frame();
        // screensOf also lists exiting screens, so an empty result means the pop-up has really
        // left the stack.
        EXPECT_TRUE(screensOf<CataboomEntryPopupScreen>().empty()) << "the pop-up has exited";
        EXPECT_EQ(screensOf<vqr::ScratchScreen>().size(), 1u);
        EXPECT_EQ(globals()->getCataboomPrizeWin(), won);
        EXPECT_TRUE(globals()->getCataboomScratcherScreen());
        EXPECT_TRUE(dunmere::DNMUserDefaults(documentsDir()).getBool("registeredForPrizeSDK"));
        EXPECT_EQ(coinsOnDisk(), 7000);
        const auto events = gaEvents();
        // Stops the test here if there are fewer events, as size() - 3 is unsigned and would wrap
        // to a huge index. Counting from the back lets other events come before these three.
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events[events.size() - 3][1], "Enter_email_success");
        EXPECT_EQ(events[events.size() - 2][1], "cataboom_scratchers_played");
        EXPECT_EQ(events.back()[1], won ? "5000dollars_won" : "nothing_won");
        screens()->RemoveAllScreens();
        // Lets a frame deliver what is still queued before the next verdict opens its own pop-up.
        frame();
    }
}

TEST_F(Sweepstakes, SilenceWaitsUntilCloseAndCloseStopsListening) {
    CataboomEntryPopupScreen* s = open();
    enter(s, "player@example.com");
    frames(2);
    ASSERT_TRUE(waitForAnswer());
    frames(20);
    EXPECT_FALSE(s->isScreenExiting());
    s->OnTouchCloseButton(nullptr);
    EXPECT_TRUE(s->isScreenExiting());
    // Posted by hand after Close: a pop-up still listening would open the card within the next
    // frames.
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("CATABOOM_INSTANT_WIN");
    frames(2);
    EXPECT_TRUE(screensOf<vqr::ScratchScreen>().empty()) << "a verdict after Close opens nothing";
    EXPECT_EQ(javaCalls("MiscManager.HideActivityInticator").empty(), false);
}

TEST_F(Sweepstakes, CloseFreesTheDailyCardByItsRules) {
    const double now = double(std::time(nullptr));
    struct Case {
        const char* name;
        bool firstLaunchDone;
        double resetAgo;
        bool bought;
        bool freed;
    };
    // resetAgo puts the stored time that many seconds in the past. 90000 is 25 hours and frees the
    // card; 3600 is one hour and does not, unless this is the first offer or the card was bought.
    const std::vector<Case> cases = {
        {"first offer ever", false, 3600, false, true},
        {"due a day ago", true, 90000, false, true},
        {"due in 23 hours", true, 3600, false, false},
        {"a bought card waits", true, 3600, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults()->resetDefaults();
        defaults()->setBool(c.firstLaunchDone, "firstLaunchForPrizeSDK");
        // Starts as played, so that freeing the card shows as a change to false.
        defaults()->setBool(true, "freeDailyScratcherPlayed");
        defaults()->setDouble(now - c.resetAgo, "dailyBonusResetTime");
        globals()->setIsNeedToShowBuyScreenForDailyBonus(c.bought);
        open()->OnTouchCloseButton(nullptr);
        dunmere::DNMUserDefaults fresh(documentsDir());
        EXPECT_TRUE(fresh.getBool("firstLaunchForPrizeSDK"));
        EXPECT_EQ(fresh.getBool("freeDailyScratcherPlayed"), !c.freed);
        // A freed card's time moves to now, and any other keeps its stored value. The 5 seconds
        // allow for now being read once, before all the cases.
        EXPECT_NEAR(fresh.getDouble("dailyBonusResetTime"), c.freed ? now : now - c.resetAgo, 5);
        EXPECT_NEAR(fresh.getDouble("cataboomGetUserShownTime"), now, 5);
        EXPECT_EQ(gaEvents().back(), (std::vector<std::string>{"Cataboom_scratchers", "Enter_email_skip", "Enter_email_skip", "1.0"}));
        screens()->RemoveAllScreens();
    }
    // The last case leaves this flag set in the globals, and the stage's SetUp does not reset it
    // for later tests.
    globals()->setIsNeedToShowBuyScreenForDailyBonus(false);
}

TEST_F(Sweepstakes, TheAddressIsOnlyUnderItsKey) {
    const std::string marker = "marker.7f3a@example.com";
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    CataboomEntryPopupScreen* s = open();
    const auto field = s->getEmailField();
    // A touch on the field, typing, Enter, the log-in and the registration.
    int x = 0, y = 0;
    // Scans the design area in steps of 2 for a point inside the field. The break leaves only the
    // inner loop; a nonzero x then ends the outer one.
    for (int yy = 0; yy < 320 && !x; yy += 2)
        for (int xx = 0; xx < 480; xx += 2)
            if (field->ContainsPoint(int(s->ScreenToWorldX(float(xx))), int(s->ScreenToWorldY(float(yy))))) {
                x = xx;
                y = yy;
                break;
            }
    s->HandleTouchEndAtX(x, y);
    field->insertText(marker.c_str(), int(marker.size()));
    // A second touch must not empty what was typed; the field is compared with the whole address
    // below.
    s->HandleTouchEndAtX(x, y);
    s->OnTouchEnterButton(nullptr);
    frames(2);
    ASSERT_TRUE(waitForAnswer());
    frames(2);
    // Capture ends before the checks, so their failure messages reach the real output.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(field->getString(), marker);
    EXPECT_EQ(logins(), 1);
    EXPECT_EQ(out.find(marker), std::string::npos) << out;
    EXPECT_EQ(err.find(marker), std::string::npos) << err;
    // The registration did write a log line, so the missing address is not just a matter of
    // nothing being logged.
    EXPECT_NE(err.find("[Cataboom] Registered UserName"), std::string::npos) << err;
    // The file writes are checked on disk below.
    for (const JavaCall& c : javaCalls()) {
        // These calls carry the defaults file's content, where the address is allowed under its
        // key.
        if (c.method == "DNMFileSaver.SaveFileContentToDocuments") continue;
        for (const std::string& a : c.args) EXPECT_EQ(a.find(marker), std::string::npos) << c.method;
    }
    expectAddressOnlyUnderItsKey(documentsDir(), marker);
}

} // namespace
