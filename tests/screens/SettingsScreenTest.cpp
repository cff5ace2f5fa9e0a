// The settings pop-up: its toggles on touch-down, stored at once and acting
// on the volumes and the reminders; its buttons on release.
#include "screens/PokerRulesScreen.h"
#include "screens/SettingsScreen.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"

#include "DNMEngine/display/DNMEngineLabel.h"
#include "DNMEngine/display/DNMTTFLabel.h"

#include "SettingsScreensFixture.h"

#include <cmath>

using vqr::SettingsScreen;

namespace {

// Whole seconds, so that the due times in the cases can be written as plain offsets.
constexpr double kNow = 1798000000;  // a fixed wall clock for the reminder cases
// The extra 0.75 s shows that the clock is cut to whole seconds before the subtraction. A bonus
// due at kNow + 3000 must give 3000, where the raw difference of 2999.25 would be cut to 2999.
double fixedClock() { return kNow + 0.75; }

class Settings : public vqtest::PopUpFixture {
protected:
    void SetUp() override {
        PopUpFixture::SetUp();
        SettingsScreen::setClock(fixedClock);
        platform::AudioEngine::shared().clearCalls();
    }
    void TearDown() override {
        // The clock is set through a static call and not on one screen, so it is put back here or
        // later tests would go on reading the fixed time.
        SettingsScreen::setClock(nullptr);
        PopUpFixture::TearDown();
    }
    // Whatever a test stores or sets as an id has to be in place before this call, as the toggles'
    // frames and the id label are checked as they stand after opening. The Java calls recorded
    // while opening are dropped, so later counts cover only what the test's own taps cause.
    SettingsScreen* open() {
        auto* s = new SettingsScreen();
        manager()->AddScreen(s);
        frame();
        vqtest::clearJavaCalls();
        return s;
    }
    // The text the id label draws.
    static std::string shown(SettingsScreen* s) { return s->getIdLabel()->getDNMEngineLabel()->getString(); }
};

} // namespace

// The sound toggle's frames run the other way from its neighbours': frame 1 is sound on, while
// frame 0 is on for notifications and sharing.
TEST_F(Settings, AFirstVisitShowsNotificationsSoundAndSharingOn) {
    SettingsScreen* s = open();
    EXPECT_EQ(s->getPushToggle()->GetFrame(), 0);
    EXPECT_EQ(s->getSoundToggle()->GetFrame(), 1);
    EXPECT_EQ(s->getSharingToggle()->GetFrame(), 0);
}

