#include "data/OstreGameData.h"

#include "DNMEngine/network/JSONRPCClient.h"
#include "data/OstreUserDataManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#include <cstdio>
#include <string>

namespace ostrelune {

OstreGameData* OstreGameData::getInstance() {
    static OstreGameData* instance = new OstreGameData();
    return instance;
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
