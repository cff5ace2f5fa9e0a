/*
 * Gives the shared message pop-up the wording for a failed purchase, counts each construction, and
 * on OK or back simply leaves the screen without starting the purchase again.
 */
#include "store/PurchaseFailedPopUpScreen.h"

#include <atomic>

namespace vqr {

namespace {
std::atomic<int> created{0};

const StoreMessagePopUpScreen::Look kLook = {
    "Purchase Failed", 25, {220, 30}, {250, 230},
    "Your transaction cannot be processed at this moment.", 17, {150, 200}, {280, 160},
    {0.0f, 0.0f, 0.0f, 1.0f}};
} // namespace

PurchaseFailedPopUpScreen::PurchaseFailedPopUpScreen() : StoreMessagePopUpScreen(kLook) { ++created; }

void PurchaseFailedPopUpScreen::onBtnOk(platform::Object*) { ExitScreen(); }

int PurchaseFailedPopUpScreen::createdCount() { return created.load(); }

} // namespace vqr
