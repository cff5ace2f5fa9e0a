/*
 * Builds value objects from the sheets of the game-data document and applies what the server
 * answers to configuration, promotion, bonus and country calls. Each request hands this object and
 * two handlers to the JSON-RPC client; where a success handler checks its reply, a bad one goes on
 * to the failure handler, so both kinds of failure end in one place. Start-up steps report to
 * PreLoadingScreen, while bonus replies store a reset time in the user defaults and announce it.
 * The sheet readers work on the document that gameDataReadComplete() took in last.
 */
#include "data/OstreGameData.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMLoadingScreen.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "bonus/WinObject.h"
#include "data/CoinPackageVO.h"
#include "data/GameCategoryVO.h"
#include "data/OstreUserDataManager.h"
#include "data/PayTableVO.h"
#include "data/ReplyFields.h"
#include "data/User.h"
#include "data/UserSegmentationVO.h"
#include "screens/GlobalsUtils.h"
#include "screens/PreLoadingScreen.h"
#include "services/CrossPromoGame.h"
#include "services/MiscAdapter.h"
#include "services/Quest.h"
#include "store/NoNetworkConnectionPopUpScreen.h"

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/String.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace ostrelune {

namespace {

// Null for a row that is not an object. The index must be below the sheet's count, which each
// caller checks first.
platform::Dictionary* rowAt(platform::Array* sheet, std::size_t i) {
    return dynamic_cast<platform::Dictionary*>(sheet->objectAtIndex(i));
}

// Null when the row is null, the key is absent or the value is not a string, so the two readers
// below need a single test.
const platform::String* scalar(const platform::Dictionary* row, const std::string& key) {
    return row ? dynamic_cast<const platform::String*>(row->objectForKey(key)) : nullptr;
}

std::string textOf(const platform::Dictionary* row, const std::string& key) {
    const platform::String* s = scalar(row, key);
    return s ? s->getString() : std::string();
}

// A missing value reads as 0, just as a written 0 does. Where the two differ the caller looks for
// the key itself, as payTable() does for "anteAmount".
int intOf(const platform::Dictionary* row, const std::string& key) {
    const platform::String* s = scalar(row, key);
    return s ? s->intValue() : 0;
}

// Calls f(row) for each row of the sheet that is an object; other rows are logged and skipped.
template <class F>
void eachRow(platform::Array* sheet, const char* name, F f) {
    // A missing sheet counts as one without rows, so the readers that fill an array return an
    // empty one for it.
    if (!sheet) return;
    // The count is read once, so f must not remove rows from the sheet it is walking.
    for (std::size_t i = 0, n = sheet->count(); i < n; ++i) {
        platform::Dictionary* row = rowAt(sheet, i);
        if (!row) {
            platform::logTag("GameData", "row %zu of \"%s\" is not an object; skipped", i, name);
            continue;
        }
        f(row);
    }
}

// A value object of type T filled from the row, added to the array.
template <class T>
void addFilled(platform::Array* out, platform::Dictionary* row) {
    T* vo = new T();  // autoreleased by VO
    vo->fromObj(row);
    // The array's reference is what keeps the object once the autorelease pool drains.
    out->addObject(vo);
}

} // namespace

OstreGameData::OstreGameData() {
    userSegmentation = nullptr;
    xpToActivateOfferwall = 50;
}

OstreGameData* OstreGameData::getInstance() {
    // Made at the first call and not deleted, so the handlers given to server calls have a live
    // target until the process ends. The check takes no lock and relies on the GL thread.
    static OstreGameData* instance = nullptr;
    if (!instance) {
        instance = new OstreGameData();
        instance->setUserSegmentation(nullptr);
        instance->setHourlyBonusCoins(1500);
        instance->setIsPromoViewShown(false);
        instance->setIsPromoRewardScreenShown(false);
        instance->setIsNativeXEnabled(false);
    }
    return instance;
}

// Takes a reference of its own and drops the one on the old table. The new table is retained
// before the old one is released, in case the old one holds the last other reference to it.
void OstreGameData::setUserSegmentation(platform::Dictionary* table) {
    if (table == userSegmentation) return;
    if (table) table->retain();
    if (userSegmentation) userSegmentation->release();
    userSegmentation = table;
}

platform::Array* OstreGameData::getCoinPackages() {
    platform::Array* out = platform::Array::create();
    eachRow(getSheetData("inAppCredits"), "inAppCredits", [&](platform::Dictionary* row) { addFilled<CoinPackageVO>(out, row); });
    return out;
}

platform::Array* OstreGameData::categories(const char* id) {
    platform::Array* out = platform::Array::create();
    eachRow(getSheetData("gameTypes"), "gameTypes", [&](platform::Dictionary* row) {
        // A null id takes each row, while a given id must match exactly: "jokerswild" leaves out a
        // row whose "id" is "JokersWild" or absent.
        if (!id || textOf(row, "id") == id) addFilled<GameCategoryVO>(out, row);
    });
    return out;
}

platform::Array* OstreGameData::getGameCategory() { return categories(nullptr); }
platform::Array* OstreGameData::getJokersWildCategories() { return categories("jokerswild"); }
platform::Array* OstreGameData::getJacksOrBetterCategories() { return categories("jacksorbetter"); }

platform::Array* OstreGameData::payTable(const char* sheet, int ante) {
    platform::Array* out = platform::Array::create();
    eachRow(getSheetData(sheet), sheet, [&](platform::Dictionary* row) {
        // The key is tested as well as the value, since a missing "anteAmount" would read as 0 and
        // match an ante of 0.
        if (row->objectForKey("anteAmount") && intOf(row, "anteAmount") == ante) addFilled<PayTableVO>(out, row);
    });
    return out;
}

platform::Array* OstreGameData::getPayTableOfJokersWild(int ante) { return payTable("payTableJokersWild", ante); }
platform::Array* OstreGameData::getPayTableOfJacksOrBetter(int ante) { return payTable("payTableJacksOrBetter", ante); }
platform::Array* OstreGameData::getPayTableOfProgressiveJackpot(int ante) {
    return payTable("payTableProgressiveJackpot", ante);
}

// Values of 10, 20, 30, 40, 500 and 9000 give four cells, 10 to 40, then set the free-scratcher
// coins to 500 and the jackpot to 9000; a seventh row changes nothing. With fewer rows the two
// globals keep their earlier values.
platform::Array* OstreGameData::getScratchObjectValues() {
    platform::Array* out = platform::Array::create();
    // Counts the rows that are objects, not the positions in the sheet: a skipped row does not
    // advance it, so the next row takes its place.
    int index = 0;
    eachRow(getSheetData("scratchers"), "scratchers", [&](platform::Dictionary* row) {
        int value = intOf(row, "value");
        if (index < 4) {
            auto* cell = new dunmere::WinObject();
            cell->value = value;
            out->addObject(cell);
            cell->release();
        } else if (index == 4) {
            vqr::GlobalsUtils::getInstance()->setFreeScratcherBonusCoins(value);
        } else if (index == 5) {
            vqr::GlobalsUtils::getInstance()->setscratcherJackPotCoins(value);
        }
        ++index;
    });
    return out;
}

UserSegmentationVO* OstreGameData::getUserSegmentationFactorVO(std::string action) {
    // Built from the sheet loaded at the first call and then kept, so game data that arrives later
    // shows here after initializeUserSegment() has run again.
    if (!getUserSegmentation()) initializeUserSegment();
    platform::Dictionary* table = getUserSegmentation();
    return table ? dynamic_cast<UserSegmentationVO*>(table->objectForKey(action)) : nullptr;
}

void OstreGameData::initializeUserSegment() {
    auto* table = new platform::Dictionary();
    eachRow(getSheetData("userSegmentation"), "userSegmentation", [&](platform::Dictionary* row) {
        auto* vo = new UserSegmentationVO();  // autoreleased by VO
        vo->fromObj(row);
        // Rows are keyed by their "userAction"; of two rows with the same action the later one
        // stays.
        table->setObject(vo, textOf(row, "userAction"));
    });
    setUserSegmentation(table);
    // setUserSegmentation() has retained the table, so the reference from new is given back.
    table->release();
}

platform::Array* OstreGameData::getCrossPromoDataValues() {
    auto* out = new platform::Array();
    platform::Dictionary* promo = getPromoData();
    // Both exits hand over the reference from new, so the caller must release the empty array too.
    if (!promo) return out;
    auto* game = new CrossPromoGame(textOf(promo, "id"), textOf(promo, "package"), textOf(promo, "url"),
                                    intOf(promo, "coins"));
    out->addObject(game);
    game->release();
    return out;
}

platform::Array* OstreGameData::getQuests() {
    platform::Array* out = platform::Array::create();
    eachRow(getSheetData("quests"), "quests", [&](platform::Dictionary* row) {
        auto* quest = new dunmere::Quest();
        quest->init(row);
        out->addObject(quest);
        quest->release();
    });
    return out;
}

platform::Array* OstreGameData::getObjectives() {
    platform::Array* out = platform::Array::create();
    eachRow(getSheetData("questTags"), "questTags", [&](platform::Dictionary* row) {
        // The array gets the sheet's own "id" object, not a copy, so callers should treat it as
        // read-only. Rows without one are left out.
        if (platform::Object* id = row->objectForKey("id")) out->addObject(id);
    });
    return out;
}

// Both bonus calls go through here with the id that playerId() gives, not with the "bis_" form
// that the blob and coin calls use.
void OstreGameData::askBonus(const char* method, platform::SelectorObject success, platform::SelectorObject failure) {
    std::string id = OstreUserDataManager::getInstance()->playerId();
    std::printf("User ID %s\n", ReplyFields::traceId(id).c_str());
    std::fflush(stdout);
    // One object is the target of both selectors. "__null__" closes the parameter list; it stands
    // last even in calls that have no parameters.
    dunmere::JSONRPCClient::CallServerMethodWithParams(this, success, this, failure, method, id.c_str(), "__null__");
}

void OstreGameData::getGameConfig() {
    dunmere::JSONRPCClient::CallServerMethodWithParams(
        this, VQ_SEL_OBJECT(OstreGameData::getGameConfigSuccess), this, VQ_SEL_OBJECT(OstreGameData::getGameConfigFailed),
        "GameData.getGameConfig", User::kBuildVersion, "android", "__null__");
}

void OstreGameData::gameDataServerCall() {
    dunmere::JSONRPCClient::CallServerMethodWithParams(
        this, VQ_SEL_OBJECT(OstreGameData::gameDataReadComplete), this, VQ_SEL_OBJECT(OstreGameData::gameDataReadFailed),
        "GameData.getGameData", "__null__");
}

void OstreGameData::gamePromoServerCall() {
    dunmere::JSONRPCClient::CallServerMethodWithParams(
        this, VQ_SEL_OBJECT(OstreGameData::gamePromoReadComplete), this, VQ_SEL_OBJECT(OstreGameData::gamePromoReadFailed),
        "User.getCrossPromo", "android", "__null__");
}

void OstreGameData::getServerTimeForHourlyBonus(bool forStartUp) {
    // Kept in a member because the reply handler receives the reply alone; set before the call so
    // that the handler finds it.
    hourlyForStartUp_ = forStartUp;
    askBonus("User.getHourlyBonus", VQ_SEL_OBJECT(OstreGameData::HourlyBonusReadSuccess),
             VQ_SEL_OBJECT(OstreGameData::HourlyBonusReadFail));
}

void OstreGameData::getServerTimeForDailyBonus(bool forStartUp) {
    dailyForStartUp_ = forStartUp;
    askBonus("User.getDailyBonus", VQ_SEL_OBJECT(OstreGameData::DailyBonusReadSuccess),
             VQ_SEL_OBJECT(OstreGameData::DailyBonusReadFail));
}

void OstreGameData::getCountryCodeFromServer() {
    dunmere::JSONRPCClient::CallServerMethodWithParams(
        this, VQ_SEL_OBJECT(OstreGameData::CountryCodeReadSuccess), this, VQ_SEL_OBJECT(OstreGameData::CountryCodeReadFail),
        "User.getCountryCode", "__null__");
}

// ---- Configuration

void OstreGameData::configFailed(const char* why) {
    // A refused configuration ends in the same handler as a failed call, so start-up hears of both
    // in the same way.
    platform::logTag("GameData", "game configuration refused: %s", why);
    getGameConfigFailed(nullptr);
}

// A forced update or maintenance ends the method before any setting is applied and without a
// report to PreLoadingScreen, so the start-up step does not complete behind the alert.
void OstreGameData::getGameConfigSuccess(platform::Object* result) {
    platform::Dictionary* gameConfig = ReplyFields::dictionary(result, "gameConfig");
    if (!gameConfig) return configFailed("no \"gameConfig\" object");
    vqr::GlobalsUtils* globals = vqr::GlobalsUtils::getInstance();
    int forceUpdate = ReplyFields::integer(gameConfig, "forceUpdate");
    if (forceUpdate == 1) {
        platform::log("forceUpdate");
        globals->setForceUpdateEnabled(true);
        dunmere::MiscAdapter::GetInstance()->ShowNativeForceUpdateAlert(
            "Update is available!", "Good news! A new version of the game is available.", "Update",
            platform::Settings::getString("storePageUrl"));
        return;
    }
    if (forceUpdate != 0) return;
    platform::Dictionary* config = ReplyFields::dictionary(gameConfig, "config");
    if (!config) return configFailed("no \"config\" object");

    if (ReplyFields::integer(config, "isMaintenance") == 1) {
        dunmere::DNMNotificationCenter* center = dunmere::DNMNotificationCenter::sharedNotificationCenter();
        center->removeObserver(this, "kRelaunchGame");  // one registration however many notices
        // The relaunch is triggered from outside this class: "kRelaunchGame" runs reLaunchGame(),
        // which removes this registration again.
        center->addObserver(this, VQ_SEL_OBJECT(OstreGameData::reLaunchGame), "kRelaunchGame", nullptr);
        globals->setMaintenanceModeEnabled(true);
        dunmere::MiscAdapter::GetInstance()->ShowNativeMaintenanceModeAlert(
            ReplyFields::text(config, "maintenanceTitle"), ReplyFields::text(config, "maintenaceMessage"),
            ReplyFields::text(config, "maintenanceButtonTitle"));
        return;
    }

    globals->setInHouseAppID(ReplyFields::text(config, "inhouseID"));
    globals->setInHouseLiveURL(ReplyFields::text(config, "inhouseLink"));
    // Switches in the configuration are on for exactly 1; a 0 or a 2 leaves them off.
    globals->setNeedShowPrizeSDKPopup(ReplyFields::integer(config, "cataboomEnabled") == 1);
    globals->setIsAnyOfferWallEnabled(ReplyFields::integer(config, "isOfferWallEnabled") == 1);
    float bundle = ReplyFields::real(config, "achievementAssetsBundleVersionNumber");
    float document = ReplyFields::real(config, "achievementAssetsDocumentVersionNumber");
    dunmere::DNMUserDefaults* d = dunmere::DNMUserDefaults::standardUserDefaults();
    // The setters of the user defaults take the value first and the key second.
    d->setFloat(bundle, "bundleAchievementAssetsVersionNumber");
    d->synchronize();
    // The achievement bundle is due when the announced version is newer than
    // the one unpacked (or, before any, than the packaged one).
    float have = d->haveFloat("documentAchievementAssetsVersionNumber") ? d->getFloat("documentAchievementAssetsVersionNumber")
                                                                          : bundle;
    // With 1.0 unpacked and 1.2 announced the download is due. With nothing unpacked, the packaged
    // version is compared: 1.0 packaged and 1.0 announced is not due, and the flag stays as it
    // was, because the second branch needs an unpacked version.
    if (have < document) {
        globals->setAchievementVersionNumber(document);
        globals->setIsNeedToDownloadAchievementItems(true);
    } else if (d->haveFloat("documentAchievementAssetsVersionNumber")) {
        globals->setIsNeedToDownloadAchievementItems(false);
    }
    vqr::PreLoadingScreen::reportCompleted();
    // Reaching this point means that neither alert applies, so both flags are cleared; this
    // matters when a relaunch follows maintenance.
    globals->setForceUpdateEnabled(false);
    globals->setMaintenanceModeEnabled(false);
    globals->setnativeXTriggerPoint(ReplyFields::text(config, "nativeXTriggerPoint"));
    setIsNativeXEnabled(ReplyFields::integer(config, "nativeX") == 1);
    setXpToActivateOfferwall(ReplyFields::integer(config, "xpToActivateOfferwall"));
    platform::log("xpToActivateOfferwall = %d", getXpToActivateOfferwall());
}

void OstreGameData::getGameConfigFailed(platform::Object*) { vqr::PreLoadingScreen::reportFailed(); }

void OstreGameData::reLaunchGame(platform::Object*) {
    // The registration goes first, so one maintenance notice leads to one relaunch; the next
    // notice registers again.
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this, "kRelaunchGame");
    // The old screens go before the new start-up screen is loaded, so that it is not among those
    // removed.
    dunmere::EngineUtils::GetInstance()->getScreenManager()->RemoveAllScreens();
    dunmere::DNMLoadingScreen::GetInstance()->LoadScreen(new vqr::PreLoadingScreen());
}

