/*
 * Gives the shared message pop-up its words and opaque black ink, counts each construction, and on
 * OK, or on back through the base class, leaves the screen and does nothing else.
 */
#include "store/DeviceFullPopUpScreen.h"

#include <atomic>

namespace vqr {

namespace {
std::atomic<int> created{0};

const StoreMessagePopUpScreen::Look kLook = {
    "Device Full", 25, {220, 30}, {250, 230},
    "Your device is full: free some space so that your coins can be saved.", 17, {150, 200}, {280, 160},
    {0.0f, 0.0f, 0.0f, 1.0f}};
} // namespace

DeviceFullPopUpScreen::DeviceFullPopUpScreen() : StoreMessagePopUpScreen(kLook) { ++created; }

void DeviceFullPopUpScreen::onBtnOk(platform::Object*) { ExitScreen(); }

int DeviceFullPopUpScreen::createdCount() { return created.load(); }

} // namespace vqr
