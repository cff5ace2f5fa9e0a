// The table's money in the host runner, reached from the menu of a real
// start-up: a hand is paid at the column it was charged at when Bet Max or
// Bet One is pressed in the draw's frame, at both variants and every
// column; and a kill (SIGKILL) at each frame from the deal to the result,
// then a start on the same documents, leaves the balance and what the hand
// pays as an uninterrupted run leaves them. The deals are fixed by the
// probe's seeds; the holds that make each hand pay are found by
// dealing the same seeds on the game's own round manager.
#include "PayingDeals.h"
#include "ProbedRun.h"
#include "TableRunSupport.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace vqtest;

namespace {

// Down and up of a touch at a design point, both in one frame.
std::string pressIn(long frame, int id, float x, float y) {
    const std::string at = std::to_string(id) + " " + std::to_string(int(x * 2)) + " " + std::to_string(int(640 - y * 2));
    return std::to_string(frame) + " down " + at + "\n" + std::to_string(frame) + " up " + at + "\n";
}

// The five hands of a table, at columns 1 to 5, each drawn with a bet
// button pressed in the draw's frame that selects another column: Bet Max
// (to 5), Bet One (to 3), Bet Max, Bet One (to 5, which would deal), Bet
// One (to 1). Reaching the columns: Bet One presses from wherever the last
// press left it, never through column 5 (Bet One deals there).
struct MoneyHand {
    int betOnes;  // Bet One presses before New Hand
    float pressX;  // the button pressed in the draw's frame
    int pressedColumn;
};
const MoneyHand kMoneyHands[] = {{0, kBetMaxX, 4}, {2, kBetOneX, 2}, {0, kBetMaxX, 4}, {4, kBetOneX, 4}, {0, kBetOneX, 0}};
constexpr long kHandFrames = 310, kTableFrames = 100 + 5 * kHandFrames + 60;

std::string moneyHands(long t, const std::vector<int>& holds) {
    std::string s;
    for (int k = 0; k < 5; ++k) {
        const long b = t + 100 + k * kHandFrames;
        for (int j = 0; j < kMoneyHands[k].betOnes; ++j) s += tapAt(b + 10 * j, kBetOneX, kButtonY);
        s += tapAt(b + 50, kNewHandX, kButtonY);
        s += holdTaps(b + 80, holds[std::size_t(k)]);
        // The draw and the bet button, down and up, in one frame.
        s += pressIn(b + 110, 1, kNewHandX, kButtonY) + pressIn(b + 110, 2, kMoneyHands[k].pressX, kButtonY);
        // Awesome twice: it closes an achievement announcement, or stops the banner.
        s += tapAt(b + 260, kAwesomeX, kAwesomeY) + tapAt(b + 280, kAwesomeX, kAwesomeY);
    }
    s += tapAt(t + kTableFrames, kMainMenuX, kButtonY);
    return s;
}

const long kAnswer = 1600, kJacksTable = 1640, kJokersTable = kJacksTable + kTableFrames + 160;

} // namespace

TEST(TableMoneyRun, ABetButtonPressedInTheDrawFrameLeavesThePayAtTheChargedColumn) {
    ProbedRun run;
    const ServedRows served(run.serverFolder());
    std::vector<int> jacksHolds, jokersHolds;
    const long jacksSeed = payingSeed("jacksorbetter", 5, 1, jacksHolds);
    const long jokersSeed = payingSeed("jokerswild", 5, 1, jokersHolds);
    run.setEnv("VQ_PROBE_SEEDS", std::to_string(jacksSeed) + "," + std::to_string(jokersSeed));
    const std::string script = tapAt(kAnswer, kNoX, kAnswerY) + tapAt(kJacksTable, kJacksX, kGameY) +
                               moneyHands(kJacksTable, jacksHolds) + tapAt(kJokersTable, kJokersX, kGameY) +
                               moneyHands(kJokersTable, jokersHolds);
    ASSERT_TRUE(run.run(VQ_RUNNER, VQ_PLUGIN, kJokersTable + kTableFrames + 100, script, {}));
    const long jacksOpen = frameOf(run, "table 1 opens seeded"), jokersOpen = frameOf(run, "table 2 opens seeded");
    ASSERT_GT(jacksOpen, kJacksTable) << run.out();
    ASSERT_GT(jokersOpen, kJokersTable) << run.out();
    const ProbedRun::Top* jacks = run.topFrom("vqr::GamePlayScreen", jacksOpen);
    const ProbedRun::Top* jokers = run.topFrom("vqr::GamePlayScreen", jokersOpen);
    ASSERT_TRUE(jacks && jokers) << run.out();

    const std::vector<std::string> hands = loggedHands(run.out());
    ASSERT_EQ(hands.size(), 10u) << run.out();
    long expected = jacks->coins;
    std::vector<std::string> wins, got;
    for (std::size_t i = 0; i < hands.size(); ++i) {
        const Variant& v = i < 5 ? kJacks : kJokers;
        const int column = int(i % 5);
        SCOPED_TRACE(hands[i] + " at column " + std::to_string(column + 1));
        ASSERT_EQ(hands[i].rfind(v.prefix, 0), 0u);
        const std::string key = hands[i].substr(std::string(v.prefix).size());
        const int win = served.payout(v, key, column);
        EXPECT_GT(win, 0) << "every hand was held to pay";
        EXPECT_NE(win, served.payout(v, key, kMoneyHands[i % 5].pressedColumn)) << "the press selects another pay";
        expected += win - served.bet(v, column);
        wins.push_back("Hand_win " + std::to_string(win));
        if (i == 4) {
            EXPECT_EQ(jokers->coins, expected) << "after Jacks or Better";
        }
    }
    EXPECT_EQ(storedCoins(run), expected) << "after Jokers Wild";
    for (const std::string& call : run.callsOf("GoogleAnalyticsManager.LogGAEvent")) {
        double value = 0;
        if (std::sscanf(call.c_str(), "GoogleAnalyticsManager.LogGAEvent\teconomy\tsource\tHand_win\t%lf", &value) == 1)
            got.push_back("Hand_win " + std::to_string(long(value)));
    }
    EXPECT_EQ(got, wins);
}

