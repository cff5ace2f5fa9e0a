// A probe for the host runner (loaded with --plugin) that plays the session
// named by VQ_STORE_SESSION, logging "TEST:" lines:
//   table  - once the real start-up has reached the menu (the player known
//            to the local game server), opens the poker table at Jacks or
//            Better for a player of 100 coins, too few for a hand; the
//            runner's script then taps New Hand and Buy Now;
//   hourly - the coin store with the hourly bonus alone on the stack, the
//            bonus due in an hour; at update 200 it is made due; the
//            runner's script taps Collect.
#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "data/GameCategoryVO.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/Log.h"
#include "screens/GamePlayScreen.h"
#include "screens/GameVariables.h"
#include "screens/MenuScreen.h"
#include "store/BuyPopUpScreen.h"
#include "store/CoinPackageDisplayBox.h"
#include "store/YouDontHaveEnoughMoneyScreen.h"

#include "DNMEngine/display/DNMTTFLabel.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

const char* const kTick = "StoreMoreProbe::tick";

dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }
dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }
ostrelune::User* user() { return ostrelune::OstreUserDataManager::getInstance()->getUserObject(); }

template <class T>
bool onStack() {
    for (int i = 0; i < screens()->getScreenCount(); ++i)
        if (dynamic_cast<T*>(screens()->getScreenAt(i))) return true;
    return false;
}

class Probe : public platform::Object {
public:
    explicit Probe(std::string session) : session_(std::move(session)) {}

    void tick(platform::Object*) {
        ++updates_;
        if (session_ == "table") table();
        if (session_ == "hourly") hourly();
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification(kTick);
    }

private:
    void table() {
        if (!opened_ && onStack<vqr::MenuScreen>() && !user()->getUniqueGameID().empty()) {
            opened_ = true;
            auto* category = new ostrelune::GameCategoryVO();  // autoreleased
            category->fromObj(
                dunmere::DNMString::createWithString("{\"id\":\"jacksorbetter\",\"roomPrefix\":\"job\"}"));
            vqr::GameVariables::getInstance()->setSelectedTournament(category);
            defaults()->setBool(false, "isTutorialStarted");
            defaults()->setBool(true, "isTutorialCompleted");
            defaults()->setString("", "achievementDictionary");
            user()->setCoins(100);
            screens()->RemoveAllScreens();
            screens()->AddScreen(new vqr::GamePlayScreen());
            platform::logTag("TEST", "table open with %d coins at update %d", user()->getTotalCoins(), updates_);
        }
        const bool shown = onStack<vqr::YouDontHaveEnoughMoneyScreen>();
        if (shown != notEnoughShown_)
            platform::logTag("TEST", "not-enough-coins %s at update %d", shown ? "shown" : "gone", updates_);
        notEnoughShown_ = shown;
        // The offer filled in, the store's product request answered.
        auto* popUp = dynamic_cast<vqr::YouDontHaveEnoughMoneyScreen*>(screens()->getTopScreen());
        const bool filled = popUp && popUp->getAmountLabel()->getText() != "Label";
        if (filled && !filled_) platform::logTag("TEST", "offer ready at update %d", updates_);
        filled_ = filled;
        if (user()->getTotalCoins() != coins_)
            platform::logTag("TEST", "coins %d at update %d", user()->getTotalCoins(), updates_);
        coins_ = user()->getTotalCoins();
    }

    void hourly() {
        if (updates_ == 1) {
            defaults()->setDouble(double(std::time(nullptr)) + 3600, "hourlyBonusResetTime");
            defaults()->setBool(true, "isOfferWallEnabled");
            defaults()->setBool(true, "isTutorialCompleted");
            user()->setCoins(2000);
            screens()->RemoveAllScreens();
            auto* popUp = new vqr::BuyPopUpScreen();
            popUp->InitialzeBuyPopUpScreen();
            screens()->AddScreen(popUp);
            platform::logTag("TEST", "store open with %d coins", user()->getTotalCoins());
        }
        auto* popUp = dynamic_cast<vqr::BuyPopUpScreen*>(screens()->getTopScreen());
        const bool filled = popUp && popUp->getBox(0)->getCoinPackage();
        if (filled && !filled_) platform::logTag("TEST", "boxes ready at update %d", updates_);
        filled_ = filled;
        if (updates_ == 200) {
            defaults()->setDouble(0, "hourlyBonusResetTime");
            platform::logTag("TEST", "bonus due");
        }
        if (user()->getTotalCoins() != coins_) platform::logTag("TEST", "coins %d", user()->getTotalCoins());
        coins_ = user()->getTotalCoins();
    }

    std::string session_;
    int updates_ = 0;
    bool opened_ = false;
    bool notEnoughShown_ = false;
    bool filled_ = false;
    int coins_ = -1;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    const char* s = std::getenv("VQ_STORE_SESSION");
    auto* probe = new Probe(s ? s : "table");  // lives for the run
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(probe, VQ_SEL_OBJECT(Probe::tick), kTick,
                                                                          nullptr);
    probe->tick(nullptr);
}
