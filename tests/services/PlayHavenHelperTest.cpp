// Ad placements over the device bridge's Java store, with a scripted local
// date: daily caps, a new day starting at 1, launches on seven days, spin
// totals and coin-balance ranges, and the day's text itself.
#include "services/PlayHavenHelper.h"

#include "services/MiscAdapter.h"

#include "TestJvm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

using quorrel::PlayHavenHelper;

// Selects the helper method that call() runs for a row. Line, Amount, Spins and Balance pass the
// row's value on; the other moments ignore it.
enum class Moment { Launch, Session, BigWin, FreeSpin, Bonus, Hourly, Line, Amount, Spins, Balance, MoreGames };

// Rows depend on their order: caps, dates and ranges saved by one row decide what the next may ask
// for, so inserting or moving a row can change the placements expected further down.
struct Step {
    int day;  // of December 2026; 0 keeps the last one
    Moment moment;
    int value;             // line, amount, spins or balance
    const char* expected;  // the placement asked for; "" none
};

// One day after another; each row one call, its placement or none.
const Step kSteps[] = {
    {1, Moment::BigWin, 0, "big_win_of_the_day_1"},
    {0, Moment::BigWin, 0, "big_win_of_the_day_2"},
    {0, Moment::BigWin, 0, "big_win_of_the_day_3"},
    {0, Moment::BigWin, 0, "big_win_of_the_day_4"},
    {0, Moment::BigWin, 0, "big_win_of_the_day_5"},
    {0, Moment::BigWin, 0, ""},  // the sixth
    {0, Moment::Hourly, 0, "hourly_bonus_of_day_1"},
    {0, Moment::Hourly, 0, "hourly_bonus_of_day_2"},
    {0, Moment::Hourly, 0, "hourly_bonus_of_day_3"},
    {0, Moment::Hourly, 0, "hourly_bonus_of_day_4"},
    {0, Moment::Hourly, 0, ""},  // the fifth
    {0, Moment::Session, 0, "day_session_1"},
    {0, Moment::FreeSpin, 0, "free_spins_of_the_day_1"},
    {0, Moment::Bonus, 0, "bonus_of_the_day_1"},
    {0, Moment::Launch, 0, "launch_day_1"},
    {0, Moment::Launch, 0, ""},  // the same day
    {0, Moment::Line, 9, "first_win_of_the_day_with_line_9"},
    {0, Moment::Line, 9, ""},
    {0, Moment::Line, 1, "first_win_of_the_day_with_line_1"},  // a prefix of another line's key
    {0, Moment::Amount, 90, "first_win_of_the_day_with_amount_90"},
    {0, Moment::Amount, 9, "first_win_of_the_day_with_amount_9"},
    {0, Moment::Amount, 90, ""},
    {0, Moment::Spins, 1000, "total_spins_1000"},
    {0, Moment::Spins, 1001, ""},
    {0, Moment::Spins, 7500, "total_spins_7500"},
    {0, Moment::Spins, 0, ""},
    {0, Moment::Balance, 0, ""},
    {0, Moment::Balance, -3, ""},
    {0, Moment::Balance, 500, "coin_balance_0"},
    {0, Moment::Balance, 501, "coin_balance_501_to_1000"},
    {0, Moment::Balance, 750, ""},  // the same range
    {0, Moment::Balance, 2000, "coin_balance_1001_to_5000"},
    {0, Moment::Balance, 750, "coin_balance_501_to_1000"},
    {0, Moment::Balance, 10000000, "coin_balance_5000001_to_10000000"},
    {0, Moment::Balance, 10000001, "coin_balance_over_10000001"},
    {0, Moment::MoreGames, 0, "more_games"},
    {2, Moment::BigWin, 0, "big_win_of_the_day_1"},  // a new day starts at 1
    {0, Moment::Hourly, 0, "hourly_bonus_of_day_1"},
    {0, Moment::Line, 9, "first_win_of_the_day_with_line_9"},
    {0, Moment::Launch, 0, "launch_day_2"},
    {3, Moment::Launch, 0, "launch_day_3"},
    {4, Moment::Launch, 0, "launch_day_4"},
    {5, Moment::Launch, 0, "launch_day_5"},
    {6, Moment::Launch, 0, "launch_day_6"},
    {7, Moment::Launch, 0, "launch_day_7"},
    {8, Moment::Launch, 0, ""},  // seven days only
    {9, Moment::Launch, 0, ""},
};

