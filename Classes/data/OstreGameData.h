#pragma once

#include "data/AbstractGameDataManager.h"

#include "platform/Array.h"
#include "platform/Selector.h"

#include <string>

namespace ostrelune {

class UserSegmentationVO;

// The game data store of the process: the game-data document and promotion
// data of its base, a few configuration values, and the readers that turn
// sheets into value objects. Readers walk rows in sheet order and build new
// objects at every call (a missing sheet gives an empty array, or null from
// the readers that hand out the sheet itself); only the segmentation table
// is kept, built once at its first use. Lives for the process; GL thread.
class OstreGameData : public AbstractGameDataManager {
public:
    static OstreGameData* getInstance();

    virtual bool getIsNativeXEnabled() { return isNativeXEnabled; }
    virtual void setIsNativeXEnabled(bool v) { isNativeXEnabled = v; }
    virtual int getHourlyBonusCoins() { return hourlyBonusCoins; }
    virtual void setHourlyBonusCoins(int v) { hourlyBonusCoins = v; }
    // Coins a new player starts with; 0 until the game data sets it.
    virtual int getWelcomeBonusCoins() { return welcomeBonusCoins; }
    virtual void setWelcomeBonusCoins(int v) { welcomeBonusCoins = v; }
    // User action -> UserSegmentationVO; retained.
    virtual platform::Dictionary* getUserSegmentation() { return userSegmentation; }
    virtual void setUserSegmentation(platform::Dictionary* table);
    virtual int getXpToActivateOfferwall() { return xpToActivateOfferwall; }
    virtual void setXpToActivateOfferwall(int v) { xpToActivateOfferwall = v; }
    virtual bool getIsPromoViewShown() { return isPromoViewShown; }
    virtual void setIsPromoViewShown(bool v) { isPromoViewShown = v; }
    virtual bool getIsPromoRewardScreenShown() { return isPromoRewardScreenShown; }
    virtual void setIsPromoRewardScreenShown(bool v) { isPromoRewardScreenShown = v; }

    // Autoreleased arrays of new value objects, one per row.
    platform::Array* getCoinPackages();
    platform::Array* getGameCategory();
    platform::Array* getJokersWildCategories();
    platform::Array* getJacksOrBetterCategories();
    // The rows whose "anteAmount" reads as the ante; rows without one are skipped.
    platform::Array* getPayTableOfJokersWild(int ante);
    platform::Array* getPayTableOfJacksOrBetter(int ante);
    platform::Array* getPayTableOfProgressiveJackpot(int ante);
    // Up to four scratch cells (rows 0-3); rows 4 and 5 set the global
    // free-scratcher and jackpot coins.
    platform::Array* getScratchObjectValues();
    // The sheets themselves, or null.
    platform::Array* getDoubleOrNothingPackValues() { return getSheetData("doubleOrNothing"); }
    platform::Array* getAchievementObjectValues() { return getSheetData("achievements"); }
    platform::Array* getAchievementInfo() { return getSheetData("achievementsInfo"); }
    // The factors of the action, or null; builds the table on first use.
    UserSegmentationVO* getUserSegmentationFactorVO(std::string action);
    void initializeUserSegment();
    // A new array (the caller's one reference) with the one promoted game;
    // empty without promotion data.
    platform::Array* getCrossPromoDataValues();
    // Autoreleased: one quest per "quests" row; the "id" values of "questTags".
    platform::Array* getQuests();
    platform::Array* getObjectives();

    // The server calls; each returns at once, its reply reaches the handler
    // below at a later frame, on the GL thread.
    // "GameData.getGameConfig"("1.6", "android").
    void getGameConfig();
    // "GameData.getGameData"().
    void gameDataServerCall();
    // "User.getCrossPromo"("android").
    void gamePromoServerCall();
    // "User.getDailyBonus" / "User.getHourlyBonus" with the player id (the
    // user id, else the unique game id). A failure reaches the start-up
    // screen only for a call of its player-data step (`forStartUp`); any
    // other is logged.
    void getServerTimeForDailyBonus(bool forStartUp = false);
    void getServerTimeForHourlyBonus(bool forStartUp = false);
    // "User.getCountryCode"().
    void getCountryCodeFromServer();
    static void GameDataServerCall() { getInstance()->gameDataServerCall(); }
    static void GetGameConfig() { getInstance()->getGameConfig(); }

    // The reply handlers. A reply without the members they descend into is a
    // failure (logged), never half applied.
    void getGameConfigSuccess(platform::Object* result);
    void getGameConfigFailed(platform::Object* reply);
    // Takes a document with a "content" object (else the old one stays and
    // the step fails), then the bonus coins.
    void gameDataReadComplete(platform::Object* object) override;
    void gameDataReadFailed(platform::Object* reply);
    void gamePromoReadComplete(platform::Object* result);
    void gamePromoReadFailed(platform::Object* reply);
    // Only a whole "remainingTime" of at least 0 sets the reset time (a
    // missing one reads as 0: ready at once); anything else is refused.
    void DailyBonusReadSuccess(platform::Object* result);
    void DailyBonusReadFail(platform::Object* reply);
    void HourlyBonusReadSuccess(platform::Object* result);
    void HourlyBonusReadFail(platform::Object* reply);
    void CountryCodeReadSuccess(platform::Object* result);
    void CountryCodeReadFail(platform::Object* reply);
    // The hourly and welcome bonus coins from the first "mobiledefaults" row
    // (1500 and 50000 without the sheet).
    void setHourlyBonus();
    // "kRelaunchGame" after maintenance: every screen goes, the start-up screen comes.
    void reLaunchGame(platform::Object* unused);

private:
    OstreGameData();
    void askBonus(const char* method, platform::SelectorObject success, platform::SelectorObject failure);
    // A bonus reply: stores now + "remainingTime" under the key (or now when
    // `readyNow`), announces it; false when the reply is refused.
    bool takeBonusTime(platform::Object* result, const char* logFormat, const char* key, bool readyNow);
    void bonusFailed(const char* message, bool& forStartUp);
    // The no-network pop-up for a bonus call that failed for a known player
    // outside start-up: one at a time, shown again only once it has closed.
    void showNoNetworkPopUp();
    void NoNetworkPopUpClosed(platform::Object* unused);
    bool noNetworkPopUpShown_ = false;
    void configFailed(const char* why);
    bool dailyForStartUp_ = false;
    bool hourlyForStartUp_ = false;
    platform::Array* categories(const char* id);
    platform::Array* payTable(const char* sheet, int ante);

    bool isNativeXEnabled = false;
    int hourlyBonusCoins = 1500;
    int welcomeBonusCoins = 0;
    platform::Dictionary* userSegmentation = nullptr;
    int xpToActivateOfferwall = 50;
    bool isPromoViewShown = false;
    bool isPromoRewardScreenShown = false;
};

} // namespace ostrelune
