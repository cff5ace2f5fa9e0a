#include "store/NoNetworkConnectionPopUpScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"

#include <atomic>

namespace vqr {

namespace {
std::atomic<int> created{0};
}

NoNetworkConnectionPopUpScreen::NoNetworkConnectionPopUpScreen() { ++created; }

bool NoNetworkConnectionPopUpScreen::HandleBackButton() {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("NoNetworkPopupClosed");
    ExitScreen();
    return true;
}

int NoNetworkConnectionPopUpScreen::createdCount() { return created.load(); }

} // namespace vqr
