#include "bonus/FreeCoinPopUpScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "bonus/HourlyBonus.h"

#include <ctime>

namespace vqr {

void FreeCoinPopUpScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    dunmere::DNMUserDefaults* defaults = dunmere::DNMUserDefaults::standardUserDefaults();
    const double now = static_cast<double>(std::time(nullptr));
    if (HourlyBonus::IsDue(now)) {
        HourlyBonus::Collect(now);
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("CheckForBonusStatus");
    }
    if (!defaults->getBool("isTutorialCompleted")) defaults->setBool(true, "isTutorialCompleted");
    defaults->synchronize();
    RevealScreen();
}

bool FreeCoinPopUpScreen::HandleBackButton() {
    ExitScreen();
    return true;
}

} // namespace vqr