// ---- Game data and promotion

void OstreGameData::gameDataReadComplete(platform::Object* object) {
    // Checked before the base class sees the object, because its version would take the document
    // in.
    if (!ReplyFields::dictionary(object, "content")) {
        platform::logTag("GameData", "game data without a \"content\" object refused; the old one stays");
        gameDataReadFailed(nullptr);
        return;
    }
    // The order matters: the base class takes in the document, then setHourlyBonus() reads the
    // "mobiledefaults" sheet. The other way round, the coins would come from the previous
    // document.
    AbstractGameDataManager::gameDataReadComplete(object);
    setHourlyBonus();
    vqr::PreLoadingScreen::reportCompleted();
}

void OstreGameData::gameDataReadFailed(platform::Object*) { vqr::PreLoadingScreen::reportFailed(); }

void OstreGameData::setHourlyBonus() {
    platform::Array* sheet = getSheetData("mobiledefaults");
    if (!sheet) {
        setHourlyBonusCoins(1500);
        setWelcomeBonusCoins(50000);
        return;
    }
    // The count is tested first because rowAt() needs an index in range; an empty sheet gives a
    // null row.
    platform::Dictionary* row = sheet->count() > 0 ? rowAt(sheet, 0) : nullptr;
    setHourlyBonusCoins(ReplyFields::integer(row, "hourlyBonus"));
    setWelcomeBonusCoins(ReplyFields::integer(row, "coin"));
}

