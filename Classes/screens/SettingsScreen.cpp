/*
 * Shows the player's settings and applies each change the moment it is tapped. LoadContent sets
 * the three toggle frames from the user defaults; from then on the frame is the toggle's state,
 * and a tap flips it, writes it back and acts on the result. Toggles are hit-tested in
 * HandleTouchAtX, while the buttons go through the base class as interaction objects. Displayed
 * objects have one reference from the constructor, released in the destructor, and one taken for
 * the display list.
 */
#include "screens/SettingsScreen.h"

#include "screens/PokerRulesScreen.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"

#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/ScreenFader.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "services/EventLoger.h"
#include "services/MessageUIAdapter.h"
#include "services/MiscAdapter.h"

#include "platform/AudioEngine.h"
#include "platform/String.h"

#include <cmath>
#include <ctime>

namespace vqr {

namespace {

platform::String* str(const char* s) { return platform::String::create(s); }
dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }

double systemClock() { return static_cast<double>(std::time(nullptr)); }
SettingsScreen::Clock g_clock = systemClock;

// The player's id as the pop-up shows it: the user id, else the game id.
std::string playerId() {
    // Without a user object the result is empty and the label stays blank.
    ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
    if (!user) return std::string();
    const std::string id = user->getUserID();
    return id.empty() ? user->getUniqueGameID() : id;
}

// Flips a toggle between its two frames; the new frame.
int flip(VQRBasicObject* toggle) {
    // Any frame other than 0 goes back to 0, so the result is always 0 or 1 and callers can
    // compare it with 1.
    const int frame = toggle->GetFrame() == 0 ? 1 : 0;
    toggle->SetFrame(frame);
    return frame;
}

} // namespace

// Because null falls back to the system clock, g_clock is never null and can be called unchecked.
void SettingsScreen::setClock(Clock clock) { g_clock = clock ? clock : systemClock; }

SettingsScreen::SettingsScreen()
    : background(new VQRBasicObject()),
      buttonTitles(new VQRBasicObject()),
      title(new VQRBasicObject()),
      fader(new dunmere::ScreenFader()),
      idLabel(new dunmere::DNMTTFLabel("Aachen BT", 12, platform::TextAlignment::Left)),
      btnPushNotification(new VQRBasicObject()),
      btnClose(new VQRInteractionObject(this, VQ_SEL_OBJECT(SettingsScreen::onBtnClose))),
      btnSound(new VQRBasicObject()),
      btnAutoSharing(new VQRBasicObject()),
      btnContactSupport(new VQRInteractionObject(this, VQ_SEL_OBJECT(SettingsScreen::onBtnContactSupport))),
      btnHowToPlay(new VQRInteractionObject(this, VQ_SEL_OBJECT(SettingsScreen::onBtnHowToPlay))) {
    fader->setAlpha(0.7f);
    idLabel->SetDimensions(platform::Size(250, 20));
    idLabel->SetColor(0, 0, 0, 0.5f);
    idLabel->SetPosition(226, 14);
    // The id is read once, here; a user who changes while the pop-up is open does not alter the
    // label.
    idLabel->setText(playerId());
}

SettingsScreen::~SettingsScreen() {
    for (VQRBasicObject* o : {background, buttonTitles, title, btnPushNotification,
                              static_cast<VQRBasicObject*>(btnClose), btnSound, btnAutoSharing,
                              static_cast<VQRBasicObject*>(btnContactSupport), static_cast<VQRBasicObject*>(btnHowToPlay)})
        o->release();
    idLabel->release();
    fader->release();
}

void SettingsScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    LoadTPFiles(str("HelpOrSettingsScreen"));
    LoadTPFiles(str("CommonPopUpBg"));
    struct Still {
        VQRBasicObject* object;
        const char* frame;
    };
    for (const Still& s : {Still{background, "CommonPopUpBg/CommonPopUpBg"},
                           Still{buttonTitles, "HelpOrSettingsScreen/settingBtnTitles"},
                           Still{title, "HelpOrSettingsScreen/SettingTitle"}}) {
        s.object->LoadFrameWithName(str(s.frame));
        SetTextureTo(s.object);
    }
    struct Held {
        VQRBasicObject* object;
        const char* animation;
    };
    for (const Held& h : {Held{btnPushNotification, "HelpOrSettingsScreen/btnPushNotification"},
                          Held{btnClose, "HelpOrSettingsScreen/btnClose"},
                          Held{btnSound, "HelpOrSettingsScreen/SoundBtn"},
                          Held{btnAutoSharing, "HelpOrSettingsScreen/btnAutoSharing"},
                          Held{btnContactSupport, "HelpOrSettingsScreen/btnEmail"},
                          Held{btnHowToPlay, "HelpOrSettingsScreen/btnPokerHands"}}) {
        // Playing the animation gives the object its frames, and the action set next keeps it from
        // running, so a toggle shows the frame SetFrame gives it.
        h.object->PlayAnimationWithName(str(h.animation), 0.0f);
        h.object->SetAction(dunmere::DNMAction::SetNotAnimating());
        SetTextureTo(h.object);
    }
    // The atlas frames carry their own places; the list takes a reference of its own.
    for (VQRBasicObject* o : {background, buttonTitles, title, btnAutoSharing, static_cast<VQRBasicObject*>(btnClose),
                              static_cast<VQRBasicObject*>(btnContactSupport),
                              static_cast<VQRBasicObject*>(btnHowToPlay), btnPushNotification, btnSound}) {
        o->SetPosition(0, 0);
        o->retain();
        addDisplayChild(o);
    }
    idLabel->retain();
    addDisplayChild(idLabel);
    // The toggles are left out: HandleTouchAtX tests them itself, on touch-down.
    AddInteractionObject(btnClose);
    AddInteractionObject(btnContactSupport);
    AddInteractionObject(btnHowToPlay);

    // In these two toggles frame 0 means enabled and frame 1 disabled, the same sense as the
    // stored keys.
    btnAutoSharing->SetFrame(defaults()->getBool("isAutoSharingDisabled") ? 1 : 0);
    btnPushNotification->SetFrame(defaults()->getBool("isPushNotificationDisabled") ? 1 : 0);
    // Sound is the other way round: the key stores mute but frame 1 means on, so isMute false
    // gives frame 1.
    btnSound->SetFrame(defaults()->getBool("isMute") ? 0 : 1);
    RevealScreen();
}

