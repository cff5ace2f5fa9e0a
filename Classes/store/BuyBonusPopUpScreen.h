#pragma once

#include "screens/VQRGameScreen.h"

namespace ostrelune {
class CoinPackageVO;
}

namespace vqr {

// The bonus-pack offer after a coin package was bought. So far it draws
// nothing, holds both packages (retained; either may be null), exits at
// once without a bonus pack and closes on a tap; every exit clears the
// current store listener. Back leaves it open. GL thread.
class BuyBonusPopUpScreen : public VQRGameScreen {
public:
    BuyBonusPopUpScreen(ostrelune::CoinPackageVO* coinPackage, ostrelune::CoinPackageVO* bonusPackage);
    ~BuyBonusPopUpScreen() override;

    void LoadContent() override;
    void HandleTouchEndAtX(int x, int y) override;
    // Exits and clears the current store listener.
    virtual void ExitScreen();

    ostrelune::CoinPackageVO* getCoinPackage() const { return coinPackage_; }
    ostrelune::CoinPackageVO* getBonusCoinPackage() const { return bonusPackage_; }

private:
    ostrelune::CoinPackageVO* coinPackage_;
    ostrelune::CoinPackageVO* bonusPackage_;
};

} // namespace vqr
