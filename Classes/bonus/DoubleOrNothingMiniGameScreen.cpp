#include "bonus/DoubleOrNothingMiniGameScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/Log.h"
#include "screens/GlobalsUtils.h"

namespace vqr {

namespace {
ostrelune::User* user() { return ostrelune::OstreUserDataManager::getInstance()->getUserObject(); }
} // namespace

void DoubleOrNothingMiniGameScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    RevealScreen();
}

void DoubleOrNothingMiniGameScreen::HandleTouchAtX(int, int) {
    if (done_) return;
    done_ = true;
    GlobalsUtils* globals = GlobalsUtils::getInstance();
    const int stake = globals->getLastWonCoinsForDoubleOrNothing();
    PlaySoundEffectSimple("Hand_Win_4.mp3", false);
    user()->subtractCoins(stake);
    user()->addCoins(stake);
    globals->setDoubleOrNothingWinCoins(stake);
    platform::log("DoN cash out %d", stake);
    globals->setLastWonCoinsForDoubleOrNothing(0);
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("DON_CASH_OUT");
    ExitScreen();
}

bool DoubleOrNothingMiniGameScreen::HandleBackButton() {
    if (!done_) {
        done_ = true;
        GlobalsUtils* globals = GlobalsUtils::getInstance();
        platform::log("DoN closed, stake %d lost", globals->getLastWonCoinsForDoubleOrNothing());
        user()->subtractCoins(globals->getLastWonCoinsForDoubleOrNothing());
        globals->setLastWonCoinsForDoubleOrNothing(0);
        globals->setDoubleOrNothingWinCoins(0);
        ExitScreen();
    }
    return true;
}

} // namespace vqr