void SettingsScreen::UnloadContent() {
    removeAllDisplayChildren();
    UnloadTextureFile(str("HelpOrSettingsScreen"));
    UnloadTextureFile(str("CommonPopUpBg"));
    VQRGameScreen::UnloadContent();
}

void SettingsScreen::Draw() {
    fader->Draw();
    VQRGameScreen::Draw();
}

// A touch that flips a toggle still goes on to the base class, so the registered buttons are
// offered every touch-down.
void SettingsScreen::HandleTouchAtX(int x, int y) {
    // The toggles are fixed to the screen: the touch point as it is.
    if (btnPushNotification->ContainsPoint(x, y)) onBtnPushNotification();
    else if (btnSound->ContainsPoint(x, y)) onBtnSound();
    else if (btnAutoSharing->ContainsPoint(x, y)) onBtnAutoSharing();
    VQRGameScreen::HandleTouchAtX(x, y);
}

bool SettingsScreen::HandleBackButton() {
    onBtnClose(nullptr);
    return true;
}

void SettingsScreen::onBtnClose(platform::Object*) { ExitScreen(); }

void SettingsScreen::onBtnContactSupport(platform::Object*) {
    EventLoger::logCustomEvent("email_support_tap");
    dunmere::MessageUIAdapter::ShowEmailUI();
}

void SettingsScreen::onBtnHowToPlay(platform::Object*) {
    EventLoger::logCustomEvent("howtoplay_tap");
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new PokerRulesScreen());
}

void SettingsScreen::onBtnSound() {
    EventLoger::logCustomEvent("sound_on_off_tap");
    platform::AudioEngine& audio = platform::AudioEngine::shared();
    // flip gives the new frame. From frame 1 (on) a tap gives 0, so both volumes become 0 and
    // isMute is stored as true; the next tap gives 1, restores 0.8 and 1.0 and stores false.
    const bool on = flip(btnSound) == 1;
    audio.setBackgroundMusicVolume(on ? 0.8f : 0.0f);
    audio.setEffectsVolume(on ? 1.0f : 0.0f);
    defaults()->setBool(!on, "isMute");
    defaults()->synchronize();
}

void SettingsScreen::onBtnPushNotification() {
    EventLoger::logCustomEvent("push_notifications_tap");
    const bool disabled = flip(btnPushNotification) == 1;
    defaults()->setBool(disabled, "isPushNotificationDisabled");
    defaults()->synchronize();
    if (disabled) {
        // Stops here so that no reminder is scheduled just after the notifications were cleared.
        dunmere::MiscAdapter::GetInstance()->ClearAllNotification();
        return;
    }
    // "hourlyBonusResetTime" is when the bonus becomes ready: remind then.
    const double due = std::floor(defaults()->getDouble("hourlyBonusResetTime"));
    // Both times are cut to whole seconds before subtracting: due 5000.9 and now 4400.2 give 600.
    const double remaining = due - std::floor(g_clock());
    // A negative difference means the bonus is already due, so nothing is scheduled; exactly 0
    // still is. The upper bound is the largest 32-bit int, because converting a larger double to
    // such an int is undefined.
    if (remaining >= 0 && remaining <= 2147483647.0)
        dunmere::MiscAdapter::GetInstance()->SetLocalNotificationForHourlyBonusWithTimeRemaining(
            static_cast<int>(remaining));
}

void SettingsScreen::onBtnAutoSharing() {
    EventLoger::logCustomEvent("auto_sharing_tap");
    // The flip happens inside the argument, so the frame and the stored value change together:
    // going from 0 to 1 stores true.
    defaults()->setBool(flip(btnAutoSharing) == 1, "isAutoSharingDisabled");
    defaults()->synchronize();
}

} // namespace vqr
