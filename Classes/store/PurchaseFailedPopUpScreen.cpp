#include "store/PurchaseFailedPopUpScreen.h"

#include <atomic>

namespace vqr {

namespace {
std::atomic<int> created{0};
}

PurchaseFailedPopUpScreen::PurchaseFailedPopUpScreen() { ++created; }

bool PurchaseFailedPopUpScreen::HandleBackButton() {
    ExitScreen();
    return true;
}

int PurchaseFailedPopUpScreen::createdCount() { return created.load(); }

} // namespace vqr
