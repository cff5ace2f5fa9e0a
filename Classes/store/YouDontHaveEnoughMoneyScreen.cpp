#include "store/YouDontHaveEnoughMoneyScreen.h"

#include <atomic>

namespace vqr {

namespace {
std::atomic<int> created{0};
}

YouDontHaveEnoughMoneyScreen::YouDontHaveEnoughMoneyScreen() { ++created; }

void YouDontHaveEnoughMoneyScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    RevealScreen();
}

bool YouDontHaveEnoughMoneyScreen::HandleBackButton() {
    ExitScreen();
    return true;
}

int YouDontHaveEnoughMoneyScreen::createdCount() { return created.load(); }

} // namespace vqr
