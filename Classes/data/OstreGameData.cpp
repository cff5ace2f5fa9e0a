#include "data/OstreGameData.h"

#include "DNMEngine/network/JSONRPCClient.h"
#include "bonus/WinObject.h"
#include "data/CoinPackageVO.h"
#include "data/GameCategoryVO.h"
#include "data/OstreUserDataManager.h"
#include "data/PayTableVO.h"
#include "data/UserSegmentationVO.h"
#include "screens/GlobalsUtils.h"
#include "services/CrossPromoGame.h"
#include "services/Quest.h"

#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/String.h"

#include <cstdio>
#include <string>

namespace ostrelune {

namespace {

platform::Dictionary* rowAt(platform::Array* sheet, std::size_t i) {
    return dynamic_cast<platform::Dictionary*>(sheet->objectAtIndex(i));
}

const platform::String* scalar(const platform::Dictionary* row, const std::string& key) {
    return row ? dynamic_cast<const platform::String*>(row->objectForKey(key)) : nullptr;
}

std::string textOf(const platform::Dictionary* row, const std::string& key) {
    const platform::String* s = scalar(row, key);
    return s ? s->getString() : std::string();
}

int intOf(const platform::Dictionary* row, const std::string& key) {
    const platform::String* s = scalar(row, key);
    return s ? s->intValue() : 0;
}

// Calls f(row) for each row of the sheet that is an object; other rows are logged and skipped.
template <class F>
void eachRow(platform::Array* sheet, const char* name, F f) {
    if (!sheet) return;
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
    out->addObject(vo);
}

} // namespace

OstreGameData::OstreGameData() {
    userSegmentation = nullptr;
    xpToActivateOfferwall = 50;
}

OstreGameData* OstreGameData::getInstance() {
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
        if (row->objectForKey("anteAmount") && intOf(row, "anteAmount") == ante) addFilled<PayTableVO>(out, row);
    });
    return out;
}

platform::Array* OstreGameData::getPayTableOfJokersWild(int ante) { return payTable("payTableJokersWild", ante); }
platform::Array* OstreGameData::getPayTableOfJacksOrBetter(int ante) { return payTable("payTableJacksOrBetter", ante); }
platform::Array* OstreGameData::getPayTableOfProgressiveJackpot(int ante) {
    return payTable("payTableProgressiveJackpot", ante);
}

platform::Array* OstreGameData::getScratchObjectValues() {
    platform::Array* out = platform::Array::create();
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
    if (!getUserSegmentation()) initializeUserSegment();
    platform::Dictionary* table = getUserSegmentation();
    return table ? dynamic_cast<UserSegmentationVO*>(table->objectForKey(action)) : nullptr;
}

void OstreGameData::initializeUserSegment() {
    auto* table = new platform::Dictionary();
    eachRow(getSheetData("userSegmentation"), "userSegmentation", [&](platform::Dictionary* row) {
        auto* vo = new UserSegmentationVO();  // autoreleased by VO
        vo->fromObj(row);
        table->setObject(vo, textOf(row, "userAction"));
    });
    setUserSegmentation(table);
    table->release();
}

platform::Array* OstreGameData::getCrossPromoDataValues() {
    auto* out = new platform::Array();
    platform::Dictionary* promo = getPromoData();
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
        if (platform::Object* id = row->objectForKey("id")) out->addObject(id);
    });
    return out;
}

void OstreGameData::askBonus(const char* method, platform::SelectorObject success, platform::SelectorObject failure) {
    std::string id = OstreUserDataManager::getInstance()->playerId();
    if (platform::Settings::getBool("logBodies")) {  // the id is player data
        std::printf("User ID %s\n", id.c_str());
        std::fflush(stdout);
    }
    dunmere::JSONRPCClient::CallServerMethodWithParams(this, success, this, failure, method, id.c_str(), "__null__");
}

void OstreGameData::getServerTimeForHourlyBonus() {
    askBonus("User.getHourlyBonus", VQ_SEL_OBJECT(OstreGameData::HourlyBonusReadSuccess),
             VQ_SEL_OBJECT(OstreGameData::HourlyBonusReadFail));
}

void OstreGameData::getServerTimeForDailyBonus() {
    askBonus("User.getDailyBonus", VQ_SEL_OBJECT(OstreGameData::DailyBonusReadSuccess),
             VQ_SEL_OBJECT(OstreGameData::DailyBonusReadFail));
}

// The bonus replies are taken in by the game data's own logic, still to come.
void OstreGameData::HourlyBonusReadSuccess(platform::Object*) { platform::logTag("DNM", "hourly bonus read"); }
void OstreGameData::HourlyBonusReadFail(platform::Object*) { platform::logTag("DNM", "hourly bonus read failed"); }
void OstreGameData::DailyBonusReadSuccess(platform::Object*) { platform::logTag("DNM", "daily bonus read"); }
void OstreGameData::DailyBonusReadFail(platform::Object*) { platform::logTag("DNM", "daily bonus read failed"); }

} // namespace ostrelune
