#pragma once

namespace vqr {

// The daily scratch card's consumption as the card runs it at its result:
// the user defaults "freeDailyScratcherPlayed", "ScratchScreenPurchasedActive"
// and "dailyBonusResetTime" (now + 86400) reach the file in the same single
// write as the card's coins, so no file ever holds the coins with the card
// still due. GL thread only.
class DailyBonus {
public:
    static constexpr int kPeriodSeconds = 86400;

    // Consumes the day's card and pays its coins (none when 0 or less), in one
    // write; the bought-card flag is cleared; posts "CheckForBonusStatus".
    static void ConsumeAndPay(double now, long long coins);

    // Reply handling of "User.resetDailyBonus" (sent with
    // HourlyBonus::CallForPlayer): success reads the server's due time; failure sets the
    // next card a day from now.
    static void ResetSucceeded();
    static void ResetFailed(double now);

    // The device's reminder a day ahead, unless the player turned reminders off.
    static void ScheduleReminder();
};

} // namespace vqr
