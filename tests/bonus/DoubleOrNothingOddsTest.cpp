// The gamble's odds and rules: the bonus games' random source is uniform
// (chi-square over 400,000 seeded draws), every (bet, card) pair settles
// as the table pays and names its event by the drawn card, and each bet wins
// half or a quarter of the time.
#include "bonus/RandomSource.h"
#include "bonus/DoubleOrNothingMiniGameScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

using vqr::RandomSource;
using vqr::DoubleOrNothingMiniGameScreen;

namespace {

// Shared by the chi-square and win-rate tests; the limits scale with it, since both the expected
// bucket size and sigma are computed from it.
constexpr int kDraws = 400000;

// Sums the squared distance of each bucket from an even share, divided by that share. The counts
// must add up to kDraws. With N = 4 the share is 100,000, so a bucket of 100,500 adds 500 * 500 /
// 100,000 = 2.5.
template <std::size_t N>
double chiSquare(const std::array<int, N>& counts) {
    // The cast keeps the fraction: 11 buckets expect about 36,363.6 each, which integer division
    // would cut.
    const double expected = double(kDraws) / N;
    double x = 0;
    for (int c : counts) x += (c - expected) * (c - expected) / expected;
    return x;
}

} // namespace

TEST(DoubleOrNothingOdds, SuitsAndNumbersAreEvenOverSeededDraws) {
    // Critical values at p = 0.001: 16.27 for 3 degrees of freedom, 29.59 for 10.
    for (std::uint32_t seed : {1u, 20261229u, 4294967295u}) {
        // The source is one shared object, so seeding here makes the counts repeatable whatever
        // earlier tests drew from it.
        RandomSource::shared().seed(seed);
        std::array<int, 4> suits{};
        std::array<int, 11> numbers{};
        for (int i = 0; i < kDraws; ++i) {
            // Suit and number come alternately from one stream, as a card takes them, so each is
            // tested on every second draw.
            const int suit = RandomSource::shared().uniformBelow(4);
            const int number = RandomSource::shared().uniformBelow(11) + 1;
            // These stop the test before a value out of range could index outside the arrays
            // below.
            ASSERT_GE(suit, 0);
            ASSERT_LE(suit, 3);
            ASSERT_GE(number, 1);
            ASSERT_LE(number, 11);
            ++suits[suit];
            ++numbers[number - 1];
        }
        // The degrees of freedom are one less than the buckets: 3 for the suits, 10 for the
        // numbers.
        EXPECT_LT(chiSquare(suits), 16.27) << "seed " << seed;
        EXPECT_LT(chiSquare(numbers), 29.59) << "seed " << seed;
    }
}

TEST(DoubleOrNothingOdds, TheSameSeedGivesTheSameCards) {
    std::vector<int> first, second;
    RandomSource::shared().seed(7);
    for (int i = 0; i < 64; ++i) first.push_back(RandomSource::shared().uniformBelow(4));
    RandomSource::shared().seed(7);
    for (int i = 0; i < 64; ++i) second.push_back(RandomSource::shared().uniformBelow(4));
    EXPECT_EQ(first, second);
    // A bound of zero or less has no valid range and must give 0.
    EXPECT_EQ(RandomSource::shared().uniformBelow(0), 0);
    EXPECT_EQ(RandomSource::shared().uniformBelow(-3), 0);
}

