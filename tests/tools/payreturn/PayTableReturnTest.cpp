/*
 * Checks the computed return of a pay table in two ways. The first test compares PayTableReturn
 * with a plain enumeration on a 13-card deck, small enough to walk in full; both sides classify
 * hands with the same function, so a difference lies in the counting and not in the ranking. The
 * second runs the built program and reads the returns from its printed lines.
 */
#include "PayTableReturn.h"

#include "poker/HandEvaluator.h"

#include "Command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using vqtools::PayTableReturn;

namespace {

// A small deck of real cards: Ten to Ace of spades and hearts, Queen to Ace of clubs.
const int kDeck[] = {8, 9, 10, 11, 12, 21, 22, 23, 24, 25, 36, 37, 38};
constexpr int kDeckSize = 13;

// The five numbers are positions in kDeck, not card codes. The evaluator wants the card count in
// element 0 and the cards from element 1 on. It is built once and kept, because this runs for
// every draw of the enumeration.
int jacksOrBetterType(const int picked[5]) {
    int hand[6] = {5};
    for (int i = 0; i < 5; ++i) hand[i + 1] = kDeck[picked[i]];
    static ostrelune::HandEvaluator* evaluator = new ostrelune::HandEvaluator();
    return ostrelune::HandEvaluator::getHandType(evaluator->rankHand(hand));
}

// The return the slow way: every hold of every deal, every draw of it.
long double bruteForce(const std::vector<std::int64_t>& pay, std::int64_t bet) {
    long double total = 0;
    long deals = 0;
    std::vector<int> all(kDeckSize);
    for (int i = 0; i < kDeckSize; ++i) all[i] = i;
    std::vector<bool> choose(kDeckSize, false);
    // Starting with the five true marks in front gives the highest arrangement, so
    // prev_permutation visits every choice of five once and then returns false.
    std::fill(choose.begin(), choose.begin() + 5, true);
    do {
        std::vector<int> deal, rest;
        for (int i = 0; i < kDeckSize; ++i) (choose[i] ? deal : rest).push_back(i);
        ++deals;
        // Averages of non-negative pays are at least 0, so the first hold replaces this start
        // value.
        long double best = -1;
        for (int mask = 0; mask < 32; ++mask) {
            std::vector<int> held;
            for (int i = 0; i < 5; ++i)
                if (mask & (1 << i)) held.push_back(deal[i]);
            // With all five held (mask 31) nothing is drawn: the marks are all false, the loop
            // below runs once, and the average is the pay of the dealt hand.
            int need = 5 - static_cast<int>(held.size());
            std::vector<bool> draw(rest.size(), false);
            std::fill(draw.begin(), draw.begin() + need, true);
            long double sum = 0;
            long count = 0;
            do {
                std::vector<int> hand = held;
                for (std::size_t i = 0; i < rest.size(); ++i)
                    if (draw[i]) hand.push_back(rest[i]);
                std::sort(hand.begin(), hand.end());
                sum += pay[static_cast<std::size_t>(jacksOrBetterType(hand.data()))];
                ++count;
            } while (std::prev_permutation(draw.begin(), draw.end()));
            best = std::max(best, sum / count);
        }
        total += best;
    } while (std::prev_permutation(choose.begin(), choose.end()));
    // Pays are totals for the whole bet, so dividing by it gives the return per coin staked.
    return total / (static_cast<long double>(deals) * bet);
}

} // namespace

TEST(PayTableReturn, EqualsEveryHoldOfEveryDealEnumerated) {
    PayTableReturn game(kDeckSize, jacksOrBetterType);
    // Choosing 5 cards of 13 gives 1287 deals.
    EXPECT_EQ(game.deals(), 1287);
    struct Case {
        const char* name;
        std::vector<std::int64_t> pay;  // by Jacks or Better hand type 0..10
        std::int64_t bet;
    } cases[] = {
        {"9/6 per coin", {0, 0, 1, 2, 3, 4, 6, 9, 25, 50, 250}, 1},
        {"five coins, royal 4000", {0, 0, 5, 10, 15, 20, 30, 45, 125, 250, 4000}, 5},
        {"only the royal pays", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 1},
        {"nothing pays", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(static_cast<double>(game.returnOf(c.pay, c.bet)), static_cast<double>(bruteForce(c.pay, c.bet)), 1e-12)
            << c.name;
}

TEST(PayTableReturn, ThePackagedTables) {
    vqtest::CommandOutcome run = vqtest::runCommand(std::string("'") + VQ_PAYRETURN + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    std::string table;
    int columns = 0;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // A heading names the table for the column lines that follow it, until the next heading.
        if (line.rfind("payTable", 0) == 0) {
            table = line.substr(0, line.find(':'));
            continue;
        }
        int column = 0;
        long long bet = 0;
        double r = 0;
        // Lines of another shape are passed over, so a changed output format would skip every
        // check in this loop; the column count at the end catches that.
        if (std::sscanf(line.c_str(), "  column %d: bet %lld, return %lf", &column, &bet, &r) != 3) continue;
        ++columns;
        if (table == "payTableJacksOrBetter") {
            // 9/6: 4000 for the royal at five coins, 250 a coin below
            EXPECT_NEAR(r, column == 5 ? 0.995439 : 0.983735, 1e-6) << run.out;
        } else {
            ASSERT_EQ(table, "payTableJokersWild");
            EXPECT_GT(r, 0.95) << run.out;
            EXPECT_LT(r, 1.00) << run.out;
        }
    }
    EXPECT_EQ(columns, 10) << run.out;
}
