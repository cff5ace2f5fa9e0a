/*
 * Holds flags, counters, amounts, identifiers and shared objects in one process-wide instance that
 * outside code reaches through getInstance. Most accessors just read or write one field in memory;
 * no setter saves its value, so a new process starts again from the initializers. Three kinds of
 * field need more care: object pointers, whose setters swap a retained reference; atomics, which
 * more than one thread may touch; and the status text, which has its own mutex. The static pop-up
 * methods work on a field of the same instance and use a private flag to keep an unload from
 * starting a load. The number formatters use no state.
 */
#pragma once

#include "platform/Object.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <mutex>

namespace platform {
class Dictionary;
}

namespace ostrelune {
class EventVo;
}

namespace vqr {

class BuyPopUpScreen;

// The state the game's screens and managers share beyond one screen: start-up
// and pop-up flags, bonus counters, Double-or-Nothing amounts, the sweepstakes
// state, the achievement download, values of the server's configuration and
// the service identifiers (settings); and the game's number formats. Object
// fields are retained, text fields copied. GL thread only, except the three
// achievement-download fields, which are atomic (the download's worker writes
// them). The instance lives for the process.
class GlobalsUtils : public platform::Object {
public:
    // The first call points the JSON-RPC client at the "serverUrl" setting,
    // makes the instance and loads "Events.json" and
    // "PlaynomicsMilestones.json" from the package.
    static GlobalsUtils* getInstance();

