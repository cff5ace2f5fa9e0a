#include "store/BuyWinterCoinsPopUpScreen.h"

#include <atomic>

namespace vqr {

namespace {
std::atomic<int> created{0};
}

BuyWinterCoinsPopUpScreen::BuyWinterCoinsPopUpScreen() { ++created; }

void BuyWinterCoinsPopUpScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    RevealScreen();
}

bool BuyWinterCoinsPopUpScreen::HandleBackButton() {
    ExitScreen();
    return true;
}

int BuyWinterCoinsPopUpScreen::createdCount() { return created.load(); }

} // namespace vqr
