/*
 * Tests the card's rules on plain objects, with no screen shown. The fairness tests seed the one
 * shared random source, deal many cards or draw many jackpots from it and hold the counts to
 * statistical bounds; the fixed seeds make each run repeat the same numbers. The rules tests pick
 * known cells on an undealt card and compare the picks, the colours won and the payout with small
 * tables. Expected amounts come from the packaged data file, so a change of prizes there needs no
 * edit to the payout tests, while the jackpot's amount is pinned.
 */
#include "bonus/RandomSource.h"
#include "bonus/ScratchCardRules.h"

#include "DNMEngine/core/DNMJSONParser.h"
#include "data/OstreGameData.h"
#include "platform/Dictionary.h"
#include "platform/Object.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

using vqr::RandomSource;
using vqr::ScratchCardRules;

namespace {

// The four colours' values of the packaged "scratchers" sheet, read here
// from the source file rather than through the game.
std::array<int, 4> packagedValues() {
    std::ifstream in(VQ_GAME_DATA);
    Json::Value doc;
    in >> doc;
    std::array<int, 4> out{};
    // Row i is taken as colour i. A missing row reads as null, which asInt turns into 0, so the
    // check below catches it.
    for (unsigned i = 0; i < 4; ++i) out[i] = doc["content"]["scratchers"][i]["value"].asInt();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile in a
    // function that returns one.
    for (int v : out) EXPECT_GT(v, 0) << "the packaged sheet lost a colour's row";
    return out;
}


// The cells of a colour, in creation order.
int cellOf(int colour, int nth) { return colour * 3 + nth; }

}  // namespace

// Every place holds every colour a quarter of the time: a chi-square test per
// place over 200,000 cards dealt from a fixed seed (3 degrees of freedom; the
// bound is beyond p = 1e-6). The old modulo-11 swaps left red at (425, 91).
TEST(ScratchCardFairness, EachPlaceHoldsEachColourAQuarterOfTheTime) {
    RandomSource& source = RandomSource::shared();
    source.seed(20261229);
    constexpr int kCards = 200000;
    std::array<std::array<int, 4>, 12> counts{};
    for (int card = 0; card < kCards; ++card) {
        // A new card each time, while the source runs on, so no deal starts from the order the
        // last one left.
        ScratchCardRules rules;
        rules.deal(source);
        for (int place = 0; place < 12; ++place)
            ++counts[static_cast<unsigned>(place)][static_cast<unsigned>(rules.colourAtPlace(place))];
    }
    const double expected = kCards / 4.0;
    for (int place = 0; place < 12; ++place) {
        double chi = 0;
        for (int colour = 0; colour < 4; ++colour) {
            // With 50,000 expected, a count of 50,500 gives d = 500 and adds 500 * 500 / 50,000 =
            // 5 to chi.
            const double d = counts[static_cast<unsigned>(place)][static_cast<unsigned>(colour)] - expected;
            chi += d * d / expected;
        }
        const auto c = ScratchCardRules::placeCentre(place);
        EXPECT_LT(chi, 33.0) << "place " << place << " at (" << c.x << ", " << c.y << ")";
    }
}

// Six fixed places, picked on every card: nothing, one colour or two win as
// 594 : 81 per colour : 1 per pair out of 924, and each win pays exactly the
// packaged values of its colours.
TEST(ScratchCardFairness, SixFixedPicksWinInTheRightProportionsAndPayThePackagedValues) {
    const std::array<int, 4> values = packagedValues();
    RandomSource& source = RandomSource::shared();
    source.seed(424242);
    constexpr int kCards = 200000;
    std::map<std::vector<int>, int> outcomes;
    for (int card = 0; card < kCards; ++card) {
        ScratchCardRules rules;
        rules.deal(source);
        // Picks name cells, not places, so each place is first turned into the cell dealt there.
        // ASSERT stops at a refused pick, since a card with fewer picks would skew the shares.
        for (int place : {0, 4, 5, 7, 10, 11}) ASSERT_TRUE(rules.pick(rules.cellAtPlace(place)));
        const std::vector<int> won = rules.coloursWon();
        long long expectedPay = 0;
        for (int colour : won) expectedPay += values[static_cast<unsigned>(colour)];
        ASSERT_EQ(rules.payout(values), expectedPay);
        ++outcomes[won];
    }
    auto within = [&](const std::vector<int>& won, double share) {
        const double mean = kCards * share;
        const double sd = std::sqrt(kCards * share * (1 - share));
        // Looking up an outcome that never came up inserts it with a count of 0. For a pair the
        // mean is about 216 and the tolerance about 74, so a 0 still fails.
        const int seen = outcomes[won];
        EXPECT_NEAR(seen, mean, 5 * sd) << "outcome of " << won.size() << " colours, first "
                                        << (won.empty() ? -1 : won[0]);
    };
    // Six of twelve places can be chosen in 924 ways. One given colour is complete in C(9,3) = 84
    // of them, less the 3 that complete another colour too, leaving 81. The 6 pairs take 1 each,
    // so 924 - 4 * 81 - 6 = 594 win nothing.
    within({}, 594.0 / 924);
    for (int c = 0; c < 4; ++c) within({c}, 81.0 / 924);
    // Keys are looked up with the lower colour first, so coloursWon must list its colours in
    // ascending order.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) within({a, b}, 1.0 / 924);
    // 1 empty outcome, 4 single colours and 6 pairs make 11. The lookups above have inserted all
    // of these, so a larger size means an unexpected outcome.
    EXPECT_EQ(outcomes.size(), 11u);  // no other outcome ever
}

