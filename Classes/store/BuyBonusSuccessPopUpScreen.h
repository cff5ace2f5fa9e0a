#pragma once

#include "store/BuySuccessPopUpScreen.h"

namespace dunmere {
class ScreenFader;
}
namespace ostrelune {
class CoinPackageVO;
}

namespace vqr {

// The coins-received pop-up: the player's new balance over the dimmed
// screens below and a coin shower; Play closes it. It holds the package it
// was opened for (retained; a new one of 1500 coins when made without) and
// shows the balance, not the package's value. While it exists the global
// state's "coins-received pop-up on screen" flag is set; Play or unloading
// clears it. Back does nothing. GL thread only.
class BuyBonusSuccessPopUpScreen : public BuySuccessPopUpScreen {
public:
    BuyBonusSuccessPopUpScreen();
    explicit BuyBonusSuccessPopUpScreen(ostrelune::CoinPackageVO* package);
    ~BuyBonusSuccessPopUpScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    void Update(double dt) override;
    // The dimmer, then the panel and the balance.
    void Draw() override;
    // Exits and clears the flag.
    void onBtnPlay(platform::Object* sender);

    ostrelune::CoinPackageVO* getBonusCoins() const { return package_; }
    void setBonusCoins(ostrelune::CoinPackageVO* package);
    VQRInteractionObject* getPlayButton() const { return btnPlay; }

private:
    VQRInteractionObject* btnPlay;
    ostrelune::CoinPackageVO* package_ = nullptr;
    dunmere::ScreenFader* dimmer;
};

} // namespace vqr