    virtual bool getForceUpdateEnabled() const { return forceUpdateEnabled_; }
    virtual void setForceUpdateEnabled(bool v) { forceUpdateEnabled_ = v; }
    virtual bool getMaintenanceModeEnabled() const { return maintenanceModeEnabled_; }
    virtual void setMaintenanceModeEnabled(bool v) { maintenanceModeEnabled_ = v; }
    virtual bool getTutorialEnabled() const { return tutorialEnabled_; }
    virtual void setTutorialEnabled(bool v) { tutorialEnabled_ = v; }
    virtual bool getIsW3iAdShown() const { return isW3iAdShown_; }
    virtual void setIsW3iAdShown(bool v) { isW3iAdShown_ = v; }
    virtual bool getScatchScreenActive() const { return scatchScreenActive_; }
    virtual void setScatchScreenActive(bool v) { scatchScreenActive_ = v; }
    // The pointer is borrowed: a caller that keeps it past the next set must retain it. It is null
    // when the packaged file did not parse to a dictionary.
    virtual platform::Dictionary* getCustomEvents() const { return customEvents_; }
    virtual void setCustomEvents(platform::Dictionary* v);
    // Loaded and owned the same way as the events dictionary, so a caller has to allow for null
    // here too.
    virtual platform::Dictionary* getPlaynomicsMilestones() const { return playnomicsMilestones_; }
    virtual void setPlaynomicsMilestones(platform::Dictionary* v);
    // getInstance does not fill this one, so it is null until a caller sets it.
    virtual ostrelune::EventVo* getCustomEventVo() const { return customEventVo_; }
    virtual void setCustomEventVo(ostrelune::EventVo* v);
    // The conversion to bool is an atomic load, so a change made on another thread is seen here
    // without a lock.
    virtual bool getIsTouchDisable() const { return isTouchDisable_; }
    virtual void setIsTouchDisable(bool v) { isTouchDisable_ = v; }
    virtual bool getIsNeedToShowBuyScreenForHourlyBonus() const { return isNeedToShowBuyScreenForHourlyBonus_; }
    virtual void setIsNeedToShowBuyScreenForHourlyBonus(bool v) { isNeedToShowBuyScreenForHourlyBonus_ = v; }
    virtual bool getIsNeedToShowBuyScreenForDailyBonus() const { return isNeedToShowBuyScreenForDailyBonus_; }
    virtual void setIsNeedToShowBuyScreenForDailyBonus(bool v) { isNeedToShowBuyScreenForDailyBonus_ = v; }
    virtual bool getIsNeedToShowFBLoginAlertView() const { return isNeedToShowFBLoginAlertView_; }
    virtual void setIsNeedToShowFBLoginAlertView(bool v) { isNeedToShowFBLoginAlertView_ = v; }
    virtual bool getIsAppMinimizedState() const { return isAppMinimizedState_; }
    virtual void setIsAppMinimizedState(bool v) { isAppMinimizedState_ = v; }
    virtual bool getIsNeedToForceUpdate() const { return isNeedToForceUpdate_; }
    virtual void setIsNeedToForceUpdate(bool v) { isNeedToForceUpdate_ = v; }
    virtual bool getNonRewardInterstitialAdNotAvailable() const { return nonRewardInterstitialAdNotAvailable_; }
    virtual void setNonRewardInterstitialAdNotAvailable(bool v) { nonRewardInterstitialAdNotAvailable_ = v; }
    // Text getters return a copy, so a string a caller already has does not change when the field
    // is set again.
    virtual std::string getGoogleAnalyticsTestID() const { return googleAnalyticsTestID_; }
    virtual void setGoogleAnalyticsTestID(const std::string& v) { googleAnalyticsTestID_ = v; }
    // Unlike its test counterpart this is not filled by getInstance, and stays empty until a
    // caller sets it.
    virtual std::string getGoogleAnalyticsLiveID() const { return googleAnalyticsLiveID_; }
    virtual void setGoogleAnalyticsLiveID(const std::string& v) { googleAnalyticsLiveID_ = v; }
    virtual std::string getFlurryTestKey() const { return flurryTestKey_; }
    virtual void setFlurryTestKey(const std::string& v) { flurryTestKey_ = v; }
    virtual std::string getFlurryLiveKey() const { return flurryLiveKey_; }
    virtual void setFlurryLiveKey(const std::string& v) { flurryLiveKey_ = v; }
    virtual std::string getPlaynomicsTestKey() const { return playnomicsTestKey_; }
    virtual void setPlaynomicsTestKey(const std::string& v) { playnomicsTestKey_ = v; }
    virtual std::string getPlaynomicsLiveKey() const { return playnomicsLiveKey_; }
    virtual void setPlaynomicsLiveKey(const std::string& v) { playnomicsLiveKey_ = v; }
    virtual bool getNeedToShowCrossPromo() const { return needToShowCrossPromo_; }
    virtual void setNeedToShowCrossPromo(bool v) { needToShowCrossPromo_ = v; }
    virtual bool getCataboomPrizeWin() const { return cataboomPrizeWin_; }
    virtual void setCataboomPrizeWin(bool v) { cataboomPrizeWin_ = v; }
    virtual bool getCataboomScratcherScreen() const { return cataboomScratcherScreen_; }
    virtual void setCataboomScratcherScreen(bool v) { cataboomScratcherScreen_ = v; }
    // The status text is written by Java threads too: both take its lock.
    virtual std::string getCataboomServerStatus() const;
    // Assigning the text without the lock could change its buffer while the getter is copying it
    // on another thread.
    virtual void setCataboomServerStatus(const std::string& v);
    // Kept in memory only and false at the start, which is what ties it to the current session.
    virtual bool getUserRegistrationForPrizeSDKForCurrentSession() const { return userRegistrationForPrizeSDKForCurrentSession_; }
    virtual void setUserRegistrationForPrizeSDKForCurrentSession(bool v) { userRegistrationForPrizeSDKForCurrentSession_ = v; }
    // Atomic: a Java thread clears it.
    virtual bool getIsScratcherPurchaseInitiatedFromCataboom() const { return isScratcherPurchaseInitiatedFromCataboom_; }
    virtual void setIsScratcherPurchaseInitiatedFromCataboom(bool v) { isScratcherPurchaseInitiatedFromCataboom_ = v; }
    // Filled from the "attributionAdvertiserId" setting; the key that goes with it comes from
    // "attributionConversionKey".
    virtual std::string getMatAdTestId() const { return matAdTestId_; }
    virtual void setMatAdTestId(const std::string& v) { matAdTestId_ = v; }
    virtual std::string getmatAdLiveId() const { return matAdLiveId_; }
    virtual void setmatAdLiveId(const std::string& v) { matAdLiveId_ = v; }
    virtual std::string getInHouseAppID() const { return inHouseAppID_; }
    virtual void setInHouseAppID(const std::string& v) { inHouseAppID_ = v; }
    virtual std::string getInHouseLiveURL() const { return inHouseLiveURL_; }
    virtual void setInHouseLiveURL(const std::string& v) { inHouseLiveURL_ = v; }
    virtual bool getSupportWebViewActive() const { return supportWebViewActive_; }
    virtual void setSupportWebViewActive(bool v) { supportWebViewActive_ = v; }
    virtual std::string getmatAdTestKey() const { return matAdTestKey_; }
    virtual void setmatAdTestKey(const std::string& v) { matAdTestKey_ = v; }
    virtual std::string getmatAdLiveKey() const { return matAdLiveKey_; }
    virtual void setmatAdLiveKey(const std::string& v) { matAdLiveKey_ = v; }
    virtual std::string getChartBoostTestId() const { return chartBoostTestId_; }
    virtual void setChartBoostTestId(const std::string& v) { chartBoostTestId_ = v; }
    virtual std::string getChartBoostLiveId() const { return chartBoostLiveId_; }
    virtual void setChartBoostLiveId(const std::string& v) { chartBoostLiveId_ = v; }
    virtual std::string getnativeXTriggerPoint() const { return nativeXTriggerPoint_; }
    virtual void setnativeXTriggerPoint(const std::string& v) { nativeXTriggerPoint_ = v; }
    virtual bool getMenuSrceenTutorialSecondTimeVisit() const { return menuSrceenTutorialSecondTimeVisit_; }
    virtual void setMenuSrceenTutorialSecondTimeVisit(bool v) { menuSrceenTutorialSecondTimeVisit_ = v; }
    virtual bool getBuySuccessScreenActive() const { return buySuccessScreenActive_; }
    virtual void setBuySuccessScreenActive(bool v) { buySuccessScreenActive_ = v; }
    virtual bool getNeedShowPrizeSDKPopup() const { return needShowPrizeSDKPopup_; }
    virtual void setNeedShowPrizeSDKPopup(bool v) { needShowPrizeSDKPopup_ = v; }
    virtual bool getIsWinterOfferShownInCurrentSession() const { return isWinterOfferShownInCurrentSession_; }
    virtual void setIsWinterOfferShownInCurrentSession(bool v) { isWinterOfferShownInCurrentSession_ = v; }
    virtual std::string getChartBoostTestSignature() const { return chartBoostTestSignature_; }
    virtual void setChartBoostTestSignature(const std::string& v) { chartBoostTestSignature_ = v; }
    virtual std::string getChartBoostLiveSignature() const { return chartBoostLiveSignature_; }
    virtual void setChartBoostLiveSignature(const std::string& v) { chartBoostLiveSignature_ = v; }
    virtual int getXpAwardedPerWin() const { return xpAwardedPerWin_; }
    virtual void setXpAwardedPerWin(int v) { xpAwardedPerWin_ = v; }
    virtual int getFreeScratcherBonusCoins() const { return freeScratcherBonusCoins_; }
    virtual void setFreeScratcherBonusCoins(int v) { freeScratcherBonusCoins_ = v; }
    virtual int getscratcherJackPotCoins() const { return scratcherJackPotCoins_; }
    virtual void setscratcherJackPotCoins(int v) { scratcherJackPotCoins_ = v; }
    virtual bool getIsCountryUS() const { return isCountryUS_; }
    virtual void setIsCountryUS(bool v) { isCountryUS_ = v; }
    virtual bool getBonusSuccessScreenAdded() const { return bonusSuccessScreenAdded_; }
    virtual void setBonusSuccessScreenAdded(bool v) { bonusSuccessScreenAdded_ = v; }
    virtual bool getIsNeedShowOfferWall() const { return isNeedShowOfferWall_; }
    virtual void setIsNeedShowOfferWall(bool v) { isNeedShowOfferWall_ = v; }
    // Null before the first LoadBuyPopup and after UnloadBuyPopup. Either call can release the
    // pop-up held until then, so a pointer kept across them needs its own retain.
    virtual BuyPopUpScreen* getBuyPopUpScreen() const { return buyPopUpScreen_; }
    // Takes a reference of its own; a caller that created the pop-up still has to release the one
    // it got from new, as LoadBuyPopup does.
    virtual void setBuyPopUpScreen(BuyPopUpScreen* v);
    virtual int getBonusNotificationCount() const { return bonusNotificationCount_; }
    virtual void setBonusNotificationCount(int v) { bonusNotificationCount_ = v; }
    // Belongs to the instance and not to a screen, so the amount is still there after the screen
    // that set it has gone.
    virtual int getLastWonCoinsForDoubleOrNothing() const { return lastWonCoinsForDoubleOrNothing_; }
    virtual void setLastWonCoinsForDoubleOrNothing(int v) { lastWonCoinsForDoubleOrNothing_ = v; }
    virtual int getDoubleOrNothingWinCoins() const { return doubleOrNothingWinCoins_; }
    virtual void setDoubleOrNothingWinCoins(int v) { doubleOrNothingWinCoins_ = v; }
    virtual std::string getCurrentSelectedGameTypeForDON() const { return currentSelectedGameTypeForDON_; }
    virtual void setCurrentSelectedGameTypeForDON(const std::string& v) { currentSelectedGameTypeForDON_ = v; }
    // Each load and each store is atomic, but a get followed by a set is not one step: two threads
    // that both read 5 and both store 6 lose a count.
    virtual int getAchievementAssetsCount() const { return achievementAssetsCount_.load(); }
    virtual void setAchievementAssetsCount(int v) { achievementAssetsCount_.store(v); }
    virtual bool getIsAnyOfferWallEnabled() const { return isAnyOfferWallEnabled_; }
    virtual void setIsAnyOfferWallEnabled(bool v) { isAnyOfferWallEnabled_ = v; }
    // Atomic by itself only. Reading this flag and then the count gives values from two moments,
    // and the worker may have changed one in between.
    virtual bool getIsNeedToDownloadAchievementItems() const { return isNeedToDownloadAchievementItems_.load(); }
    virtual void setIsNeedToDownloadAchievementItems(bool v) { isNeedToDownloadAchievementItems_.store(v); }
    // A plain float, unlike the download fields around it, so it must not be shared with the
    // worker. Exact comparison needs care: 1.1 stored as a float is not equal to the double 1.1.
    virtual float getAchievementVersionNumber() const { return achievementVersionNumber_; }
    virtual void setAchievementVersionNumber(float v) { achievementVersionNumber_ = v; }
    // Checking for false and then setting true does not claim the download for one thread, since
    // two threads can both read false before either stores.
    virtual bool getAchievementAssetsDownloadInProgress() const { return achievementAssetsDownloadInProgress_.load(); }
    virtual void setAchievementAssetsDownloadInProgress(bool v) { achievementAssetsDownloadInProgress_.store(v); }

