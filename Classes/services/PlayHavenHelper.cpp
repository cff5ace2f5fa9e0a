/*
 * Turns moments of play into placement names and hands them to PlayHavenAdapter, with values saved
 * through MiscAdapter deciding whether a name may go out again. Daily counters and once-a-day keys
 * compare a saved date text with GetToday, launches keep a count that runs on across days, and
 * coin ranges keep one flag per threshold. Spin totals save nothing here and depend on the
 * caller's number alone.
 */
#include "services/PlayHavenHelper.h"

#include "services/MiscAdapter.h"
#include "services/PlayHavenAdapter.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <iterator>

namespace quorrel {

namespace {

// Must stay ascending, because CallCoinsBalancePlacement scans it from the top for the first value
// below the balance. Each value is also part of a saved key, so a changed value starts with a
// fresh flag.
const int kCoinThresholds[] = {0,      500,    1000,   5000,    10000,   20000,   50000,
                               100000, 250000, 500000, 1000000, 5000000, 10000000};
const int kSpinTotals[] = {10,  50,  100, 200,  300,  400,  500,  600,  700,  800,
                           900, 1000, 1250, 1500, 2000, 2500, 3000, 4000, 5000, 7500};

// Year 0 makes GetToday read the device clock; month and day count only beside another year.
std::atomic<int> gFixedYear{0};
std::atomic<int> gFixedMonth{0};
std::atomic<int> gFixedDay{0};

dunmere::MiscAdapter* store() { return dunmere::MiscAdapter::GetInstance(); }

// The pattern must take exactly one int. Text beyond 95 characters is cut off.
std::string format(const char* pattern, int value) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string coinKey(int threshold) { return format("coin_%d", threshold); }

} // namespace

PlayHavenHelper* PlayHavenHelper::GetInstance() {
    static bool created = false;
    static PlayHavenHelper* instance = nullptr;
    if (!created) {
        instance = new PlayHavenHelper();
        created = true;
    }
    return instance;
}

void PlayHavenHelper::SetLocalDateForTesting(int year, int month, int day) {
    gFixedYear = year;
    gFixedMonth = month;
    gFixedDay = day;
}

std::string PlayHavenHelper::GetToday() {
    int year = gFixedYear, month = gFixedMonth, day = gFixedDay;
    if (year == 0) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        year = local.tm_year + 1900;
        // The library counts months from 0 and years from 1900, hence both corrections.
        month = local.tm_mon + 1;
        day = local.tm_mday;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%d-%d-%d", year, month, day);
    return text;
}

void PlayHavenHelper::CallPlacements(const std::string& name) { PlayHavenAdapter::GetInstance()->CallPlacements(name); }

// The saved count is the number the next placement will carry. With a cap of 5, one day's calls
// send 1 to 5; the fifth saves 6, so later calls return early until the date changes.
void PlayHavenHelper::callCounted(const char* dayKey, const char* countKey, const char* prefix, int highest) {
    const std::string today = GetToday();
    // The default "nil" never equals a date, so the very first call takes the reset path too.
    if (store()->GetString(dayKey, "nil") != today) {
        store()->SaveInteger(countKey, 1);
        store()->SaveString(dayKey, today);
    }
    const int count = store()->GetInteger(countKey, 1);
    if (count > highest) return;
    CallPlacements(std::string(prefix) + std::to_string(count));
    store()->SaveInteger(countKey, count + 1);
}

void PlayHavenHelper::CallLaunchPlacement() {
    const std::string today = GetToday();
    if (store()->GetString("launchDate", "nil") == today) return;
    // This count is not reset by a new day, and a day without a launch uses up no number. The
    // seventh placement saves 8, which ends the series.
    const int count = store()->GetInteger("launchCount", 1);
    if (count > 7) return;
    CallPlacements("launch_day_" + std::to_string(count));
    store()->SaveInteger("launchCount", count + 1);
    store()->SaveString("launchDate", today);
}

void PlayHavenHelper::CallSessionPlacement() { callCounted("sessionDate", "sessionCount", "day_session_", 5); }
void PlayHavenHelper::CallBigWinPlacement() { callCounted("bigWinDate", "bigWinCount", "big_win_of_the_day_", 5); }
void PlayHavenHelper::CallFreeSpinPlacement() {
    callCounted("freeSpinDate", "freeSpinCount", "free_spins_of_the_day_", 5);
}
void PlayHavenHelper::CallBonusGamePlacement() { callCounted("bonusDate", "bonusCount", "bonus_of_the_day_", 5); }
void PlayHavenHelper::CallHourlyBonusPlacement() {
    callCounted("hourlyBonusDate", "hourlyBonusCount", "hourly_bonus_of_day_", 4);
}

void PlayHavenHelper::callOncePerDay(const std::string& key, const std::string& placement) {
    const std::string today = GetToday();
    if (store()->GetString(key, "nil") == today) return;
    CallPlacements(placement);
    store()->SaveString(key, today);
}

void PlayHavenHelper::CallLineFirstWinPlacement(int line) {
    callOncePerDay(format("winLine_%d", line), format("first_win_of_the_day_with_line_%d", line));
}

void PlayHavenHelper::CallAmountFirstWinPlacement(int amount) {
    callOncePerDay(format("amount_%d", amount), format("first_win_of_the_day_with_amount_%d", amount));
}

void PlayHavenHelper::CallTotalSpinPlacement(int spins) {
    for (int total : kSpinTotals) {
        // Only an exact match fires: 100 sends total_spins_100, while 101 sends nothing.
        if (total == spins) {
            CallPlacements(format("total_spins_%d", spins));
            return;
        }
    }
}

void PlayHavenHelper::CallCoinsBalancePlacement(int balance) {
    const int n = static_cast<int>(std::size(kCoinThresholds));
    // Finds the highest threshold strictly below the balance: 1000 stops at 500, 1001 stops at
    // 1000. A zero or negative balance runs down to -1 and sends nothing.
    int range = n - 1;
    while (range >= 0 && kCoinThresholds[range] >= balance) --range;
    if (range < 0) return;
    const int threshold = kCoinThresholds[range];
    // A flag that was never saved reads as true, so a range is ready to fire until its placement
    // has gone out.
    if (!store()->GetBoolean(coinKey(threshold), true)) return;
    if (range == 0) {
        CallPlacements("coin_balance_0");
    } else if (range == n - 1) {
        CallPlacements("coin_balance_over_10000001");
    } else {
        char name[96];
        // A balance of 700 has threshold 500 and gives coin_balance_501_to_1000.
        std::snprintf(name, sizeof name, "coin_balance_%d_to_%d", threshold + 1, kCoinThresholds[range + 1]);
        CallPlacements(name);
    }
    // Disarms this range and arms all the others, so coming back here fires again only after
    // another range has fired.
    for (int i = 0; i < n; ++i) store()->SaveBoolean(coinKey(kCoinThresholds[i]), i != range);
}

void PlayHavenHelper::MoreGamesPlacement() { GetInstance()->CallPlacements("more_games"); }

} // namespace quorrel
