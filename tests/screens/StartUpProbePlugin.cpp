// A probe for the host runner (loaded with --plugin): it watches the game's
// own start-up frame by frame and reports into it as a misbehaving server
// would: three completions in one frame while "Stacking the chips" runs, two
// failures in one frame while the promotion step runs, and reports after the
// start-up has ended; then, on the menu, the sweepstakes check for a player
// who may not enter and for one with a stored address. What happened is
// logged as "TEST:" lines.
#include "screens/GlobalsUtils.h"
#include "screens/MenuScreen.h"
#include "screens/PreLoadingScreen.h"
#include "store/NoNetworkConnectionPopUpScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMLoadingScreen.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "platform/Log.h"

#include <ctime>

namespace {

const char* const kTick = "StartUpProbe::tick";

dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }

vqr::MenuScreen* menu() {
    dunmere::DNMScreenManager* m = dunmere::EngineUtils::GetInstance()->getScreenManager();
    for (int i = 0; i < m->getScreenCount(); ++i)
        if (auto* s = dynamic_cast<vqr::MenuScreen*>(m->getScreenAt(i))) return s;
    return nullptr;
}

class Probe : public platform::Object {
public:
    void tick(platform::Object*) {
        using vqr::PreLoadingScreen;
        PreLoadingScreen* s = PreLoadingScreen::getRunningInstance();
        if (s) seen_ = true;
        if (s && s->isStepRunning() && s->getNumOfLoadedItems() == 2 && !failed_) {
            failed_ = true;
            PreLoadingScreen::reportFailed();
            PreLoadingScreen::reportFailed();
            platform::logTag("TEST", "two failures in one frame at step 3");
        }
        // The pop-up of those failures closes as the player would close it.
        dunmere::DNMScreenManager* screens = dunmere::EngineUtils::GetInstance()->getScreenManager();
        if (failed_ && !closed_ && dynamic_cast<vqr::NoNetworkConnectionPopUpScreen*>(screens->getTopScreen())) {
            closed_ = true;
            screens->getTopScreen()->HandleBackButton();
        }
        if (s && s->isStepRunning() && s->getNumOfLoadedItems() == 5 && !chips_) {
            chips_ = true;
            for (int i = 0; i < 3; ++i) PreLoadingScreen::reportCompleted();
            platform::logTag("TEST", "three completions in one frame: step 6 to %d",
                             static_cast<int>(s->getNumOfLoadedItems()) + 1);
        }
        if (!s && seen_ && chips_ && late_ == 0) {
            vqr::GlobalsUtils::getInstance()->setAchievementAssetsCount(7);
            screens_ = PreLoadingScreen::createdCount();
            popUps_ = vqr::NoNetworkConnectionPopUpScreen::createdCount();
            PreLoadingScreen::reportCompleted();
            PreLoadingScreen::reportFailed();
            late_ = 1;
        } else if (late_ > 0 && ++late_ == 5) {
            // The achievement download may count on from 7; a new screen would reset it to 0.
            platform::logTag("TEST", "late reports: %d screens, %d pop-ups, achievement count %s",
                             PreLoadingScreen::createdCount() - screens_,
                             vqr::NoNetworkConnectionPopUpScreen::createdCount() - popUps_,
                             vqr::GlobalsUtils::getInstance()->getAchievementAssetsCount() >= 7 ? "kept" : "reset");
            prize_ = 1;
        }
        prizeChecks();
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification(kTick);
    }

private:
    // A player in the United States who has not finished the tutorial may
    // not enter: the daily bonus keeps its time. Then one with a stored
    // address, on a new menu: the address stays out of the output.
    void prizeChecks() {
        vqr::GlobalsUtils* g = vqr::GlobalsUtils::getInstance();
        if (prize_ == 1 && menu()) {
            dailyReset_ = static_cast<double>(std::time(nullptr)) + 5000;
            defaults()->setDouble(dailyReset_, "dailyBonusResetTime");
            defaults()->setBool(false, "isTutorialCompleted");
            g->setIsCountryUS(true);
            g->setNeedShowPrizeSDKPopup(true);
            prize_ = 2;
        } else if (prize_ >= 2 && prize_ < 10) {
            ++prize_;
        } else if (prize_ == 10) {
            vqr::MenuScreen* m = menu();
            platform::logTag("TEST", "not eligible: asked %d, daily reset %s", m && m->isPrizeCheckDone() ? 1 : 0,
                             defaults()->getDouble("dailyBonusResetTime") == dailyReset_ ? "kept" : "moved");
            defaults()->setBool(true, "isTutorialCompleted");
            defaults()->setString("player@example.com", "PrizeSDKUserEmailID");
            dunmere::DNMLoadingScreen::GetInstance()->LoadScreen(new vqr::MenuScreen());
            prize_ = 11;
        }
    }

    int prize_ = 0;
    double dailyReset_ = 0;
    bool seen_ = false, failed_ = false, closed_ = false, chips_ = false;
    int late_ = 0, screens_ = 0, popUps_ = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) void vq_plugin_start() {
    auto* probe = new Probe();  // lives for the run
    auto* center = dunmere::DNMNotificationCenter::sharedNotificationCenter();
    center->addObserver(probe, VQ_SEL_OBJECT(Probe::tick), kTick, nullptr);
    center->postNotification(kTick);
}