// Each case stores one key and expects the other two toggles at their defaults. The push and
// sharing keys hold "disabled", so true gives frame 1, but a true isMute gives frame 0. A stored
// false for isMute looks the same as nothing stored.
TEST_F(Settings, EachToggleOpensOnItsStoredFrame) {
    struct Case {
        const char* key;
        bool stored;
        int push, sound, sharing;
    } cases[] = {
        {"isPushNotificationDisabled", true, 1, 1, 0},
        {"isMute", true, 0, 0, 0},
        {"isAutoSharingDisabled", true, 0, 1, 1},
        {"isMute", false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // Without the reset, the key stored by one case would still be set in the next and move a
        // second toggle.
        dunmere::DNMUserDefaults::resetStandardUserDefaults();
        vqtest::defaults()->setBool(c.stored, c.key);
        SettingsScreen* s = open();
        EXPECT_EQ(s->getPushToggle()->GetFrame(), c.push) << c.key;
        EXPECT_EQ(s->getSoundToggle()->GetFrame(), c.sound) << c.key;
        EXPECT_EQ(s->getSharingToggle()->GetFrame(), c.sharing) << c.key;
        manager()->RemoveAllScreens();
    }
}

// Starting muted makes the first tap the one that turns sound on, so both directions are covered:
// music returns to 0.8 and effects to 1.0, then both drop to 0. The stored value is read after
// each tap, with no closing of the screen in between.
TEST_F(Settings, SoundTogglesTheVolumesAndIsStoredOnDisk) {
    vqtest::defaults()->setBool(true, "isMute");
    SettingsScreen* s = open();
    ASSERT_EQ(s->getSoundToggle()->GetFrame(), 0);
    const vqtest::Spot sound = inside(s->getSoundToggle());
    ASSERT_TRUE(sound.found());
    platform::AudioEngine& audio = platform::AudioEngine::shared();

    tap(sound);
    EXPECT_EQ(s->getSoundToggle()->GetFrame(), 1);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_EQ(storedDefaults()["isMute"], Json::Value(false));

    tap(sound);
    EXPECT_EQ(s->getSoundToggle()->GetFrame(), 0);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    EXPECT_EQ(storedDefaults()["isMute"], Json::Value(true));
    EXPECT_EQ(eventsSent(), (std::vector<std::string>{"sound", "sound"}));
}

TEST_F(Settings, SharingIsStoredOnDisk) {
    SettingsScreen* s = open();
    const vqtest::Spot sharing = inside(s->getSharingToggle());
    tap(sharing);
    EXPECT_EQ(s->getSharingToggle()->GetFrame(), 1);
    EXPECT_EQ(storedDefaults()["isAutoSharingDisabled"], Json::Value(true));
    tap(sharing);
    EXPECT_EQ(storedDefaults()["isAutoSharingDisabled"], Json::Value(false));
    // The event name is the same for both directions, so it does not tell whether sharing went on
    // or off.
    EXPECT_EQ(eventsSent(), (std::vector<std::string>{"auto_sharing", "auto_sharing"}));
}

// The reminder gets the whole seconds left until the bonus is due. With the due time cut to kNow +
// 1 and the clock to kNow, the fractional case gives 1. Zero seconds left still schedules a
// reminder, but a time already past or never stored schedules none.
TEST_F(Settings, NotificationsOffCancelAllAndOnRemindWhenTheHourlyBonusIsDue) {
    // "hourlyBonusResetTime" is when the bonus becomes ready.
    struct Case {
        const char* name;
        bool stored;
        double due;
        std::vector<std::string> scheduled;
    } cases[] = {
        {"due in 3000 s", true, kNow + 3000, {"3000"}},
        {"due now", true, kNow, {"0"}},
        {"due 600 s ago", true, kNow - 600, {}},
        {"due in 1 s, stored with a fraction", true, kNow + 1.9, {"1"}},
        {"never stored", false, 0, {}},
    };
    for (const Case& c : cases) {
        dunmere::DNMUserDefaults::resetStandardUserDefaults();
        if (c.stored) vqtest::defaults()->setDouble(c.due, "hourlyBonusResetTime");
        SettingsScreen* s = open();
        const vqtest::Spot push = inside(s->getPushToggle());
        // The defaults were just reset, so the toggle opens on and this first tap is the one that
        // turns it off.
        tap(push);  // off
        EXPECT_EQ(s->getPushToggle()->GetFrame(), 1) << c.name;
        EXPECT_EQ(vqtest::javaCalls("MiscManager.ClearAllNotification").size(), 1u) << c.name;
        EXPECT_EQ(storedDefaults()["isPushNotificationDisabled"], Json::Value(true)) << c.name;
        EXPECT_TRUE(vqtest::javaCalls("MiscManager.SetLocalNotificationForHourlyBonusWithTimeRemaining").empty());

        tap(push);  // on again
        EXPECT_EQ(s->getPushToggle()->GetFrame(), 0) << c.name;
        EXPECT_EQ(storedDefaults()["isPushNotificationDisabled"], Json::Value(false)) << c.name;
        std::vector<std::string> scheduled;
        for (const auto& call : vqtest::javaCalls("MiscManager.SetLocalNotificationForHourlyBonusWithTimeRemaining"))
            scheduled.push_back(call.args.at(0));
        EXPECT_EQ(scheduled, c.scheduled) << c.name;
        // Still the single call from turning off: turning notifications on again must not cancel
        // anything.
        EXPECT_EQ(vqtest::javaCalls("MiscManager.ClearAllNotification").size(), 1u) << c.name;
        EXPECT_TRUE(vqtest::javaCalls("MiscManager.SetLocalNotificationForDailyBonusWithTimeRemaining").empty());
        EXPECT_EQ(eventsSent(), (std::vector<std::string>{"push_notifications", "push_notifications"})) << c.name;
        manager()->RemoveAllScreens();
    }
}

// Toggles are tried in the order push, sound, sharing, and the first one hit takes the touch. Each
// case lays the sound toggle over one neighbour, so it loses to push but wins over sharing.
TEST_F(Settings, ATouchInsideTwoTogglesChangesOnlyTheFirst) {
    // The sound toggle moved up over the push toggle, or down over the sharing one (y up).
    struct Case {
        const char* name;
        float shift;
        bool pushFlips, soundFlips;
    } cases[] = {
        {"push before sound", 30, true, false},
        {"sound before sharing", -30, false, true},
    };
    for (const Case& c : cases) {
        SettingsScreen* s = open();
        s->getSoundToggle()->SetPosition(0, c.shift);
        vqr::VQRBasicObject* other = c.pushFlips ? s->getPushToggle() : s->getSharingToggle();
        const vqtest::Spot both = insideBoth(s->getSoundToggle(), other);
        ASSERT_TRUE(both.found()) << c.name;
        // Frames are compared with those before the tap, not with fixed numbers, because the
        // defaults are not reset between cases: the push toggle turned off in the first case opens
        // off in the second.
        const int push = s->getPushToggle()->GetFrame(), sound = s->getSoundToggle()->GetFrame(),
                  sharing = s->getSharingToggle()->GetFrame();
        tap(both);
        EXPECT_EQ(s->getPushToggle()->GetFrame() != push, c.pushFlips) << c.name;
        EXPECT_EQ(s->getSoundToggle()->GetFrame() != sound, c.soundFlips) << c.name;
        EXPECT_EQ(s->getSharingToggle()->GetFrame(), sharing) << c.name;
        // A single event shows that the covered toggle did not act at all, beyond its frame
        // staying put.
        EXPECT_EQ(eventsSent().size(), 1u) << c.name;
        manager()->RemoveAllScreens();
    }
}

// Toggles and buttons react to opposite halves of a tap, so down and up are sent separately here.
// The sound toggle goes from 1 to 0 on down, and a second flip on up would bring it back to 1.
TEST_F(Settings, TogglesChangeOnDownSilentlyAndButtonsActOnUpWithTheirSound) {
    SettingsScreen* s = open();
    const vqtest::Spot sound = inside(s->getSoundToggle());
    down(sound);
    EXPECT_EQ(s->getSoundToggle()->GetFrame(), 0) << "changed on down";
    up(sound);
    EXPECT_EQ(s->getSoundToggle()->GetFrame(), 0) << "and not again on up";
    EXPECT_EQ(soundsPlayed(".mp3"), 0);

    // The casts in these tests rely on the order of the interaction objects: 0 closes the screen,
    // 1 is support mail and 2 opens the rules. Reordering them in the screen means changing these
    // indices too.
    auto* rules = static_cast<vqr::VQRBasicObject*>(s->getInteractionObjects()->objectAtIndex(2));
    const vqtest::Spot howToPlay = inside(rules);
    ASSERT_TRUE(howToPlay.found());
    down(howToPlay);
    EXPECT_EQ(manager()->getScreenCount(), 1) << "nothing on down";
    up(howToPlay);
    // The game is muted by now, yet the button's sound is still counted: muting sets the volumes
    // to 0 and does not hold back the play call.
    EXPECT_EQ(soundsPlayed("button.mp3"), 1);
    ASSERT_EQ(manager()->getScreenCount(), 2);
    EXPECT_NE(dynamic_cast<vqr::PokerRulesScreen*>(manager()->getTopScreen()), nullptr);
    EXPECT_EQ(manager()->getScreenAt(0), s) << "the rules go over the settings";
    EXPECT_EQ(eventsSent(), (std::vector<std::string>{"sound", "how_to_play"}));
}

// The user id wins when it is not empty, then the game id, and with both empty the mail still
// opens with an empty id. Ids pass through as text: "0012" keeps its zeros and "bis_1e5" is not
// read as a number.
TEST_F(Settings, ContactSupportSendsTheUserIdOrElseTheGameId) {
    struct Case {
        const char* userId;
        const char* gameId;
        const char* sent;
    } cases[] = {
        {"1001", "g-7", "1001"}, {"", "g-7", "g-7"}, {"", "", ""}, {"0012", "", "0012"}, {"bis_1e5", "9", "bis_1e5"},
    };
    for (const Case& c : cases) {
        managed()->setUserID(c.userId);
        managed()->setUniqueGameID(c.gameId);
        SettingsScreen* s = open();
        EXPECT_EQ(shown(s), c.sent) << "the id label";
        managed()->setUserID("changed");  // the label was set once
        auto* email = static_cast<vqr::VQRBasicObject*>(s->getInteractionObjects()->objectAtIndex(1));
        // Put back before the tap, so the mail is checked against the case's own id whether the
        // screen reads it now or kept it from opening.
        managed()->setUserID(c.userId);
        tap(inside(email));
        const auto calls = vqtest::javaCalls("MiscManager.ShowEmailUI");
        ASSERT_EQ(calls.size(), 1u) << c.sent;
        EXPECT_EQ(calls[0].args, std::vector<std::string>{c.sent});
        EXPECT_EQ(eventsSent(), std::vector<std::string>{"email_support"});
        EXPECT_EQ(shown(s), c.sent);
        manager()->RemoveAllScreens();
    }
}

TEST_F(Settings, BackAndCloseEachCloseIt) {
    for (bool back : {true, false}) {
        SettingsScreen* s = open();
        if (back) {
            EXPECT_TRUE(s->HandleBackButton()) << "handled";
        } else {
            auto* close = static_cast<vqr::VQRBasicObject*>(s->getInteractionObjects()->objectAtIndex(0));
            tap(inside(close));
        }
        // Closing only marks the screen as exiting at first. The manager drops it during the
        // frames that follow, so the flag is read before them and the screen count after.
        EXPECT_TRUE(s->isScreenExiting()) << back;
        frame();
        frame();
        EXPECT_EQ(manager()->getScreenCount(), 0) << back;
    }
}
