#include "store/BuyBonusSuccessPopUpScreen.h"

#include "data/CoinPackageVO.h"

namespace vqr {

namespace {
ostrelune::CoinPackageVO* defaultPackage() {
    auto* package = new ostrelune::CoinPackageVO();  // autoreleased by VO
    package->setValue(1500);
    package->retain();
    return package;
}
} // namespace

BuyBonusSuccessPopUpScreen::BuyBonusSuccessPopUpScreen() : package_(defaultPackage()) {}

BuyBonusSuccessPopUpScreen::BuyBonusSuccessPopUpScreen(ostrelune::CoinPackageVO* package) : package_(package) {
    if (package_) package_->retain();
    else package_ = defaultPackage();
}

BuyBonusSuccessPopUpScreen::~BuyBonusSuccessPopUpScreen() { package_->release(); }

bool BuyBonusSuccessPopUpScreen::HandleBackButton() {
    ExitScreen();
    return true;
}

} // namespace vqr
