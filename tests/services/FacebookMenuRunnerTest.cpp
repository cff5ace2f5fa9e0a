// The main menu's Facebook log-in in the host runner, after a real start-up,
// with the Java side scripted to succeed, to fail and to be cancelled: the
// notifications the probe hears, the Java calls, and what the menu shows
// (a success runs the start-up again with the player's Facebook steps, and
// the menu offers the friends' invitation instead of the log-in); then an
// invitation and its count.
#include "DesignPixels.h"
#include "ProbedRun.h"
#include "platform/Image.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

using vqtest::at;
using vqtest::is;
using vqtest::tapAt;

// Design places: the first-time question's No; the menu's Facebook log-in
// and Friends buttons share one place, in their own colours; Jacks or Better.
const float kNoX = 300, kNoY = 95, kFacebookX = 195, kFacebookY = 26;
// The log-in (or Friends) button's own colour, below its caption.
const float kButtonFillX = 163, kButtonFillY = 9;
const vqtest::Rgb kLogIn{0x30, 0x50, 0xa0}, kFriends{0x30, 0xa0, 0xa0}, kJacks{0x20, 0x60, 0xc0};
const long kAnswer = 1600, kLogInTap = 1640, kInviteTap = 3000;

struct LogInCase {
    const char* name;
    const char* outcome;   // the Java side's "OpenSession" answer
    bool ownThread;        // its natives called from a thread of its own
    bool sessionOpened;    // "FBSessionOpened" heard, the details asked for
    const char* failure;   // the text of "FBSessionLoginFail", or null when it is not heard
};

class FacebookLogIn : public ::testing::TestWithParam<LogInCase> {};

} // namespace