void OstreGameData::gamePromoReadComplete(platform::Object* result) {
    auto* reply = dynamic_cast<platform::Dictionary*>(result);
    int status = ReplyFields::integer(reply, "status");
    platform::Dictionary* promo = nullptr;
    // A status of 0 or less is a valid answer that means no promotion: the step completes and the
    // promotion is switched off. A positive status promises one, so a reply that lacks it counts
    // as failed.
    if (status > 0) {
        auto* data = reply ? dynamic_cast<platform::Array*>(reply->objectForKey("data")) : nullptr;
        promo = data && data->count() > 0 ? rowAt(data, 0) : nullptr;
        if (!promo) {
            platform::logTag("GameData", "cross promotion of status %d without a promotion refused", status);
            gamePromoReadFailed(nullptr);
            return;
        }
    }
    // Refused replies have returned by now, so the step reports once, either here or in
    // gamePromoReadFailed().
    vqr::PreLoadingScreen::reportCompleted();
    if (!promo) {
        vqr::GlobalsUtils::getInstance()->setNeedToShowCrossPromo(false);
        std::printf("Cross Promo Disabled\n");
        std::fflush(stdout);
        return;
    }
    vqr::GlobalsUtils::getInstance()->setNeedToShowCrossPromo(true);
    std::printf("\nPromo Id :%s\n", ReplyFields::text(promo, "id").c_str());
    std::fflush(stdout);
    PromoDataReadComplete(promo);
}

