#pragma once

#include "platform/Object.h"
#include "platform/Selector.h"

#include <string>

namespace vqr {

// The hourly coin bonus as every pop-up that pays it keeps it: due when
// "hourlyBonusResetTime" (whole seconds) is not later than now; a collect
// moves that time an hour on and pays the game data's hourly coins in the
// same write of the user defaults, so no file ever holds the coins with the
// bonus still due. GL thread only.
class HourlyBonus {
public:
    static constexpr int kPeriodSeconds = 3600;

    // Seconds until the bonus is due; 0 or less when it is due.
    static long long SecondsLeft(double now);
    static bool IsDue(double now) { return SecondsLeft(now) <= 0; }

    // When due: the next due time now + 3600 and the hourly coins added, both
    // in one write; returns the coins paid (0, and nothing changed, when not due).
    static int Collect(double now);

    // The player id the server knows: the user id, else the unique game id.
    static std::string PlayerId();
    // Sends a bonus call ("User.resetHourlyBonus", "User.resetDailyBonus")
    // for the player. The target is retained here; each of its two selectors
    // must release it once when it runs.
    static void CallForPlayer(const char* method, platform::Object* target, platform::SelectorObject success,
                              platform::SelectorObject failure);

    // Reply handling of "User.resetHourlyBonus": success posts
    // "CheckForBonusStatus" and reads the server's due time; failure sets the
    // next due time an hour from now.
    static void ResetSucceeded();
    static void ResetFailed(double now);

    // The device's reminder an hour ahead, unless the player turned reminders off.
    static void ScheduleReminder();
};

} // namespace vqr
