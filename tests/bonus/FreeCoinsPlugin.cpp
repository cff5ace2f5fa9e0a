// A test stage for the host runner (loaded with --plugin): the main menu
// alone, for a player who finished the tutorial, has 10,000 coins and both
// bonuses due; VQ_FREE_COINS_POPUP "chest" or "winter" pushes that pop-up
// over it. Every frame it logs, as "TEST:" lines, the balance when it
// changes and the first scratch card on the stack.
#include "bonus/CollectHourlyBonusPopUpScreen.h"
#include "bonus/ScratchScreen.h"
#include "bonus/WinterSpecialPromoScreen.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "screens/MenuScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Log.h"

#include <cstdlib>
#include <string>

namespace {

const char* const kTick = "FreeCoinsProbe::tick";

dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }
ostrelune::User* user() { return ostrelune::OstreUserDataManager::getInstance()->getUserObject(); }

class Probe : public platform::Object {
public:
    void tick(platform::Object*) {
        const int balance = user()->getTotalCoins();
        if (balance != balance_) platform::logTag("TEST", "balance %d", balance);
        balance_ = balance;
        for (int i = 0; i < screens()->getScreenCount() && !cardSeen_; ++i) {
            if (!dynamic_cast<vqr::ScratchScreen*>(screens()->getScreenAt(i))) continue;
            cardSeen_ = true;
            platform::logTag("TEST", "scratch card opened");
        }
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification(kTick);
    }

private:
    int balance_ = -1;
    bool cardSeen_ = false;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    dunmere::DNMUserDefaults* defaults = dunmere::DNMUserDefaults::standardUserDefaults();
    defaults->setBool(true, "isTutorialCompleted");
    defaults->setDouble(0, "hourlyBonusResetTime");
    defaults->setDouble(0, "dailyBonusResetTime");
    defaults->synchronize();
    user()->setCoins(10000);
    platform::logTag("TEST", "hourly coins %d", ostrelune::OstreGameData::getInstance()->getHourlyBonusCoins());
    // The menu alone: the game's own start-up leaves the stack.
    screens()->RemoveAllScreens();
    screens()->AddScreen(new vqr::MenuScreen());
    const char* popUp = std::getenv("VQ_FREE_COINS_POPUP");
    const std::string which = popUp ? popUp : "";
    if (which == "chest") screens()->AddScreen(new vqr::CollectHourlyBonusPopUpScreen());
    if (which == "winter") screens()->AddScreen(new vqr::WinterSpecialPromoScreen());
    auto* probe = new Probe();  // lives for the run
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(probe, VQ_SEL_OBJECT(Probe::tick), kTick,
                                                                          nullptr);
    probe->tick(nullptr);
}
