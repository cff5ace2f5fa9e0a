#include "bonus/HourlyBonus.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "services/MiscAdapter.h"

#include <cmath>
#include <cstdio>

namespace vqr {

namespace {
dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }
}  // namespace

long long HourlyBonus::SecondsLeft(double now) {
    const double due = std::trunc(defaults()->getDouble("hourlyBonusResetTime"));
    return static_cast<long long>(due) - static_cast<long long>(now);
}

int HourlyBonus::Collect(double now) {
    if (!IsDue(now)) return 0;
    const int coins = ostrelune::OstreGameData::getInstance()->getHourlyBonusCoins();
    // The due time first: the coins' own write then carries both.
    defaults()->setDouble(std::trunc(now) + kPeriodSeconds, "hourlyBonusResetTime");
    ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
    if (user && coins > 0) user->addCoins(coins);
    defaults()->synchronize();
    return coins > 0 ? coins : 0;
}

std::string HourlyBonus::PlayerId() {
    ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
    if (!user) return std::string();
    const std::string id = user->getUserID();
    return id.empty() ? user->getUniqueGameID() : id;
}

void HourlyBonus::CallForPlayer(const char* method, platform::Object* target, platform::SelectorObject success,
                                platform::SelectorObject failure) {
    target->retain();
    dunmere::JSONRPCClient::CallServerMethodWithParams(target, success, target, failure, method, PlayerId());
}

void HourlyBonus::ResetSucceeded() {
    std::printf("\nHourly Bonus Reset Success....");
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("CheckForBonusStatus");
    ostrelune::OstreGameData::getInstance()->getServerTimeForHourlyBonus(false);
}

void HourlyBonus::ResetFailed(double now) {
    std::printf("\nHourly Bonus Reset Fail....");
    defaults()->setDouble(std::trunc(now) + kPeriodSeconds, "hourlyBonusResetTime");
    defaults()->synchronize();
}

void HourlyBonus::ScheduleReminder() {
    if (defaults()->getBool("isPushNotificationDisabled")) return;
    dunmere::MiscAdapter::GetInstance()->SetLocalNotificationForHourlyBonusWithTimeRemaining(kPeriodSeconds);
}

}  // namespace vqr
