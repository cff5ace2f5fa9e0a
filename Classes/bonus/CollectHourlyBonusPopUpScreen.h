#pragma once

#include "screens/VQRGameScreen.h"

namespace dunmere {
class DNMTTFLabel;
class ScreenFader;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The small "HOURLY BONUS" pop-up: a chest under a turning sun-burst over
// the dimmed screen beneath, and Collect. Collect pays the hourly bonus the
// way the free-coins pop-up does (next due an hour on, the server's timer
// reset, the reminder unless reminders are off), only while the bonus is due
// and at most once per pop-up; the pop-up stays retained until the server
// answers. The back key does nothing. GL thread only.
class CollectHourlyBonusPopUpScreen : public VQRGameScreen {
public:
    static constexpr float kTurnPerFrame = 0.6f;

    CollectHourlyBonusPopUpScreen();
    ~CollectHourlyBonusPopUpScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    // The dimmer, one turn of the sun-burst, then the pop-up.
    void Draw() override;

    // Pays a due bonus once, opens the coins-received pop-up and closes this one.
    void onBtnCollect(platform::Object* sender = nullptr);
    // Turns the sun-burst by -0.6 degrees.
    void RotateGlow();

    // Replies of "User.resetHourlyBonus".
    void HourlyBonusResetSuccess(platform::Object* result);
    void HourlyBonusResetFail(platform::Object* error);

    VQRBasicObject* getSunBurst() const { return sunBurst_; }
    VQRInteractionObject* getCollectButton() const { return collectButton_; }
    dunmere::DNMTTFLabel* getTitleLabel() const { return titleLabel_; }
    dunmere::DNMTTFLabel* getMessageLabel() const { return messageLabel_; }

private:
    VQRBasicObject* background_;
    VQRBasicObject* glow_;
    VQRBasicObject* sunBurst_;
    VQRBasicObject* chest_;
    VQRBasicObject* headerLine_;
    dunmere::ScreenFader* dimmer_;
    dunmere::DNMTTFLabel* titleLabel_ = nullptr;
    dunmere::DNMTTFLabel* messageLabel_ = nullptr;
    VQRInteractionObject* collectButton_;
    bool collected_ = false;
};

} // namespace vqr
