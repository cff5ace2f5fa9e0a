#pragma once

#include "screens/VQRGameScreen.h"

namespace dunmere {
class DNMTTFLabel;
class ScreenFader;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The settings pop-up over the dimmed menu: the player's id, three toggles
// (push notifications, sound, automatic sharing) that act on touch-down,
// silently, at most one per touch and in that order, and three buttons
// (close, contact support, how to play) that act on release. Each toggle
// is stored at once in the user defaults ("isPushNotificationDisabled",
// "isMute", "isAutoSharingDisabled"). GL thread only.
class SettingsScreen : public VQRGameScreen {
public:
    SettingsScreen();
    ~SettingsScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    // The dimmer, then the display list.
    void Draw() override;
    // The first toggle under the point flips; then the buttons.
    void HandleTouchAtX(int x, int y) override;
    // Closes the pop-up; handled.
    bool HandleBackButton() override;

    void onBtnClose(platform::Object* sender);
    void onBtnContactSupport(platform::Object* sender);
    // Pushes the poker rules above this pop-up.
    void onBtnHowToPlay(platform::Object* sender);
    // Off cancels every local notification; on schedules the hourly
    // reminder for when the hourly bonus is due, unless that has passed.
    void onBtnPushNotification();
    // On: music 0.8, effects 1.0; off: both 0.
    void onBtnSound();
    void onBtnAutoSharing();

    VQRBasicObject* getPushToggle() const { return btnPushNotification; }
    VQRBasicObject* getSoundToggle() const { return btnSound; }
    VQRBasicObject* getSharingToggle() const { return btnAutoSharing; }
    dunmere::DNMTTFLabel* getIdLabel() const { return idLabel; }

    // The wall clock in seconds since 1970 (tests put their own in place;
    // null restores the system clock).
    using Clock = double (*)();
    static void setClock(Clock clock);

private:
    VQRBasicObject* background;
    VQRBasicObject* buttonTitles;
    VQRBasicObject* title;
    dunmere::ScreenFader* fader;
    dunmere::DNMTTFLabel* idLabel;
    VQRBasicObject* btnPushNotification;
    VQRInteractionObject* btnClose;
    VQRBasicObject* btnSound;
    VQRBasicObject* btnAutoSharing;
    VQRInteractionObject* btnContactSupport;
    VQRInteractionObject* btnHowToPlay;
};

} // namespace vqr
