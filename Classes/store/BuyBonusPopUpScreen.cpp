#include "store/BuyBonusPopUpScreen.h"

#include "data/CoinPackageVO.h"
#include "store/DNMIAPAdapter.h"

namespace vqr {

BuyBonusPopUpScreen::BuyBonusPopUpScreen(ostrelune::CoinPackageVO* coinPackage, ostrelune::CoinPackageVO* bonusPackage)
    : coinPackage_(coinPackage), bonusPackage_(bonusPackage) {
    if (coinPackage_) coinPackage_->retain();
    if (bonusPackage_) bonusPackage_->retain();
}

BuyBonusPopUpScreen::~BuyBonusPopUpScreen() {
    if (coinPackage_) coinPackage_->release();
    if (bonusPackage_) bonusPackage_->release();
}

void BuyBonusPopUpScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    if (!bonusPackage_) {
        ExitScreen();
        return;
    }
    RevealScreen();
}

void BuyBonusPopUpScreen::HandleTouchEndAtX(int, int) { ExitScreen(); }

void BuyBonusPopUpScreen::ExitScreen() {
    VQRGameScreen::ExitScreen();
    dunmere::DNMIAPAdapter::getInstance()->setDelegate(nullptr);
}

} // namespace vqr