// 10,000,000 draws hit the jackpot 1 in 10,000 (mean 1000, 5 standard deviations).
TEST(ScratchCardFairness, JackpotHitsOneInTenThousand) {
    RandomSource& source = RandomSource::shared();
    source.seed(7);
    // Both start outside the range 0 to 9999, so the first draw replaces them.
    int hits = 0, low = 10000, high = -1;
    for (int i = 0; i < 10000000; ++i) {
        int n = 0;
        hits += ScratchCardRules::drawJackpot(source, &n) ? 1 : 0;
        low = std::min(low, n);
        high = std::max(high, n);
    }
    // The tolerance is about 158 hits either way.
    EXPECT_NEAR(hits, 1000, 5 * std::sqrt(1000.0));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 9999);
}

TEST(ScratchCardFairness, TheSameSeedDealsTheSameCard) {
    RandomSource& source = RandomSource::shared();
    std::vector<int> first, second;
    for (std::vector<int>* out : {&first, &second}) {
        source.seed(99);
        ScratchCardRules rules;
        rules.deal(source);
        for (int place = 0; place < 12; ++place) out->push_back(rules.cellAtPlace(place));
    }
    EXPECT_EQ(first, second);
    // Equal deals alone would not show a cell dealt twice; twelve different cells do.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 12u);
}

TEST(ScratchCardRules, PlacesFollowTheGrid) {
    struct Case { int place; float x, y; int colourBeforeDeal; };
    // Three places to a row, 76 apart in x and 49 down in y: place 7 is row 2, column 1, so 273 +
    // 76 = 349 and 238 - 2 * 49 = 140. Before a deal the colour is place / 3, here 2.
    const Case cases[] = {{0, 273, 238, 0}, {2, 425, 238, 0}, {3, 273, 189, 1}, {7, 349, 140, 2}, {11, 425, 91, 3}};
    ScratchCardRules rules;
    for (const Case& c : cases) {
        EXPECT_EQ(ScratchCardRules::placeCentre(c.place).x, c.x) << c.place;
        EXPECT_EQ(ScratchCardRules::placeCentre(c.place).y, c.y) << c.place;
        EXPECT_EQ(rules.colourAtPlace(c.place), c.colourBeforeDeal) << c.place;
    }
    EXPECT_EQ(rules.colourAtPlace(12), -1);
    EXPECT_EQ(rules.colourAtPlace(-1), -1);
}

TEST(ScratchCardRules, RingTestExcludesBothBoundsOnBothLayouts) {
    struct Case { float d; bool large; bool hit; };
    // A hit lies strictly between 10 and 20, or between 30 and 45 on the large layout. Distance 15
    // hits the first and misses the second.
    const Case cases[] = {
        {0, false, false},  {10, false, false}, {10.01f, false, true}, {19.99f, false, true},
        {20, false, false}, {35, false, false}, {30, true, false},     {30.01f, true, true},
        {44.99f, true, true}, {45, true, false}, {15, true, false},
    };
    const ScratchCardRules::Point centre{349, 140};
    for (const Case& c : cases) {
        // Along a diagonal too, so the distance is Euclidean, not per axis.
        EXPECT_EQ(ScratchCardRules::ringHit(centre.x + c.d, centre.y, centre, c.large), c.hit) << c.d << " " << c.large;
        // At d = 10.01 each axis moves only about 7.08, yet the point must still hit.
        const float s = c.d / std::sqrt(2.0f);
        // The exact bounds are left to the check along x, where they are whole numbers; divided by
        // the root of 2 they are rounded and could fall on either side.
        if (c.d != 10 && c.d != 20 && c.d != 30 && c.d != 45) {
            EXPECT_EQ(ScratchCardRules::ringHit(centre.x - s, centre.y + s, centre, c.large), c.hit) << c.d;
        }
    }
}