// Runs exactly one helper method per row, so whatever the bridge recorded since the last clear
// belongs to that row. MoreGames is static and needs no instance.
void call(const Step& s) {
    PlayHavenHelper* h = PlayHavenHelper::GetInstance();
    switch (s.moment) {
    case Moment::Launch: h->CallLaunchPlacement(); break;
    case Moment::Session: h->CallSessionPlacement(); break;
    case Moment::BigWin: h->CallBigWinPlacement(); break;
    case Moment::FreeSpin: h->CallFreeSpinPlacement(); break;
    case Moment::Bonus: h->CallBonusGamePlacement(); break;
    case Moment::Hourly: h->CallHourlyBonusPlacement(); break;
    case Moment::Line: h->CallLineFirstWinPlacement(s.value); break;
    case Moment::Amount: h->CallAmountFirstWinPlacement(s.value); break;
    case Moment::Spins: h->CallTotalSpinPlacement(s.value); break;
    case Moment::Balance: h->CallCoinsBalancePlacement(s.value); break;
    case Moment::MoreGames: PlayHavenHelper::MoreGamesPlacement(); break;
    }
}

// Replays the table against one store that is emptied only before the first row. The balance rows
// show that just the last range is remembered: 501 asks for 501_to_1000, 750 right after it is
// silent, and 750 asks again once 2000 has moved the player to another range.
TEST(Placements, CapsDaysSpinTotalsAndBalanceRanges) {
    vqtest::jvm();
    // Saved counters would otherwise carry over from an earlier run, and the first big win might
    // already be past its cap. A file that does not exist is no error here; remove then just
    // returns false.
    std::filesystem::remove(std::filesystem::path(vqtest::documentsDir()) / "MiscManager.properties");
    int row = 0;
    for (const Step& s : kSteps) {
        ++row;
        // A zero day leaves the date alone, so the rows that follow a dated one share its day and
        // its caps.
        if (s.day) PlayHavenHelper::SetLocalDateForTesting(2026, 12, s.day);
        // Cleared for each row, so the size checked below counts this row's placements and not the
        // earlier ones.
        vqtest::clearJavaCalls();
        call(s);
        auto shown = vqtest::javaCalls("PlayhavenManager.PlayhavenPublisherContent");
        if (*s.expected) {
            // Must stop the test on a mismatch, because the next line reads the first element.
            ASSERT_EQ(shown.size(), 1u) << "row " << row << " " << s.expected;
            EXPECT_EQ(shown[0].args.at(0), s.expected) << "row " << row;
        } else {
            // The message reads shown[0] only when the check fails, and then the list has at least
            // one element.
            EXPECT_TRUE(shown.empty()) << "row " << row << " asked for " << shown[0].args.at(0);
        }
    }
    // The launches on the 8th and 9th ask for nothing and must not move the saved date either, so
    // it still names the seventh launch.
    EXPECT_EQ(dunmere::MiscAdapter::GetInstance()->GetString("launchDate", "nil"), "2026-12-7");
    // Takes the scripted date away again; it belongs to the helper and would otherwise still hold
    // in the next test.
    PlayHavenHelper::SetLocalDateForTesting(0, 0, 0);
}

TEST(Placements, TheDayHasNoLeadingZeros) {
    // One-digit month and day, two-digit ones, and a three-digit year, so padding in any of the
    // three parts would show.
    struct {
        int y, m, d;
        const char* text;
    } const days[] = {{2026, 1, 5, "2026-1-5"}, {2026, 12, 31, "2026-12-31"}, {999, 10, 10, "999-10-10"}};
    for (const auto& c : days) {
        PlayHavenHelper::SetLocalDateForTesting(c.y, c.m, c.d);
        EXPECT_EQ(PlayHavenHelper::GetInstance()->GetToday(), c.text);
    }
    PlayHavenHelper::SetLocalDateForTesting(0, 0, 0);
    // With no scripted date the text follows the clock and cannot be compared with a fixed string,
    // so only its form is checked.
    const std::string today = PlayHavenHelper::GetInstance()->GetToday();
    EXPECT_EQ(std::count(today.begin(), today.end(), '-'), 2) << today;
    // The C library's tm_year holds years since 1900, 126 for 2026. Putting "19" in front of it
    // would give 19126, which this check catches.
    EXPECT_NE(today.substr(0, 2), "19") << "the year counts from 1900";
}

} // namespace