namespace {

// The kill matrix's hand: Jacks or Better at column 1, dealt at kDeal, its
// paying holds tapped from kDeal + 2, one a frame, drawn at kDeal + 8,
// settled a frame later.
const long kDeal = kJacksTable + 100;
constexpr long kHold = 2, kDraw = 8;
// After a restart the hand's table opens by itself; the holds and the draw
// then come at these frames.
const long kRestartHold = 1600, kRestartDraw = kRestartHold + 6;

std::string killHand(long deal, int holds) {
    return tapAt(deal, kNewHandX, kButtonY) + holdTaps(deal + kHold, holds) + tapAt(deal + kDraw, kNewHandX, kButtonY);
}

struct Disk {
    int coins = -1;
    bool handInPlay = false;
};
Disk disk(const ProbedRun& run) {
    Json::Value doc;
    Json::Reader().parse(run.defaultsText(), doc);
    Disk d;
    d.coins = doc["totalCoins"].asInt();
    d.handInPlay = !doc["handInPlay_jacksorbetter"].empty();
    return d;
}

} // namespace

TEST(TableMoneyRun, AKillAtAnyFrameOfAHandLeavesTheBalanceAndThePayOfAnUninterruptedRun) {
    std::vector<int> holds;
    const long seed = payingSeed("jacksorbetter", 1, 1, holds);
    const std::string script = tapAt(kAnswer, kNoX, kAnswerY) + tapAt(kJacksTable, kJacksX, kGameY) +
                               killHand(kDeal, holds[0]);

    // Uninterrupted.
    ProbedRun whole;
    const ServedRows served(whole.serverFolder());
    const int bet = served.bet(kJacks, 0);
    whole.setEnv("VQ_PROBE_SEEDS", std::to_string(seed));
    ASSERT_TRUE(whole.run(VQ_RUNNER, VQ_PLUGIN, kDeal + 60, script, {}));
    const long open = frameOf(whole, "table 1 opens seeded");
    ASSERT_GT(open, kJacksTable) << whole.out();
    const ProbedRun::Top* table = whole.topFrom("vqr::GamePlayScreen", open);
    ASSERT_TRUE(table) << whole.out();
    const std::vector<int> dealt = cardsAt(whole, "202", open), drawn = cardsAt(whole, "203", open);
    ASSERT_EQ(dealt.size(), 5u) << whole.out();
    ASSERT_EQ(drawn.size(), 5u) << whole.out();
    const int start = table->coins, final = storedCoins(whole);
    ASSERT_GT(final, start - bet) << "the hand pays";
    ASSERT_FALSE(disk(whole).handInPlay);
    const long dealtAt = frameOf(whole, " hand 202 cards"), drawnAt = frameOf(whole, " hand 203 cards");
    ASSERT_GT(dealtAt, kDeal - 1);
    ASSERT_GT(drawnAt, dealtAt);

    // Under a sanitizer a run costs several times as much: VQ_KILL_FRAME_STRIDE
    // takes every n-th frame there, the frames around the deal and the result always.
    const char* strideSetting = std::getenv("VQ_KILL_FRAME_STRIDE");
    const long stride = std::max(1L, strideSetting ? std::atol(strideSetting) : 1L);
    for (long kill = kDeal - 1; kill <= drawnAt + 1; ++kill) {
        const bool edge = kill <= dealtAt + 1 || kill >= drawnAt - 1;
        if (!edge && (kill - dealtAt) % stride != 0) continue;
        SCOPED_TRACE("killed at frame " + std::to_string(kill));
        ProbedRun run;
        const ServedRows rows(run.serverFolder());
        run.setEnv("VQ_PROBE_SEEDS", std::to_string(seed));
        run.setEnv("VQ_PROBE_KILL_FRAME", std::to_string(kill));
        EXPECT_FALSE(run.run(VQ_RUNNER, VQ_PLUGIN, kDeal + 60, script, {}));
        ASSERT_EQ(run.probeLines("killed").size(), 1u) << run.out();
        const Disk killed = disk(run);
        if (!killed.handInPlay) {
            // Before the charge, or after the result: nothing half done.
            EXPECT_TRUE(killed.coins == start || killed.coins == final) << killed.coins;
            continue;
        }
        EXPECT_EQ(killed.coins, start - bet) << "charged with its hand";

        // The next start: the table in the hold phase with the same hand, the same holds draw the same cards.
        const std::string again = holdTaps(kRestartHold, holds[0]) + tapAt(kRestartDraw, kNewHandX, kButtonY);
        run.setEnv("VQ_PROBE_KILL_FRAME", "0");
        ASSERT_TRUE(run.run(VQ_RUNNER, VQ_PLUGIN, kRestartDraw + 60, again, {}));
        const long reopened = frameOf(run, "table 1 opens");
        ASSERT_GT(reopened, 0) << run.out();
        ASSERT_LT(reopened, kRestartHold) << "the start reopens the table in time\n" << run.out();
        EXPECT_EQ(cardsAt(run, "202", 0), dealt);
        EXPECT_EQ(cardsAt(run, "203", 0), drawn);
        const Disk settled = disk(run);
        EXPECT_EQ(settled.coins, final);
        EXPECT_FALSE(settled.handInPlay);
    }
}
