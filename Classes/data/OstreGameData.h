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

    // Ask the server for the bonus timers ("User.getHourlyBonus",
    // "User.getDailyBonus"); the replies arrive later, on the GL thread.
    void getServerTimeForHourlyBonus();
    void getServerTimeForDailyBonus();

    void HourlyBonusReadSuccess(platform::Object* result);
    void HourlyBonusReadFail(platform::Object* reply);
    void DailyBonusReadSuccess(platform::Object* result);
    void DailyBonusReadFail(platform::Object* reply);

private:
    OstreGameData();
    void askBonus(const char* method, platform::SelectorObject success, platform::SelectorObject failure);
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
