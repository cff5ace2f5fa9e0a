#pragma once

#include "platform/Object.h"

#include <string>

namespace quorrel {

// Decides which moments of play deserve an ad placement: daily counted
// moments with their caps, the first win of a day per line and amount, spin
// totals and coin-balance ranges. All counting lives in the device bridge's
// Java store, keyed by the local calendar day ("%d-%d-%d"); the helper holds
// none. One instance for the process; GL thread only (a count's read and
// write are not guarded against a second caller).
class PlayHavenHelper : public platform::Object {
public:
    static PlayHavenHelper* GetInstance();

    // Passes the name to the adapter.
    void CallPlacements(const std::string& name);
    // "launch_day_N" on the first launch of each of the first seven days.
    void CallLaunchPlacement();
    // "day_session_N", at most 5 a day.
    void CallSessionPlacement();
    // "big_win_of_the_day_N", at most 5 a day.
    void CallBigWinPlacement();
    // "free_spins_of_the_day_N", at most 5 a day.
    void CallFreeSpinPlacement();
    // "bonus_of_the_day_N", at most 5 a day.
    void CallBonusGamePlacement();
    // "hourly_bonus_of_day_N", at most 4 a day.
    void CallHourlyBonusPlacement();
    // "first_win_of_the_day_with_line_N", once a day per line.
    void CallLineFirstWinPlacement(int line);
    // "first_win_of_the_day_with_amount_N", once a day per amount.
    void CallAmountFirstWinPlacement(int amount);
    // "total_spins_N" when N is one of the counted totals.
    void CallTotalSpinPlacement(int spins);
    // The balance's range placement, once until the balance visits another range.
    void CallCoinsBalancePlacement(int balance);
    // "more_games".
    static void MoreGamesPlacement();
    // The local calendar day, "%d-%d-%d" (year, month 1-12, day), no leading zeros.
    std::string GetToday();

    // The date GetToday reads: a fixed one for tests, or the local clock (year 0).
    static void SetLocalDateForTesting(int year, int month, int day);

private:
    PlayHavenHelper() = default;
    // A daily counted moment: resets on a new day, fires while the count is at most the cap.
    void callCounted(const char* dayKey, const char* countKey, const char* prefix, int highest);
    // Fires once a day per key.
    void callOncePerDay(const std::string& key, const std::string& placement);
};

} // namespace quorrel
