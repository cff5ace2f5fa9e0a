#include "bonus/FreeCoinPopUpScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"

#include <ctime>

namespace vqr {

void FreeCoinPopUpScreen::LoadContent() {
    ClosingPopUpScreen::LoadContent();
    dunmere::DNMUserDefaults* d = dunmere::DNMUserDefaults::standardUserDefaults();
    const double now = static_cast<double>(std::time(nullptr));
    if (static_cast<int>(d->getDouble("hourlyBonusResetTime")) - static_cast<int>(now) <= 0) {
        if (ostrelune::User* u = ostrelune::OstreUserDataManager::getInstance()->getUserObject())
            u->addCoins(ostrelune::OstreGameData::getInstance()->getHourlyBonusCoins());
        d->setDouble(now + 3600, "hourlyBonusResetTime");
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("CheckForBonusStatus");
    }
    if (d->getBool("isTutorialStarted") && !d->getBool("isTutorialCompleted")) d->setBool(true, "isTutorialCompleted");
    d->synchronize();
}

} // namespace vqr
