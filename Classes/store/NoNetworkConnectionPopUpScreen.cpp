/*
 * Gives the shared message pop-up its offline wording and counts each construction. Its OK
 * handler, which the base class also runs for back, first posts a notification and then leaves the
 * screen, so whoever waits on the network hears of both ways of closing.
 */
#include "store/NoNetworkConnectionPopUpScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"

#include <atomic>

namespace vqr {

namespace {
std::atomic<int> created{0};

// Dark brown ink (29, 13, 0) at 80 %.
const StoreMessagePopUpScreen::Look kLook = {
    "No Internet Connection Detected!", 16, {260, 30}, {245, 236},
    "Please check that you are connected to the Internet and try again! ", 14, {150, 200}, {280, 160},
    {0.11372549f, 0.050980393f, 0.0f, 0.8f}};
} // namespace

NoNetworkConnectionPopUpScreen::NoNetworkConnectionPopUpScreen() : StoreMessagePopUpScreen(kLook) { ++created; }

void NoNetworkConnectionPopUpScreen::onBtnOk(platform::Object*) {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("NoNetworkPopupClosed");
    ExitScreen();
}

int NoNetworkConnectionPopUpScreen::createdCount() { return created.load(); }

} // namespace vqr