void OstreGameData::gamePromoReadFailed(platform::Object*) {
    vqr::PreLoadingScreen::reportFailed();
    vqr::GlobalsUtils::getInstance()->setNeedToShowCrossPromo(false);
}

// ---- Bonus timers and country

bool OstreGameData::takeBonusTime(platform::Object* result, const char* logFormat, const char* key, bool readyNow) {
    auto* reply = dynamic_cast<platform::Dictionary*>(result);
    long long remaining = 0;
    // Nothing has been stored before this check, so a refused reply leaves the earlier reset time
    // in place.
    if (reply && reply->objectForKey("remainingTime") && !ReplyFields::wholeSeconds(reply, "remainingTime", remaining)) {
        platform::logTag("DNM", "%s: \"remainingTime\" \"%s\" is no whole number of seconds; refused", key,
                         ReplyFields::text(reply, "remainingTime").c_str());
        return false;
    }
    platform::log(logFormat, static_cast<long>(remaining));
    long now = static_cast<long>(std::time(nullptr));
    platform::log("[DNM] secondsForCurrentTime : %ld", now);
    dunmere::DNMUserDefaults* d = dunmere::DNMUserDefaults::standardUserDefaults();
    d->setDouble(static_cast<double>(now) + static_cast<double>(remaining), key);
    // The current time replaces the computed one, so the bonus is due whatever the server
    // answered.
    if (readyNow) d->setDouble(static_cast<double>(std::time(nullptr)), key);
    d->synchronize();
    // Posted last, so that an observer that reads the defaults finds the new time.
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("CheckForBonusStatus");
    return true;
}

