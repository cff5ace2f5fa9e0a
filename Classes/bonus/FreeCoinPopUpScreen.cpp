#include "bonus/FreeCoinPopUpScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"

#include <ctime>

namespace vqr {

void FreeCoinPopUpScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    dunmere::DNMUserDefaults* defaults = dunmere::DNMUserDefaults::standardUserDefaults();
    const double now = static_cast<double>(std::time(nullptr));
    if (defaults->getDouble("hourlyBonusResetTime") <= now) {
        ostrelune::OstreUserDataManager::getInstance()->getUserObject()->addCoins(
            ostrelune::OstreGameData::getInstance()->getHourlyBonusCoins());
        defaults->setDouble(now + 3600, "hourlyBonusResetTime");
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