TEST(DoubleOrNothingOdds, EveryBetAndCardSettlesAsTheTablePays) {
    enum { Clubs, Diamonds, Hearts, Spades };
    const int black = DoubleOrNothingMiniGameScreen::kBlack, red = DoubleOrNothingMiniGameScreen::kRed;
    struct Case {
        int bet, card;
        bool wins;
        int multiplier;
        const char* event;
    };
    // All 24 pairs of six bets and four cards. A colour bet's event names the colour bet on, a
    // suit bet's the card drawn, with Diamond and Spade in the singular.
    const std::vector<Case> cases = {
        {black, Clubs, true, 2, "DON_2x_Black_wins"},      {black, Diamonds, false, 2, "DON_2x_Black_loses"},
        {black, Hearts, false, 2, "DON_2x_Black_loses"},   {black, Spades, true, 2, "DON_2x_Black_wins"},
        {red, Clubs, false, 2, "DON_2x_Red_loses"},        {red, Diamonds, true, 2, "DON_2x_Red_wins"},
        {red, Hearts, true, 2, "DON_2x_Red_wins"},         {red, Spades, false, 2, "DON_2x_Red_loses"},
        {Clubs, Clubs, true, 4, "DON_4x_Clubs_wins"},      {Clubs, Diamonds, false, 4, "DON_4x_Diamond_loses"},
        {Clubs, Hearts, false, 4, "DON_4x_Hearts_loses"},  {Clubs, Spades, false, 4, "DON_4x_Spade_loses"},
        {Diamonds, Clubs, false, 4, "DON_4x_Clubs_loses"}, {Diamonds, Diamonds, true, 4, "DON_4x_Diamond_wins"},
        {Diamonds, Hearts, false, 4, "DON_4x_Hearts_loses"}, {Diamonds, Spades, false, 4, "DON_4x_Spade_loses"},
        // Hearts on clubs names the clubs card.
        {Hearts, Clubs, false, 4, "DON_4x_Clubs_loses"},   {Hearts, Diamonds, false, 4, "DON_4x_Diamond_loses"},
        {Hearts, Hearts, true, 4, "DON_4x_Hearts_wins"},   {Hearts, Spades, false, 4, "DON_4x_Spade_loses"},
        {Spades, Clubs, false, 4, "DON_4x_Clubs_loses"},   {Spades, Diamonds, false, 4, "DON_4x_Diamond_loses"},
        {Spades, Hearts, false, 4, "DON_4x_Hearts_loses"}, {Spades, Spades, true, 4, "DON_4x_Spade_wins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bet " + std::to_string(c.bet) + " card " + std::to_string(c.card));
        const bool wins = DoubleOrNothingMiniGameScreen::Wins(c.bet, c.card);
        EXPECT_EQ(wins, c.wins);
        // The multiplier depends on the bet alone, so it is checked on lost pairs too.
        EXPECT_EQ(DoubleOrNothingMiniGameScreen::Multiplier(c.bet), c.multiplier);
        EXPECT_STREQ(DoubleOrNothingMiniGameScreen::EventName(c.bet, c.card, wins), c.event);
    }
}

// At these rates both kinds of bet return the stake on average: 2 * 0.5 = 1 and 4 * 0.25 = 1.
TEST(DoubleOrNothingOdds, ColoursWinHalfTheTimeSuitsAQuarter) {
    // Seeded once: the six bets use successive stretches of one stream, so reordering them changes
    // each one's draws.
    RandomSource::shared().seed(99);
    struct Rate {
        int bet;
        double expected;
    };
    const std::vector<Rate> rates = {{DoubleOrNothingMiniGameScreen::kBlack, 0.5}, {DoubleOrNothingMiniGameScreen::kRed, 0.5},
                                     {0, 0.25}, {1, 0.25}, {2, 0.25}, {3, 0.25}};
    for (const Rate& r : rates) {
        int wins = 0;
        for (int i = 0; i < kDraws; ++i) wins += DoubleOrNothingMiniGameScreen::Wins(r.bet, RandomSource::shared().uniformBelow(4));
        // Five standard deviations of a binomial rate over 400,000 draws.
        const double sigma = std::sqrt(r.expected * (1 - r.expected) / kDraws);
        // The tolerance is about 0.0040 for a colour and 0.0034 for a suit.
        EXPECT_NEAR(double(wins) / kDraws, r.expected, 5 * sigma) << "bet " << r.bet;
    }
}
