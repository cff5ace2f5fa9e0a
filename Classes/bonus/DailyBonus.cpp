/*
 * Closes the day's scratch card by putting its flags, its next due time and any new balance into
 * one dictionary for a single user-defaults write, and brings the in-memory user up to date after
 * that. The server's reply to the reset arrives separately: success asks for the server's time,
 * failure falls back on the device clock. Paying and both reply paths post "CheckForBonusStatus"
 * once the defaults have been dealt with.
 */
#include "bonus/DailyBonus.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "bonus/HourlyBonus.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "DNMEngine/core/DNMString.h"
#include "platform/Dictionary.h"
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
    ostrelune::User* user = ostrelune::OstreUserDataManager::getInstance()->getUserObject();
    // The consumption and the coins in one write: the file never holds one without the other.
    auto* values = new platform::Dictionary();
    values->setObject(dunmere::DNMString::createWithBool(true), "freeDailyScratcherPlayed");
    values->setObject(dunmere::DNMString::createWithBool(false), "ScratchScreenPurchasedActive");
    // Whole seconds are stored: a now of 1000.7 gives 1000 + 86400 = 87400.
    values->setObject(dunmere::DNMString::createWithDouble(std::trunc(now) + kPeriodSeconds), "dailyBonusResetTime");
    int balance = 0;
    // With no user object, or with 0 or fewer coins, the card is still consumed, but the balance
    // keys stay out of the dictionary and the stored coins are left alone.
    const bool pays = user && coins > 0;
    if (pays) {
        const long long sum = static_cast<long long>(user->getTotalCoins()) + coins;
        // The sum is made in 64 bits and capped: 2147483000 held plus 1000 won stores 2147483647
        // instead of wrapping negative.
        balance = static_cast<int>(sum > INT_MAX ? INT_MAX : sum);
        values->setObject(dunmere::DNMString::createWithInt(balance), "totalCoins");
        values->setObject(dunmere::DNMString::createWithInt(1), "syncedFrom");
    }
    if (!defaults()->setObjectsAndSynchronize(values))
        platform::logTag("DNM", "the day's card was consumed, but the user defaults could not be written");
    values->release();
    if (pays) {
        user->setTotalCoins(balance);
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("RefreshGameDatas");
    }
    postCheck();
}

void DailyBonus::ResetSucceeded() {
    platform::log("[DNM] Daily Bonus Reset Success");
    postCheck();
    ostrelune::OstreGameData::getInstance()->getServerTimeForDailyBonus(false);
}

void DailyBonus::ResetFailed(double now) {
    std::printf("Daily Bonus Reset Fail\n");
    // Replaces the stored due time with the formula ConsumeAndPay uses, counted from this reply.
    defaults()->setDouble(std::trunc(now) + kPeriodSeconds, "dailyBonusResetTime");
    defaults()->synchronize();
    postCheck();
}

void DailyBonus::ScheduleReminder() {
    if (defaults()->getBool("isPushNotificationDisabled")) return;
    dunmere::MiscAdapter::GetInstance()->SetLocalNotificationForDailyBonusWithTimeRemaining(kPeriodSeconds);
}

}  // namespace vqr
