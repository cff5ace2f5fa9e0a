/*
 * Keeps the hourly bonus in the user defaults and in the live User object, and tells the rest of
 * the game through notifications. Collect works on the device alone: it tests the due time, writes
 * the next one together with the new balance, then updates the User. CallForPlayer sends the
 * server call; of the two reply handlers, one asks for the server's time and the other sets a
 * local one.
 */
#include "bonus/HourlyBonus.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/network/JSONRPCClient.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/Dictionary.h"
#include "platform/Log.h"
#include "services/MiscAdapter.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <cmath>
#include <cstdio>

namespace vqr {

namespace {
dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }
// Read every frame by the pop-ups' countdowns: made once.
const std::string kDueKey = "hourlyBonusResetTime";
}  // namespace

// Both times lose their fraction before the subtraction, so the result moves in whole seconds: due
// 5000 and now 4999.9 give 1, now 5000.0 gives 0.
long long HourlyBonus::SecondsLeft(double now) {
    const double due = std::trunc(defaults()->getDouble(kDueKey));
    return static_cast<long long>(due) - static_cast<long long>(now);
}

int HourlyBonus::Collect(double now) {
    if (!IsDue(now)) return 0;
    const int coins = std::max(0, ostrelune::OstreGameData::getInstance()->getHourlyBonusCoins());
    ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
    // With no user or no coins to pay, the due time still moves on; only the balance is left out
    // of the write, and 0 is returned.
    const bool pays = user && coins > 0;
    // The sum is made in 64 bits and capped: 2147483000 + 1000 becomes 2147483647 instead of
    // overflowing an int.
    const int balance =
        pays ? static_cast<int>(std::min<std::int64_t>(std::int64_t{user->getTotalCoins()} + coins, INT_MAX)) : 0;
    // The next due time and the coins in one write: the file never holds one without the other.
    auto* values = new platform::Dictionary();
    values->setObject(dunmere::DNMString::createWithDouble(std::trunc(now) + kPeriodSeconds), "hourlyBonusResetTime");
    if (pays) {
        values->setObject(dunmere::DNMString::createWithInt(balance), "totalCoins");
        values->setObject(dunmere::DNMString::createWithInt(1), "syncedFrom");
    }
    if (!defaults()->setObjectsAndSynchronize(values))
        platform::log("[DNM] the hourly bonus is collected, but the user defaults could not be written");
    values->release();
    if (!pays) return 0;
    // The User changes before the notification goes out, so observers that read it see the new
    // balance.
    user->setTotalCoins(balance);
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("RefreshGameDatas");
    return coins;
}

std::string HourlyBonus::PlayerId() {
    ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
    if (!user) return std::string();
    const std::string id = user->getUserID();
    return id.empty() ? user->getUniqueGameID() : id;
}

void HourlyBonus::CallForPlayer(const char* method, platform::Object* target, platform::SelectorObject success,
                                platform::SelectorObject failure) {
    // Keeps the target alive while the reply is on its way.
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
    // Replaces the due time an earlier Collect stored, counting the hour from the time passed in.
    defaults()->setDouble(std::trunc(now) + kPeriodSeconds, "hourlyBonusResetTime");
    defaults()->synchronize();
}

void HourlyBonus::ScheduleReminder() {
    if (defaults()->getBool("isPushNotificationDisabled")) return;
    dunmere::MiscAdapter::GetInstance()->SetLocalNotificationForHourlyBonusWithTimeRemaining(kPeriodSeconds);
}

}  // namespace vqr