// Chooses who hears of the failure: the start-up screen for its own call, the log alone while
// there is no player, otherwise the player through the pop-up.
void OstreGameData::bonusFailed(const char* message, bool& forStartUp) {
    std::printf("%s\n", message);
    std::fflush(stdout);
    // Before the start-up knows the player no server can answer; its own step asks again.
    if (forStartUp) vqr::PreLoadingScreen::reportFailed();
    else if (OstreUserDataManager::getInstance()->playerId().empty())
        platform::logTag("DNM", "bonus timer not asked: no player yet");
    else showNoNetworkPopUp();
    // This is the caller's member; clearing it keeps the failure of a later call from reaching the
    // start-up screen.
    forStartUp = false;
}

void OstreGameData::showNoNetworkPopUp() {
    if (noNetworkPopUpShown_) return;
    // Set before the screen is added and cleared by the closing notification, so an hourly and a
    // daily call that fail together open one pop-up, not two.
    noNetworkPopUpShown_ = true;
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->addObserver(
        this, VQ_SEL_OBJECT(OstreGameData::NoNetworkPopUpClosed), "NoNetworkPopupClosed", nullptr);
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new vqr::NoNetworkConnectionPopUpScreen());
}

void OstreGameData::NoNetworkPopUpClosed(platform::Object*) {
    noNetworkPopUpShown_ = false;
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->removeObserver(this, "NoNetworkPopupClosed");
}