TEST(ScratchCardRules, PicksAreTheFirstSixDistinctCells) {
    ScratchCardRules rules;
    EXPECT_FALSE(rules.pick(-1));
    EXPECT_FALSE(rules.pick(12));
    for (int cell : {11, 0, 5}) EXPECT_TRUE(rules.pick(cell));
    EXPECT_FALSE(rules.pick(11)) << "a cell is picked once";
    // These three complete the card, which shows that the refused picks used up none of the six.
    for (int cell : {1, 2, 3}) EXPECT_TRUE(rules.pick(cell));
    EXPECT_TRUE(rules.complete());
    EXPECT_FALSE(rules.pick(4)) << "a seventh pick is ignored";
    // Picks keep the order they were made in, not sorted by cell.
    EXPECT_EQ(rules.picks(), (std::vector<int>{11, 0, 5, 1, 2, 3}));
}

TEST(ScratchCardRules, PayoutTable) {
    const std::array<int, 4> values = packagedValues();
    struct Case { const char* name; std::vector<int> picks; std::vector<int> won; };
    // A colour wins with all three of its cells, wherever they come among the picks, and the
    // five-pick case wins without a complete card.
    const Case cases[] = {
        {"black and red together", {cellOf(0, 0), cellOf(3, 2), cellOf(0, 1), cellOf(3, 0), cellOf(0, 2), cellOf(3, 1)}, {0, 3}},
        {"two of each of three colours", {cellOf(0, 0), cellOf(0, 1), cellOf(1, 0), cellOf(1, 1), cellOf(2, 0), cellOf(2, 1)}, {}},
        {"red, the last colour, with its last cell", {cellOf(3, 0), cellOf(3, 1), cellOf(3, 2), cellOf(0, 0), cellOf(1, 0), cellOf(2, 0)}, {3}},
        {"three sevens among five picks", {cellOf(1, 0), cellOf(1, 1), cellOf(1, 2), cellOf(2, 2), cellOf(0, 1)}, {1}},
        {"no picks", {}, {}},
    };
    for (const Case& c : cases) {
        ScratchCardRules rules;
        for (int cell : c.picks) rules.pick(cell);
        EXPECT_EQ(rules.coloursWon(), c.won) << c.name;
        long long pay = 0;
        for (int colour : c.won) pay += values[static_cast<unsigned>(colour)];
        EXPECT_EQ(rules.payout(values), pay) << c.name;
    }
}

// A sheet missing a colour's row pays 0 for that colour and never reads past the array.
TEST(ScratchCardRules, MissingSheetRowsReadZero) {
    platform::ScopedAutoreleasePool pool;
    struct Case { const char* name; const char* sheet; std::array<int, 4> values; };
    // Rows past the fourth are ignored and a value stored as text counts as its number. The sheets
    // shrink from case to case, so rows left over from an earlier load would show up as non-zero
    // values.
    const Case cases[] = {
        {"full sheet", R"([{"value":1},{"value":2},{"value":3},{"value":4},{"value":5},{"value":6}])", {1, 2, 3, 4}},
        {"three rows", R"([{"value":"10"},{"value":20},{"value":30}])", {10, 20, 30, 0}},
        {"empty sheet", "[]", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto* doc = dynamic_cast<platform::Dictionary*>(
            dunmere::DNMJSONParser::ParseData(std::string(R"({"content":{"scratchers":)") + c.sheet + "}}"));
        ASSERT_NE(doc, nullptr) << c.name;
        ostrelune::OstreGameData* data = ostrelune::OstreGameData::getInstance();
        // Loads into the shared game data, which keeps the last sheet after this test.
        data->gameDataReadComplete(doc);
        EXPECT_EQ(ScratchCardRules::valuesOf(data->getScratchObjectValues()), c.values) << c.name;
    }
    EXPECT_EQ(ScratchCardRules::valueOfColour(nullptr, 0), 0);
    EXPECT_EQ(ScratchCardRules::valueOfColour(nullptr, 7), 0);
}

// The packaged jackpot row is the million coins the card pays.
TEST(ScratchCardRules, PackagedJackpotRowIsOneMillion) {
    std::ifstream in(VQ_GAME_DATA);
    Json::Value doc;
    in >> doc;
    // Row 5 lies beyond the four colour rows, 0 to 3. If it were missing it would read 0 and fail
    // here.
    EXPECT_EQ(doc["content"]["scratchers"][5]["value"].asInt(), 1000000);
}
