#include "bonus/DailyBonus.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "bonus/HourlyBonus.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/Log.h"
#include "screens/GlobalsUtils.h"
#include "services/MiscAdapter.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace vqr {

namespace {
dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }
void postCheck() { dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("CheckForBonusStatus"); }
}  // namespace

void DailyBonus::ConsumeAndPay(double now, long long coins) {
    GlobalsUtils::getInstance()->setIsNeedToShowBuyScreenForDailyBonus(false);
    // The consumption first: the coins' own write then carries both.
    defaults()->setBool(true, "freeDailyScratcherPlayed");
    defaults()->setBool(false, "ScratchScreenPurchasedActive");
    defaults()->setDouble(std::trunc(now) + kPeriodSeconds, "dailyBonusResetTime");
    ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
    if (user && coins > 0) user->addCoins(static_cast<int>(coins > INT_MAX ? INT_MAX : coins));
    defaults()->synchronize();
    postCheck();
}

void DailyBonus::ResetSucceeded() {
    platform::log("[DNM] Daily Bonus Reset Success");
    postCheck();
    ostrelune::OstreGameData::getInstance()->getServerTimeForDailyBonus(false);
}

void DailyBonus::ResetFailed(double now) {
    std::printf("Daily Bonus Reset Fail\n");
    defaults()->setDouble(std::trunc(now) + kPeriodSeconds, "dailyBonusResetTime");
    defaults()->synchronize();
    postCheck();
}

void DailyBonus::ScheduleReminder() {
    if (defaults()->getBool("isPushNotificationDisabled")) return;
    dunmere::MiscAdapter::GetInstance()->SetLocalNotificationForDailyBonusWithTimeRemaining(kPeriodSeconds);
}

}  // namespace vqr