void OstreGameData::DailyBonusReadSuccess(platform::Object* result) {
    // Set by OstreUserDataManager::creditPurchase() with the scratch pack; while it is on, each
    // daily reply makes the bonus due now.
    bool purchased = dunmere::DNMUserDefaults::standardUserDefaults()->getBool("ScratchScreenPurchasedActive");
    // On a refusal dailyForStartUp_ must still hold its value, since the failure handler reads it
    // and then clears it.
    if (!takeBonusTime(result, "[DNM] secondsRemainsForDailyBonus : %ld", "dailyBonusResetTime", purchased))
        return DailyBonusReadFail(nullptr);
    dailyForStartUp_ = false;
}

void OstreGameData::DailyBonusReadFail(platform::Object*) {
    bonusFailed("\nServer Call For Daily Bonus Failed", dailyForStartUp_);
}

void OstreGameData::HourlyBonusReadSuccess(platform::Object* result) {
    // The same path as the daily reply, but no purchase makes the hourly bonus ready, hence the
    // fixed false.
    if (!takeBonusTime(result, "[DNM] secondsRemainsForHoulyBonus : %ld", "hourlyBonusResetTime", false))
        return HourlyBonusReadFail(nullptr);
    hourlyForStartUp_ = false;
}

void OstreGameData::HourlyBonusReadFail(platform::Object*) {
    bonusFailed("\nServer Call For Hourly Bonus Failed", hourlyForStartUp_);
}

void OstreGameData::CountryCodeReadSuccess(platform::Object* result) {
    vqr::PreLoadingScreen::reportCompleted();
    std::string code = ReplyFields::text(dynamic_cast<platform::Dictionary*>(result), "countryCode");
    platform::log("[cataboom] country Code : %s", code.c_str());
    vqr::GlobalsUtils* globals = vqr::GlobalsUtils::getInstance();
    dunmere::DNMUserDefaults* d = dunmere::DNMUserDefaults::standardUserDefaults();
    bool us = code == "US";
    globals->setIsCountryUS(us);
    // What follows runs for the first answer alone; with the mark stored, later answers update the
    // country flag and nothing else.
    if (d->getBool("isCataboomConfigured")) return;
    d->setBool(true, "isCataboomConfigured");
    if (us) globals->setIsNeedToShowBuyScreenForDailyBonus(false);
    d->setDouble(static_cast<double>(std::time(nullptr)), "dailyBonusResetTime");
    // "US" stores false, so the free daily scratcher counts as not yet played; any other code, an
    // empty one included, stores true.
    d->setBool(!us, "freeDailyScratcherPlayed");
}

void OstreGameData::CountryCodeReadFail(platform::Object*) {
    std::printf("\nServer Call For CountryCode Failed\n");
    std::fflush(stdout);
    vqr::PreLoadingScreen::reportFailed();
}

} // namespace ostrelune
