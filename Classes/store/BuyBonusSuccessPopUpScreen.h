#pragma once

#include "screens/VQRGameScreen.h"

namespace ostrelune {
class CoinPackageVO;
}

namespace vqr {

// The coins-received pop-up for a coin package. So far it draws nothing and
// only holds its package (retained; a new one of 1500 coins when made
// without); back closes it. GL thread.
class BuyBonusSuccessPopUpScreen : public VQRGameScreen {
public:
    BuyBonusSuccessPopUpScreen();
    explicit BuyBonusSuccessPopUpScreen(ostrelune::CoinPackageVO* package);
    ~BuyBonusSuccessPopUpScreen() override;
    bool HandleBackButton() override;
    ostrelune::CoinPackageVO* getPackage() const { return package_; }

private:
    ostrelune::CoinPackageVO* package_;
};

} // namespace vqr
