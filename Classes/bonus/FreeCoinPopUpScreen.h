#pragma once

#include "screens/VQRGameScreen.h"

#include <string>

namespace dunmere {
class DNMTTFLabel;
class ScreenFader;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The free-coins pop-up over the dimmed screen beneath: Collect pays the
// hourly bonus, Play opens the daily scratch card. Each button is greyed
// under a countdown mask until its bonus is due, then shows a "1" badge that
// stays while the pop-up is open. Touching the greyed Play buys one more
// card ("scratcherspack_1"), which opens when the purchase completes.
// Collect pays at most once per pop-up and only while the bonus is due, the
// coins and the next due time (now + 3600) in one write; the pop-up stays
// retained until the server answers its "User.resetHourlyBonus". Its
// notification registrations last until the screen manager removes it.
// GL thread only.
class FreeCoinPopUpScreen : public VQRGameScreen {
public:
    FreeCoinPopUpScreen();
    ~FreeCoinPopUpScreen() override;

    void LoadContent() override;
    // Stops observing and unloads the tutorial's atlas; the menu's stays.
    void UnloadContent() override;
    // The dimmer, the pop-up, both countdowns; the collect tutorial once
    // while the game's tutorial runs.
    void Draw() override;
    // Outside the background closes; on the greyed Play buys a card; then the buttons.
    void HandleTouchEndAtX(int x, int y) override;
    // Closes the pop-up.
    bool HandleBackButton() override;

    // Opens the daily card and closes the pop-up.
    void OnTouchPlayButton(platform::Object* sender = nullptr);
    // Pays a due hourly bonus once, resets it here and on the server, opens
    // the coins-received pop-up and closes this one.
    void OnTouchCollectButton(platform::Object* sender = nullptr);

    // The countdowns: a due bonus enables its button and shows its badge;
    // otherwise its mask is drawn over the button, grown to the part of the
    // period that has passed.
    void drawRemainigTimeForHourlyBonus();
    void drawRemainigTimeForDailyBonus();

    // Replies of "User.resetHourlyBonus".
    void HourlyBonusResetSuccess(platform::Object* result);
    void HourlyBonusResetFail(platform::Object* error);

    // "OneTimeScratherLoad": opens the bought card unless one is open, and closes.
    void LoadOneTimeScratchScreenOnPurchaseSuccess(platform::Object* data);
    // The one tutorial step that points at Collect.
    void AddBonusCollectTutorial();
    // "tutorialCompleted": the game's tutorial is stored as done.
    void tutorialCompleted(platform::Object* data);

    VQRInteractionObject* getPlayButton() const { return playButton_; }
    VQRInteractionObject* getCollectButton() const { return collectButton_; }
    VQRBasicObject* getBackground() const { return background_; }
    VQRBasicObject* getPlayBadge() const { return playBadge_; }
    VQRBasicObject* getCollectBadge() const { return collectBadge_; }
    VQRBasicObject* getHourlyBonusMask() const { return hourlyMask_; }
    VQRBasicObject* getDailyBonusMask() const { return dailyMask_; }
    dunmere::DNMTTFLabel* getCollectCountLabel() const { return collectCountLabel_; }
    dunmere::DNMTTFLabel* getPlayCountLabel() const { return playCountLabel_; }
    const std::string& getPlayerId() const { return playerId_; }

private:
    // One button's countdown; true when its bonus is due.
    bool drawCountdown(long long remaining, int period, VQRInteractionObject* button, VQRBasicObject* timer,
                       VQRBasicObject* badge, dunmere::DNMTTFLabel* label, VQRBasicObject* mask);
    void stopObserving();

    VQRBasicObject* background_;
    VQRBasicObject* playBadge_;
    VQRBasicObject* collectBadge_;
    VQRBasicObject* playTimer_;
    VQRBasicObject* collectTimer_;
    VQRBasicObject* hourlyMask_;
    VQRBasicObject* dailyMask_;
    VQRInteractionObject* playButton_;
    VQRInteractionObject* collectButton_;
    dunmere::DNMTTFLabel* collectCountLabel_;
    dunmere::DNMTTFLabel* playCountLabel_;
    dunmere::ScreenFader* dimmer_;
    std::string playerId_;
    bool cardOpened_ = false;
    bool tutorialShown_ = false;
    bool collected_ = false;
    bool hourlyDueAnnounced_ = false;
};

} // namespace vqr