TEST_P(FacebookLogIn, FromTheMenu) {
    const LogInCase& c = GetParam();
    vqtest::ProbedRun run;
    run.setEnv("VQ_PROBE_JAVA", std::string("DNMFacebookManager.OpenSession=") + c.outcome +
                                    ";DNMFacebookManager.OwnThread=" + (c.ownThread ? "true" : "false") +
                                    ";DNMFacebookManager.GetUserID=100020003000;DNMFacebookManager.InvitedCount=3");
    // An opened session logs the player in, as the Java side then reports.
    run.setEnv("VQ_PROBE_JAVA_AFTER", "FBSessionOpened:DNMFacebookManager.IsLoggedIn=true");
    run.setEnv("VQ_PROBE_NOTIFICATIONS",
               "FBSessionOpened,FBSessionLoginFail,FBUserDataRecievedNotification,FacebookInviteFriendsSuccess");
    // The friends' button, where the log-in was, once the menu is back.
    const std::string script = tapAt(kAnswer, kNoX, kNoY) + tapAt(kLogInTap, kFacebookX, kFacebookY) +
                               tapAt(kInviteTap, kFacebookX, kFacebookY);
    const long before = kLogInTap - 10, after = kLogInTap + 60, last = kInviteTap - 20;
    ASSERT_TRUE(run.run(VQ_RUNNER, VQ_PLUGIN, kInviteTap + 60, script, {before, after, last}));
    const vqtest::ProbedRun::Top* menu = run.topFrom("vqr::MenuScreen");
    ASSERT_TRUE(menu && menu->frame < kLogInTap) << "the menu came late\n" << run.out();

    // Each log-in asks for "email" and opens a session with the log-in
    // dialog; without a session the second tap finds the log-in again and
    // tries once more.
    const std::size_t attempts = c.sessionOpened ? 1 : 2;
    EXPECT_EQ(run.callsOf("DNMFacebookManager.SetPermissions"),
              std::vector<std::string>(attempts, "DNMFacebookManager.SetPermissions\t1\temail"));
    EXPECT_EQ(run.callsOf("DNMFacebookManager.OpenSessionWithAllowLoginUI"),
              std::vector<std::string>(attempts, "DNMFacebookManager.OpenSessionWithAllowLoginUI\ttrue"));
    EXPECT_EQ(run.probeLines("notification FBSessionOpened").size(), c.sessionOpened ? 1u : 0u) << run.out();
    const std::vector<std::string> failed = run.probeLines("notification FBSessionLoginFail");
    EXPECT_EQ(failed.size(), c.failure ? attempts : 0u) << run.out();
    for (const std::string& f : failed)
        EXPECT_NE(f.find(std::string("FBSessionLoginFail \"") + (c.failure ? c.failure : "") + "\""), std::string::npos) << f;
    EXPECT_EQ(run.callsOf("DNMFacebookManager.PopulateUserDetails").size(), c.sessionOpened ? 1u : 0u);
    EXPECT_EQ(run.probeLines("notification FBUserDataRecievedNotification").size(), c.sessionOpened ? 1u : 0u);

    // Before the tap the menu offers the log-in; after it only a success
    // leaves the menu, for the start-up with the Facebook steps.
    EXPECT_TRUE(is(at(run.shot(before), kButtonFillX, kButtonFillY), kLogIn.r, kLogIn.g, kLogIn.b)) << "log-in offered";
    const vqtest::ProbedRun::Top* again = run.topFrom("vqr::PreLoadingScreen", kLogInTap);
    Json::Value defaults;
    ASSERT_TRUE(Json::Reader().parse(run.defaultsText(), defaults));
    const platform::Image later = run.shot(last);
    if (!c.sessionOpened) {
        EXPECT_FALSE(again) << "the menu stays\n" << run.out();
        const platform::Image stays = run.shot(after);
        EXPECT_TRUE(is(at(stays, kButtonFillX, kButtonFillY), kLogIn.r, kLogIn.g, kLogIn.b)) << "log-in still offered";
        EXPECT_TRUE(is(at(stays, 160, 134), kJacks.r, kJacks.g, kJacks.b)) << "the menu, undimmed";  // below the caption
        EXPECT_FALSE(defaults["SyncWithFB"].asBool());
        EXPECT_TRUE(is(at(later, kButtonFillX, kButtonFillY), kLogIn.r, kLogIn.g, kLogIn.b)) << "log-in still offered";
        EXPECT_TRUE(run.callsOf("DNMFacebookManager.SendRequest").empty()) << "no invitation without a session";
        EXPECT_TRUE(run.probeLines("notification FacebookInviteFriendsSuccess").empty());
        return;
    }
    ASSERT_TRUE(again) << "the start-up runs again\n" << run.out();
    const vqtest::ProbedRun::Top* back = run.topFrom("vqr::MenuScreen", again->frame);
    ASSERT_TRUE(back && back->frame < last) << "and ends on the menu\n" << run.out();
    EXPECT_NE(run.out().find("step 8 "), std::string::npos) << "eight steps with Facebook\n" << run.out();
    EXPECT_NE(run.out().find("Firing from DataConnection : User.syncWithFB"), std::string::npos) << run.out();
    EXPECT_TRUE(defaults["SyncWithFB"].asBool());
    EXPECT_FALSE(defaults["IsAppDeletedFromFB"].asBool());
    EXPECT_TRUE(is(at(later, kButtonFillX, kButtonFillY), kFriends.r, kFriends.g, kFriends.b)) << "friends offered";
    EXPECT_TRUE(is(at(later, 160, 134), kJacks.r, kJacks.g, kJacks.b)) << "on the menu";

    // The invitation: the request's text, then the Java side's count.
    EXPECT_EQ(run.callsOf("DNMFacebookManager.SendRequest"),
              std::vector<std::string>{
                  "DNMFacebookManager.SendRequest\tCome play Thalquist and get 10,000 free coins!"});
    const std::vector<std::string> invited = run.probeLines("notification FacebookInviteFriendsSuccess");
    ASSERT_EQ(invited.size(), 1u) << run.out();
    EXPECT_NE(invited[0].find("FacebookInviteFriendsSuccess 3"), std::string::npos) << invited[0];
}

INSTANTIATE_TEST_SUITE_P(Menu, FacebookLogIn,
                         ::testing::Values(LogInCase{"success", "success", false, true, nullptr},
                                           LogInCase{"success_from_its_thread", "success", true, true, nullptr},
                                           LogInCase{"failure", "fail", true, false, "false"},
                                           LogInCase{"cancel", "cancel", false, false, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });
