/*
 * Drives the application's life: finishing the launch builds the scene and registers LaunchGame,
 * which prepares stored defaults, sound and the splash screen. Going to the background stops the
 * running parts and stores the time; returning restarts them and uses that time to decide whether
 * the splash screen is shown again. The two sequences meet in the stored "enteredBackgroundTime"
 * and in the minimized and touch flags of GlobalsUtils. The daily bonus is then settled either
 * from the device clock or by asking the server.
 */
#include "GameApplication.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMTimer.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/core/UniqueDeviceID.h"
#include "DNMEngine/display/DNMGameLayer.h"
#include "DNMEngine/display/DNMGameScene.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/AudioEngine.h"
#include "platform/Director.h"
#include "platform/GLView.h"
#include "platform/Settings.h"
#include "screens/GlobalsUtils.h"
#include "screens/SplashScreen.h"
#include "services/HasoffersAdapter.h"
#include "services/MiscAdapter.h"
#include "services/W3iAdapter.h"
#include "store/DNMIAPAdapter.h"

#include <cstdlib>
#include <ctime>

namespace {

// Wall-clock seconds, because the stamps are stored and compared again later, possibly by another
// process; a clock counted from process start would not do.
double nowSeconds() { return static_cast<double>(std::time(nullptr)); }

dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }

void addSplashScreen() {
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new vqr::SplashScreen());
}

// The first run's defaults, in order, with the two calls among them.
void writeFirstRunDefaults() {
    dunmere::DNMUserDefaults* d = defaults();
    // LaunchGame tests this key, so setting it is what keeps this block from running at later
    // launches.
    d->setBool(true, "isAppInstalled");
    d->setBool(false, "isCataboomConfigured");
    // LaunchGame has just set this to false, so a first run ends with true and later launches with
    // false.
    ostrelune::OstreGameData::getInstance()->setIsPromoViewShown(true);
    d->setBool(false, "promoDisplayed");
    d->setDouble(nowSeconds(), "hourlyBonusResetTime");
    d->setDouble(0, "cataboomGetUserShownTime");
    vqr::GlobalsUtils::getInstance()->setBonusNotificationCount(0);
    d->setInt(0, "totalXpToSync");
    d->setBool(false, "isOfferWallEnabled");
    d->setBool(false, "hasFeaturedAlertShowed");
    d->setBool(false, "isTutorialCompleted");
    d->setBool(false, "firstLaunchForPrizeSDK");
    d->setString("guest", "PrizeSDKUserEmailID");
    d->setBool(false, "registeredForPrizeSDK");
    d->setString("", "pushNotificationKey");
    d->setString("", "UniqueUserId");
    d->setBool(false, "SyncWithFB");
}

} // namespace

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() { platform::AudioEngine::shared().end(); }

bool GameApplication::applicationDidFinishLaunching() {
    platform::Director& director = platform::Director::shared();
    director.setOpenGLView(&platform::GLView::shared());
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    auto* scene = new DNMGameScene();
    scene->init();
    // Registered before the scene runs, since the game layer calls it when it is entered.
    dunmere::EngineUtils::GetInstance()->SetLaunchFunc(this, VQ_SEL_VOID(GameApplication::LaunchGame));
    director.runWithScene(scene);
    scene->release();  // the director holds it
    return true;
}

void GameApplication::LaunchGame() {
    vqr::GlobalsUtils::getInstance()->setIsAppMinimizedState(false);
    srand48(static_cast<long>(std::time(nullptr)));  // the effects' stream; the deck draws from its own
    ostrelune::OstreGameData::getInstance()->setIsPromoViewShown(false);
    if (!defaults()->getBool("isAppInstalled")) {
        writeFirstRunDefaults();
        // Stored before the install is reported, so that the next launch finds the flag and does
        // not report the install again.
        defaults()->synchronize();
        vqr::HasoffersAdapter::GetInstance()->TrackInstalls();
    }
    platform::AudioEngine& audio = platform::AudioEngine::shared();
    // Muting sets both volumes to zero and stops nothing.
    if (defaults()->getBool("isMute")) {
        audio.setBackgroundMusicVolume(0);
        audio.setEffectsVolume(0);
    } else {
        audio.setBackgroundMusicVolume(kMusicVolume);
        audio.setEffectsVolume(kEffectsVolume);
    }
    dunmere::W3iAdapter::InitW3i(platform::Settings::getString("offerWallAppId"),
                                 dunmere::UniqueDeviceID::uniqueGlobalDeviceIdentifier(), "Thalquist");
    // Comes last, so that the splash screen starts with the defaults and volumes already in place.
    addSplashScreen();
}

void GameApplication::applicationDidEnterBackground() {
    vqr::GlobalsUtils::getInstance()->setIsAppMinimizedState(true);
    platform::Director::shared().stopAnimation();
    dunmere::DNMTimer::PauseTimer();
    platform::AudioEngine::shared().pauseBackgroundMusic();
    platform::AudioEngine::shared().pauseAllEffects();
    // Written before the synchronize, so that it reaches the file even when
    // the process is killed in the background.
    defaults()->setDouble(nowSeconds(), "enteredBackgroundTime");
    defaults()->synchronize();
    // The two server calls are skipped without a network; the local defaults were already
    // synchronized above.
    if (dunmere::DNMIAPAdapter::HaveNetwork()) {
        ostrelune::OstreUserDataManager::SaveUserDataToServer();
        ostrelune::OstreUserDataManager::AddCoinsAndXpToServer();
    }
    if (defaults()->getBool("IsAppDeletedFromFB")) vqr::GlobalsUtils::getInstance()->setIsNeedToShowFBLoginAlertView(true);
}

void GameApplication::applicationWillEnterForeground() {
    // The layer may not exist yet, in which case there is no shader to mark.
    if (dunmere::DNMGameLayer* layer = dunmere::EngineUtils::GetInstance()->getGameLayer())
        layer->setShouldResetShader(true);
    platform::Director::shared().startAnimation();
    dunmere::DNMTimer::ResumeTimer();
    dunmere::W3iAdapter::RedeemCurrency();
    // An interstitial that never called back must not keep the table locked.
    vqr::GlobalsUtils::getInstance()->setIsTouchDisable(false);
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("ResetShader");

    // Leaving at 10000 and returning at 13700 gives 3700, above the 3600 limit, so the splash
    // screen is added; returning at 13600 gives exactly 3600 and play continues. A device clock
    // set back gives a negative value, which also continues.
    const double away = nowSeconds() - defaults()->getDouble("enteredBackgroundTime");
    if (away > kRelaunchSeconds) {
        // Syncing is switched off before the splash screen is added, so the start-up sequence
        // begins with it off.
        ostrelune::OstreUserDataManager::getInstance()->getUserObject()->setCanSyncData(false);
        addSplashScreen();
    }
    // Back from maintenance: start over, so the configuration is asked again.
    if (vqr::GlobalsUtils::getInstance()->getMaintenanceModeEnabled())
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("kRelaunchGame");
    if (vqr::GlobalsUtils::getInstance()->getForceUpdateEnabled()) {
        dunmere::MiscAdapter::GetInstance()->ShowNativeForceUpdateAlert(
            "Update is available!", "Good news! A new version of the game is available.", "Update",
            platform::Settings::getString("storePageUrl"));
    }
    ostrelune::OstreGameData::getInstance()->getServerTimeForHourlyBonus();
    // True when the free daily card has not been played or a purchased card is active. The reset
    // time then restarts from the device clock; otherwise the server is asked.
    const bool dailyLocally =
        !defaults()->getBool("freeDailyScratcherPlayed") || defaults()->getBool("ScratchScreenPurchasedActive");
    if (dailyLocally) {
        defaults()->setDouble(nowSeconds(), "dailyBonusResetTime");
        // The new reset time is stored before the notification, so that whoever handles it reads
        // the fresh value.
        defaults()->synchronize();
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("CheckForBonusStatus");
    } else {
        ostrelune::OstreGameData::getInstance()->getServerTimeForDailyBonus();
    }
}