    // Observer of "ActivityIndicatorNotif": a true bool shows the device's
    // activity indicator, anything else hides it.
    void ActivityIndicatorNotif(platform::Object* object);

    // Builds a fresh coin-store pop-up in BuyPopUpScreen (letting go of the
    // one held) and has it load the store's atlases, so the store opens at
    // once. Not carried out while UnloadBuyPopup runs.
    static void LoadBuyPopup();
    // Has the held pop-up unload its content, then empties the field; the
    // pop-up lives until its unloading has returned.
    static void UnloadBuyPopup();

    // Short display text: up to 99999 with separators, then "123.4K", "1.2M",
    // "2.1B" (one decimal, truncated).
    static std::string NumberFormatter(int value);
    // Thousands separators ("1,234,567"); "" for a negative value.
    static std::string AddCommasInNumber(std::int64_t value);

private:
    // Private, so outside code has to go through getInstance, which also does the loading; the
    // constructor itself only registers the observer.
    GlobalsUtils();
    // Private, so outside code cannot delete the shared object directly.
    ~GlobalsUtils() override;

    // The initializers give the values in force during construction; getInstance then sets some of
    // the fields again before it returns the instance for the first time.
    bool forceUpdateEnabled_ = false;
    bool maintenanceModeEnabled_ = false;
    bool tutorialEnabled_ = false;
    bool isW3iAdShown_ = false;
    bool scatchScreenActive_ = false;
    // Released in the destructor, like the two pointers below. Write them through their setters
    // only: a bare assignment would leak the old object and later release one that was never
    // retained here.
    platform::Dictionary* customEvents_ = nullptr;
    platform::Dictionary* playnomicsMilestones_ = nullptr;
    ostrelune::EventVo* customEventVo_ = nullptr;
    // Written by the interstitial's callback on the Java side's thread.
    std::atomic<bool> isTouchDisable_{false};
    bool isNeedToShowBuyScreenForHourlyBonus_ = false;
    bool isNeedToShowBuyScreenForDailyBonus_ = false;
    bool isNeedToShowFBLoginAlertView_ = false;
    bool isAppMinimizedState_ = false;
    // The one flag that starts true, and getInstance leaves it alone, so readers see true until
    // some caller clears it.
    bool isNeedToForceUpdate_ = true;
    // Atomic like the touch flag above, so it can be set and read on different threads without a
    // lock.
    std::atomic<bool> nonRewardInterstitialAdNotAvailable_{false};
    std::string googleAnalyticsTestID_;
    std::string googleAnalyticsLiveID_;
    std::string flurryTestKey_;
    std::string flurryLiveKey_;
    std::string playnomicsTestKey_;
    std::string playnomicsLiveKey_;
    bool needToShowCrossPromo_ = false;
    bool cataboomPrizeWin_ = false;
    bool cataboomScratcherScreen_ = false;
    // Mutable so that the const getter can lock it. It guards the status text alone; the other
    // strings have no lock and must stay on one thread.
    mutable std::mutex cataboomServerStatusLock_;
    // Read or write this only with the mutex above held; a string copied while another thread
    // assigns it is undefined behavior.
    std::string cataboomServerStatus_;
    bool userRegistrationForPrizeSDKForCurrentSession_ = false;
    // A single flag needs no mutex, because each load or store is complete in itself.
    std::atomic<bool> isScratcherPurchaseInitiatedFromCataboom_{false};
    std::string matAdTestId_;
    std::string matAdLiveId_;
    std::string inHouseAppID_;
    std::string inHouseLiveURL_;
    bool supportWebViewActive_ = false;
    std::string matAdTestKey_;
    std::string matAdLiveKey_;
    std::string chartBoostTestId_;
    std::string chartBoostLiveId_;
    std::string nativeXTriggerPoint_;
    bool menuSrceenTutorialSecondTimeVisit_ = false;
    bool buySuccessScreenActive_ = false;
    bool needShowPrizeSDKPopup_ = false;
    bool isWinterOfferShownInCurrentSession_ = false;
    std::string chartBoostTestSignature_;
    std::string chartBoostLiveSignature_;
    // The value in force until a caller sets another; getInstance does not change it.
    int xpAwardedPerWin_ = 2;
    int freeScratcherBonusCoins_ = 0;
    int scratcherJackPotCoins_ = 0;
    bool isCountryUS_ = false;
    bool bonusSuccessScreenAdded_ = false;
    bool isNeedShowOfferWall_ = false;
    // Retained, and released by the destructor if still held. LoadBuyPopup replaces it, and
    // UnloadBuyPopup sets it to null once the unloading has returned.
    BuyPopUpScreen* buyPopUpScreen_ = nullptr;
    int bonusNotificationCount_ = 0;
    int lastWonCoinsForDoubleOrNothing_ = 0;
    int doubleOrNothingWinCoins_ = 0;
    std::string currentSelectedGameTypeForDON_;
    // The braces matter: before C++17 an atomic member cannot be initialized with an equals sign
    // and a value.
    std::atomic<int> achievementAssetsCount_{0};
    bool isAnyOfferWallEnabled_ = false;
    std::atomic<bool> isNeedToDownloadAchievementItems_{false};
    // Zero means no version has been set since the process started, unless a caller stored zero
    // itself.
    float achievementVersionNumber_ = 0;
    std::atomic<bool> achievementAssetsDownloadInProgress_{false};

    // True only while UnloadBuyPopup is inside the pop-up's UnloadContent; LoadBuyPopup returns at
    // once when it finds it set. It is a plain bool, so it stops a nested call on the same thread
    // and does not guard against a load from another one. It has no accessor, since only those two
    // methods use it.
    bool unloadingBuyPopup_ = false;
};

} // namespace vqr
