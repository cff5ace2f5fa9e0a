/*
 * Checks how a poker hand becomes one integer, and how that integer becomes a name, a hand type
 * for either game variant, or the words for its cards. Hands are passed as an array whose first
 * entry is the number of cards, followed by the card codes. A value is the category times
 * GROUP_SIZE plus the deciding ranks written as base-13 digits, so comparing two integers compares
 * two hands. The results are set against the separate pokerref implementation, over every hand
 * where that is affordable and over seeded random hands for jokers and seven-card input, with
 * hand-computed cases for the edges.
 */
#include "poker/HandEvaluator.h"
#include "poker/VQRJackOrBetterHandType.h"
#include "poker/VQRJokersWildHandType.h"

#include "platform/Settings.h"

#include "PokerReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using ostrelune::HandEvaluator;
using JB = ostrelune::VQRJackOrBetterHandType;
using JW = ostrelune::VQRJokersWildHandType;

namespace {

// Thirteen to the fifth power, 371293. Five base-13 digits reach at most 371292, so the ranks can
// never spill into the next category, and value / G gives the category back.
constexpr int G = HandEvaluator::GROUP_SIZE;

// Card codes by rank and suit, for readable cases.
enum Rank { Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Queen, King, Ace };
// Ranks run from 0 for a Two to 12 for an Ace; card(Jack, 2) is 2 * 13 + 9 = 35.
constexpr int card(int rank, int suit) { return suit * 13 + rank; }
// Lies outside 0..51: rankHand leaves it out as an invalid card, and only rankHandWithJokers lets
// it stand for another one.
constexpr int J = HandEvaluator::JOKER;

// Puts the leading 5 in front of the cards. The constructor is not explicit, so the tests can
// write rank({...}) with bare card codes.
struct Hand6 {
    int c[6];
    Hand6(int a, int b, int c3, int d, int e) : c{5, a, b, c3, d, e} {}
};

class HandEvaluatorTest : public ::testing::Test {
protected:
    void SetUp() override { ev_ = new HandEvaluator(); }
    // The evaluator is reference counted: release() gives up the reference made by new in SetUp.
    void TearDown() override { ev_->release(); }
    int rank(const Hand6& h) const { return ev_->rankHand(h.c); }
    HandEvaluator* ev_ = nullptr;
};

} // namespace

// Every five-card hand against the reference: values, categories, the
// number of distinct values, both type mappings and, per value, the names.
TEST_F(HandEvaluatorTest, EveryFiveCardHandMatchesTheReference) {
    // Nine groups are enough, because five different cards of one deck cannot make five of a kind,
    // the tenth category.
    std::vector<int> handOfValue(9 * G, -1);  // a packed hand for each value seen
    long perCategory[10] = {};
    long distinctPerCategory[10] = {};
    long total = 0, wrongValue = 0, wrongType = 0;
    int hand[6] = {5};
    int cards[5];
    // Each loop starts one past the card before it, so every set of five comes up exactly once, in
    // rising order.
    for (int a = 0; a < 52; ++a)
    for (int b = a + 1; b < 52; ++b)
    for (int c = b + 1; c < 52; ++c)
    for (int d = c + 1; d < 52; ++d)
    for (int e = d + 1; e < 52; ++e) {
        // The order of the cards must not matter: rotate them by the hand's index.
        const int order[5] = {a, b, c, d, e};
        // With total = 1 the order becomes b, c, d, e, a. The evaluator's copy is shifted by one
        // place to leave room for the count.
        for (int i = 0; i < 5; ++i) cards[i] = hand[1 + i] = order[(i + total) % 5];
        const pokerref::Hand ref = pokerref::rank(cards);
        const int v = ev_->rankHand(hand);
        ++total;
        if (v != ref.value) {
            // Only the first five mismatches are printed, but all are counted, so a broken
            // evaluator does not flood the log with millions of lines.
            if (++wrongValue <= 5) ADD_FAILURE() << "cards " << a << ' ' << b << ' ' << c << ' ' << d << ' ' << e
                                                 << ": " << v << " expected " << ref.value;
            // A wrong value must not go on: it is about to be used as an index into handOfValue
            // and perCategory.
            continue;
        }
        ++perCategory[v / G];
        if (HandEvaluator::getHandType(v) != pokerref::jacksOrBetterType(ref) ||
            HandEvaluator::getHandTypeWithJoker(v) != pokerref::jokersWildType(ref)) {
            if (++wrongType <= 5) ADD_FAILURE() << "types of value " << v;
        }
        if (handOfValue[v] < 0) {
            // Codes are below 64, so six bits hold one card and five cards take 30 bits. The
            // result is never negative and cannot be mistaken for the -1 that marks an unseen
            // value.
            handOfValue[v] = a | b << 6 | c << 12 | d << 18 | e << 24;
            ++distinctPerCategory[v / G];
        }
    }
    EXPECT_EQ(total, 2598960);
    EXPECT_EQ(wrongValue, 0);
    EXPECT_EQ(wrongType, 0);

    // The well-known counts of hands and of distinct hand values per category.
    const long hands[9] = {1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 40};
    // For example, a pair has 13 ranks times 220 choices of three other ranks, which is 2860. High
    // cards and flushes both have 1287 sets of five ranks less the 10 straights, which is 1277.
    const long values[9] = {1277, 2860, 858, 858, 10, 1277, 156, 156, 10};
    long distinct = 0;
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(perCategory[k], hands[k]) << "category " << k;
        EXPECT_EQ(distinctPerCategory[k], values[k]) << "category " << k;
        distinct += distinctPerCategory[k];
    }
    EXPECT_EQ(distinct, 7462);

    // Names depend on the value only: check one hand of each.
    long wrongName = 0;
    // The 7462 values in use are scattered over more than three million slots, and the gaps are
    // skipped.
    for (int v = 0; v < 9 * G; ++v) {
        if (handOfValue[v] < 0) continue;
        const int p = handOfValue[v];
        // Undoes the packing above; the shift binds tighter than the mask, so no brackets are
        // needed.
        const int cs[5] = {p & 63, p >> 6 & 63, p >> 12 & 63, p >> 18 & 63, p >> 24 & 63};
        const pokerref::Hand ref = pokerref::rank(cs);
        const std::string name = ev_->name_hand(v);
        if (name != pokerref::name(ref) && ++wrongName <= 5)
            ADD_FAILURE() << v << ": \"" << name << "\" expected \"" << pokerref::name(ref) << '"';
        // type_Hand equals the category except that a pair below Jacks counts as nothing: a pair
        // of Tens gives 0, a pair of Jacks gives 1.
        const int expectedType = ref.category == 1 && ref.groupRank[0] < Jack ? 0 : ref.category;
        EXPECT_EQ(HandEvaluator::type_Hand(v), expectedType) << v;
    }
    EXPECT_EQ(wrongName, 0);
}

TEST_F(HandEvaluatorTest, ValuesOfKnownHands) {
    struct Case {
        Hand6 hand;
        int value;
        const char* name;
        // A pair below Jacks is filed under HIGH_CARD in this variant, not under NO_HAND.
        int jacksType;
        // Pairs and two pairs are NO_HAND in this variant, although a bare high card is HIGH_CARD.
        int jokersType;
    };
    // Some values are spelled out as plain numbers. A straight keeps only its top rank: 4 * 371293
    // + 3 = 1485175 for the Five, since the Ace counts low there. Kings and Fives with an Ace are
    // 2 * 371293 + 169 * 11 + 13 * 3 + 12 = 744496.
    const Case cases[] = {
        {{card(Ace, 0), card(Two, 1), card(Three, 2), card(Four, 3), card(Five, 0)}, 1485175, "Five High Straight",
         JB::STRAIGHT(), JW::STRAIGHT()},
        {{card(Ten, 0), card(Jack, 1), card(Queen, 2), card(King, 3), card(Ace, 0)}, 1485184, "Ace High Straight",
         JB::STRAIGHT(), JW::STRAIGHT()},
        {{card(Ten, 2), card(Jack, 2), card(Queen, 2), card(King, 2), card(Ace, 2)}, 2970356, "Royal Flush",
         JB::ROYAL_FLUSH(), JW::ROYAL_FLUSH()},
        {{card(Ace, 1), card(Two, 1), card(Three, 1), card(Four, 1), card(Five, 1)}, 2970347,
         "Five High Straight Flush", JB::STRAIGHT_FLUSH(), JW::STRAIGHT_FLUSH()},
        {{card(Six, 0), card(Six, 1), card(Six, 2), card(Two, 0), card(Two, 3)}, 6 * G + 13 * Six + Two,
         "Full House, Sixes over Twos", JB::FULL_HOUSE(), JW::FULL_HOUSE()},
        {{card(Six, 0), card(Six, 1), card(Two, 2), card(Nine, 0), card(King, 3)},
         G + 2197 * Six + 169 * King + 13 * Nine + Two, "Pair of Sixes", JB::HIGH_CARD(), JW::NO_HAND()},
        {{card(Ten, 0), card(Ten, 1), card(Two, 2), card(Nine, 0), card(King, 3)},
         G + 2197 * Ten + 169 * King + 13 * Nine + Two, "Pair of Tens", JB::HIGH_CARD(), JW::NO_HAND()},
        {{card(Jack, 0), card(Jack, 1), card(Two, 2), card(Nine, 0), card(King, 3)},
         G + 2197 * Jack + 169 * King + 13 * Nine + Two, "Pair of Jacks", JB::JACKS_OR_BETTER(), JW::NO_HAND()},
        {{card(King, 0), card(King, 1), card(Five, 2), card(Five, 0), card(Ace, 3)}, 744496,
         "Two Pair, Kings and Fives", JB::TWO_PAIR(), JW::NO_HAND()},
        {{card(Seven, 0), card(Seven, 1), card(Seven, 2), card(Ace, 0), card(Three, 3)},
         3 * G + 169 * Seven + 13 * Ace + Three, "Three of a Kind, Sevens", JB::THREE_OF_A_KIND(),
         JW::THREE_OF_A_KIND()},
        {{card(Two, 3), card(Nine, 3), card(Jack, 3), card(King, 3), card(Four, 3)},
         5 * G + 28561 * King + 2197 * Jack + 169 * Nine + 13 * Four + Two, "Flush, King High", JB::FLUSH(),
         JW::FLUSH()},
        {{card(Ace, 0), card(Ace, 1), card(Ace, 2), card(Ace, 3), card(King, 0)}, 7 * G + 13 * Ace + King,
         "Four of a Kind, Aces", JB::FOUR_OF_A_KIND(), JW::FOUR_OF_A_KIND()},
        {{card(Ace, 0), card(Seven, 1), card(Five, 2), card(Four, 3), card(Two, 0)},
         28561 * Ace + 2197 * Seven + 169 * Five + 13 * Four + Two, "Ace High", JB::HIGH_CARD(), JW::HIGH_CARD()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int v = rank(c.hand);
        EXPECT_EQ(v, c.value);
        EXPECT_EQ(ev_->name_hand(v), c.name);
        // Naming from the cards must agree with naming from the value.
        EXPECT_EQ(ev_->nameHand(c.hand.c), c.name);
        EXPECT_EQ(HandEvaluator::getHandType(v), c.jacksType);
        EXPECT_EQ(HandEvaluator::getHandTypeWithJoker(v), c.jokersType);
    }
    // Four Aces: a King kicker beats a Queen kicker by exactly one.
    EXPECT_EQ(rank({card(Ace, 0), card(Ace, 1), card(Ace, 2), card(Ace, 3), card(King, 1)}) -
                  rank({card(Ace, 0), card(Ace, 1), card(Ace, 2), card(Ace, 3), card(Queen, 1)}),
              1);
}

TEST_F(HandEvaluatorTest, NamesOfValuesNoHandHas) {
    // Any straight flush of top 12 is named a royal flush, whatever the suit.
    EXPECT_EQ(ev_->name_hand(8 * G + 12), "Royal Flush");
    // The low part of a straight flush is its top rank, and 8 is the Ten; only 12, the Ace, turns
    // the name into a royal flush.
    EXPECT_EQ(ev_->name_hand(8 * G + 8), "Ten High Straight Flush");
    EXPECT_EQ(ev_->name_hand(9 * G + Queen), "Five of a Kind, Queens");
    EXPECT_EQ(ev_->name_hand(9 * G + Six), "Five of a Kind, Sixes");
    EXPECT_EQ(HandEvaluator::getHandTypeWithJoker(9 * G + Queen), JW::FIVE_OF_A_KIND());
    // Jacks or better is played without jokers, so it has no type for five of a kind.
    EXPECT_EQ(HandEvaluator::getHandType(9 * G + Queen), JB::NO_HAND());
    // Out-of-range values give no words instead of reading past the table.
    EXPECT_EQ(ev_->name_hand(10 * G), "");
    // The top digit of this remainder is 371292 / 2197 = 168, far beyond the thirteen ranks, so
    // the category is named but the rank word is left empty.
    EXPECT_EQ(ev_->name_hand(2 * G - 1), "Pair of ");
    EXPECT_EQ(HandEvaluator::getHandType(10 * G), JB::NO_HAND());
    // 3712930 is 10 * G, the first value above the five of a kind group.
    EXPECT_EQ(HandEvaluator::getHandTypeWithJoker(3712930), JW::NO_HAND());
}

TEST_F(HandEvaluatorTest, CardWordsOfAValue) {
    const struct {
        // Kickers are mostly left at zero here, because the words come only from the ranks that
        // name the hand. Ranks held more than once are plural, a single leading rank is singular,
        // and a royal flush has no rank word at all.
        int value;
        const char* words;
    } cases[] = {
        {28561 * Ace + 2197 * Seven, "Ace"},
        {G + 2197 * Six, "Sixes"},
        {2 * G + 169 * King + 13 * Six, "Kings and Sixes"},
        {3 * G + 169 * Ten, "Tens"},
        {4 * G + Five, "Five"},
        {5 * G + 28561 * King, "King"},
        {6 * G + 13 * Six + Two, "Sixes over Twos"},
        {7 * G + 13 * Ace, "Aces"},
        {8 * G + Nine, "Nine"},
        {8 * G + 12, ""},
        {9 * G + Queen, "Queens"},
    };
    for (const auto& c : cases) EXPECT_EQ(ev_->name_hand_card(c.value), c.words) << c.value;
}

// A code outside 0..51 is left out; the value is that of the other cards,
// ranked as if the missing places held nothing.
TEST_F(HandEvaluatorTest, InvalidCardsAreLeftOut) {
    // Invalid codes write a message to standard error, which is captured both to keep the output
    // readable and to be examined below.
    testing::internal::CaptureStderr();
    // Four cards remain. The kickers are still placed from the highest digit down, so the Five is
    // worth 169 and the Four 13, and the empty last place adds 0, the same digit as a Two.
    EXPECT_EQ(rank({card(Ace, 0), card(Ace, 1), J, card(Four, 3), card(Five, 0)}),
              G + 2197 * Ace + 169 * Five + 13 * Four);
    // With no usable card the value is 0. The negative codes matter because a plain remainder or
    // division would turn them into negative ranks and suits.
    EXPECT_EQ(rank({-1, 1000, -52, 53, 2147483647}), 0);
    EXPECT_EQ(rank({card(Ace, 0), card(Ace, 1), card(Ace, 2), card(Ace, 3), -7}), 7 * G + 13 * Ace);
    EXPECT_EQ(rank({card(Two, 0), card(Nine, 0), -1, card(King, 0), card(Four, 0)}),
              28561 * King + 2197 * Nine + 169 * Four + 13 * Two);  // four of a suit is no flush
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Workaround for crash. Need to check the issue!"), std::string::npos);
}

TEST_F(HandEvaluatorTest, TracesOnlyWithTheDebugSetting) {
    const Hand6 hand(card(Ace, 0), card(Two, 1), card(Three, 2), card(Four, 3), card(Nine, 0));
    testing::internal::CaptureStderr();
    // The fixture's evaluator was made without the setting, so neither ranking nor naming may
    // print.
    ev_->rankHand(hand.c);
    ev_->name_hand(1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    platform::Settings::set("debugTraces", "true");
    auto* tracing = new HandEvaluator();
    // The setting is removed before anything is ranked, yet tracing still happens: it is read
    // once, when the evaluator is constructed. Removing it here also keeps it from reaching later
    // tests.
    platform::Settings::unset("debugTraces");
    testing::internal::CaptureStderr();
    // Tracing must not change the result. The right-hand side uses the silent evaluator, so the
    // captured text comes from the tracing one alone.
    EXPECT_EQ(tracing->rankHand(hand.c), rank(hand));
    tracing->name_hand(1);
    const std::string log = testing::internal::GetCapturedStderr();
    tracing->release();
    EXPECT_NE(log.find("rank: 12 suit: 0"), std::string::npos);
    // The Nine is rank 7, counting from 0 for a Two.
    EXPECT_NE(log.find("rank: 7 suit: 0"), std::string::npos);
    EXPECT_NE(log.find("ID GROUP SIZE = 371293"), std::string::npos);
}

TEST_F(HandEvaluatorTest, TheSameCardTwiceCountsTwice) {
    // Only four Nines exist, so a repeated one is needed to reach five of a kind without jokers.
    EXPECT_EQ(rank({card(Nine, 1), card(Nine, 1), card(Nine, 0), card(Nine, 2), card(Nine, 3)}), 9 * G + Nine);
    // Four of a suit and a copy of one of them: a flush of the four ranks there are.
    EXPECT_EQ(rank({card(Ace, 0), card(Ace, 0), card(King, 0), card(Queen, 0), card(Nine, 0)}),
              5 * G + 28561 * Ace + 2197 * King + 169 * Queen + 13 * Nine);
}

// Every hand of two suits' cards with a card repeated (as a joker's copy
// makes them), of one suit and of both, against the reference.
TEST_F(HandEvaluatorTest, EveryHandWithARepeatedCardMatchesTheReference) {
    long checked = 0, wrong = 0;
    int hand[6] = {5};
    for (int a = 0; a < 26; ++a)
    for (int b = a; b < 26; ++b)
    for (int c = b; c < 26; ++c)
    for (int d = c; d < 26; ++d)
    for (int e = d; e < 26; ++e) {
        // Each loop starts at the card before it, so cards may repeat. Hands of five different
        // cards are skipped, being covered by the full run above.
        if (a != b && b != c && c != d && d != e) continue;
        // Mixed so that two equal cards, which are neighbours in a..e, never stand side by side in
        // the hand.
        const int cards[5] = {e, c, a, d, b};
        std::copy(cards, cards + 5, hand + 1);
        ++checked;
        const int expected = pokerref::value(cards);
        if (ev_->rankHand(hand) != expected && ++wrong <= 5)
            ADD_FAILURE() << a << ' ' << b << ' ' << c << ' ' << d << ' ' << e << ": " << ev_->rankHand(hand)
                          << " expected " << expected;
    }
    // There are 142506 ways to choose five of 26 cards with repeats and 65780 without, which
    // leaves 76726 hands.
    EXPECT_EQ(checked, 142506 - 65780);
    EXPECT_EQ(wrong, 0);
}

// One joker: every four-card hand is covered by the round-manager test; here
// the substitution rules on their own, and hands of two and three jokers
// against the brute force over every card for every joker.
TEST_F(HandEvaluatorTest, JokerStandsForTheBestCard) {
    const struct {
        Hand6 hand;
        // A joker may copy a card already held, so four Aces and a joker give five Aces, and that
        // outranks the royal flush of group 8. Three jokers with a suited Ace and King take the
        // royal flush, but with a Two and King of different suits the best is four Kings with the
        // Two as kicker.
        int value;
    } cases[] = {
        {{card(Ace, 0), card(King, 0), card(Queen, 0), card(Jack, 0), J}, 8 * G + 12},
        {{card(Ace, 0), card(Ace, 1), J, card(Ace, 2), card(Ace, 3)}, 9 * G + Ace},       // five of a kind
        {{card(Two, 0), card(Two, 1), card(King, 2), card(Seven, 3), J}, 3 * G + 169 * Two + 13 * King + Seven},
        {{J, card(Nine, 2), card(Nine, 1), card(Four, 2), card(Four, 1)}, 6 * G + 13 * Nine + Four},
        {{card(Ace, 3), card(King, 3), card(Queen, 3), card(Nine, 3), J},
         5 * G + 28561 * Ace + 2197 * King + 169 * Queen + 13 * Jack + Nine},  // a flush, the joker a Jack
        {{card(Two, 1), card(Five, 2), card(Four, 3), card(Six, 0), J}, 4 * G + Six},
        {{J, J, card(Seven, 0), card(Seven, 1), card(Seven, 2)}, 9 * G + Seven},
        {{J, J, J, card(Ace, 1), card(King, 1)}, 8 * G + 12},
        {{J, J, J, card(Two, 1), card(King, 2)}, 7 * G + 13 * King + Two},
        {{J, J, J, J, card(Four, 2)}, 9 * G + Four},
        {{J, J, J, J, J}, 9 * G + Ace},
        {{card(Ace, 0), card(King, 1), card(Queen, 2), card(Jack, 3), card(Nine, 0)}, 28561 * Ace + 2197 * King +
                                                                                           169 * Queen + 13 * Jack +
                                                                                           Nine},
    };
    // The last case has no joker at all, and must come out as the plain value of its five cards.
    for (const auto& c : cases) EXPECT_EQ(ev_->rankHandWithJokers(c.hand.c), c.value);
}

TEST_F(HandEvaluatorTest, TwoAndThreeJokersMatchTheBruteForce) {
    // The fixed seed gives the same hands on every run with the same library, so a failing round
    // can be repeated.
    std::mt19937 random(8);
    std::vector<int> deck(52);
    for (int i = 0; i < 52; ++i) deck[i] = i;
    for (int jokers = 2; jokers <= 3; ++jokers) {
        // Two jokers need 52 * 52 = 2704 reference rankings a round, three need 140608, so the
        // second case gets far fewer rounds.
        const int rounds = jokers == 2 ? 500 : 25;
        for (int round = 0; round < rounds; ++round) {
            std::shuffle(deck.begin(), deck.end(), random);
            int hand[6] = {5};
            int cards[5];
            // The jokers come first in both arrays. In cards they are only placeholders,
            // overwritten by the loops below.
            for (int i = 0; i < 5; ++i) cards[i] = hand[1 + i] = i < jokers ? J : deck[i];
            // Every card for every joker.
            int best = 0;
            // The loops do not skip cards already in use, since a joker may repeat a card of the
            // hand or of another joker.
            for (int x = 0; x < 52; ++x) {
                cards[0] = x;
                for (int y = 0; y < 52; ++y) {
                    cards[1] = y;
                    if (jokers == 2) {
                        best = std::max(best, pokerref::value(cards));
                        // With two jokers the third place holds a real card, which the innermost
                        // loop would overwrite.
                        continue;
                    }
                    for (int z = 0; z < 52; ++z) {
                        cards[2] = z;
                        best = std::max(best, pokerref::value(cards));
                    }
                }
            }
            // Starts at the first card, so the count in front stays where it is. The search above
            // is finished by now, so it does not matter that the two arrays no longer agree.
            std::rotate(hand + 1, hand + 1 + round % 5, hand + 6);  // jokers anywhere
            ASSERT_EQ(ev_->rankHandWithJokers(hand), best) << "round " << round;
        }
    }
}

TEST_F(HandEvaluatorTest, KickerAndStraightFlushHelpers) {
    int counts[13] = {};
    counts[Ace] = 2, counts[King] = 1, counts[Nine] = 1, counts[Three] = 1;
    // The second argument is how many ranks to take, highest first, and the last two are ranks to
    // pass over, with 13 meaning none. Passing over the Ace leaves King, Nine and Three as 169 *
    // 11 + 13 * 7 + 1.
    EXPECT_EQ(HandEvaluator::ID_KickerValue(counts, 3, Ace, 13), 169 * King + 13 * Nine + Three);
    EXPECT_EQ(HandEvaluator::ID_KickerValue(counts, 2, King, Nine), 13 * Ace + Three);
    // Five places but only four ranks: the pair of Aces is taken once, and the unfilled last place
    // adds 0.
    EXPECT_EQ(HandEvaluator::ID_KickerValue(counts, 5, 13, 13), 28561 * Ace + 2197 * King + 169 * Nine + 13 * Three);
    EXPECT_EQ(HandEvaluator::ID_KickerValue(counts, 1, 13, 13), Ace);

    const Hand6 wheel(card(Ace, 2), card(Two, 2), card(Three, 2), card(Four, 2), card(Five, 2));
    // The result is the top rank, which is 3 for the Five because the Ace is low in this run. Zero
    // means there is none in that suit.
    EXPECT_EQ(ev_->ID_ExistsStraightFlush(wheel.c, 2), 3);
    EXPECT_EQ(ev_->ID_ExistsStraightFlush(wheel.c, 1), 0);
    const Hand6 flush(card(Ace, 1), card(Two, 1), card(Ten, 1), card(Four, 1), card(Five, 0));
    // The Five belongs to another suit and is passed over, so the Two moves into the fourth place
    // and the fifth stays empty.
    EXPECT_EQ(ev_->ID_KickerValueSuited(flush.c, 5, 1), 28561 * Ace + 2197 * Ten + 169 * Four + 13 * Two);
    EXPECT_EQ(ev_->ID_KickerValueSuited(flush.c, 2, 1), 13 * Ace + Ten);

    EXPECT_EQ(HandEvaluator::pow(13, 5), G);
    EXPECT_EQ(HandEvaluator::pow(7, 0), 1);
    // Zero and negative exponents both give 1.
    EXPECT_EQ(HandEvaluator::pow(7, -2), 1);
    EXPECT_EQ(HandEvaluator::getRank(card(Jack, 2)), Jack);
    EXPECT_EQ(HandEvaluator::getSuit(card(Jack, 2)), 2);
}

// The best-five finder on seven cards picks a five whose value is the best
// of all 21 fives, and says its class (category + 1).
TEST_F(HandEvaluatorTest, FindHandPicksTheBestFiveOfSeven) {
    std::mt19937 random(7);
    std::vector<int> deck(52);
    for (int i = 0; i < 52; ++i) deck[i] = i;
    for (int round = 0; round < 20000; ++round) {
        std::shuffle(deck.begin(), deck.end(), random);
        int input[8] = {7};
        for (int i = 0; i < 7; ++i) input[1 + i] = deck[i];
        int bestRef = 0;
        // Leaving out each pair of places once gives the 21 ways to keep five cards of seven.
        for (int skipA = 0; skipA < 7; ++skipA)
            for (int skipB = skipA + 1; skipB < 7; ++skipB) {
                int five[5], n = 0;
                for (int i = 0; i < 7; ++i)
                    if (i != skipA && i != skipB) five[n++] = deck[i];
                bestRef = std::max(bestRef, pokerref::value(five));
            }
        // The 99 must survive the call, because Find_Hand writes only the five places after it.
        // The -2 entries are no valid cards, so a place left unwritten would be noticed.
        int best[6] = {99, -2, -2, -2, -2, -2};
        const int cls = ev_->Find_Hand(input, best);
        ASSERT_EQ(best[0], 99);
        // The 99 is still in front here, so rankHand must not depend on that entry.
        ASSERT_EQ(ev_->rankHand(best), bestRef) << "round " << round;
        ASSERT_EQ(cls, bestRef / G + 1) << "round " << round;
        std::vector<int> picked(best + 1, best + 6);
        std::sort(picked.begin(), picked.end());
        // In sorted order equal cards would be neighbours, so this shows that no card was picked
        // twice.
        ASSERT_TRUE(std::adjacent_find(picked.begin(), picked.end()) == picked.end());
        for (int c : picked) ASSERT_NE(std::find(input + 1, input + 8, c), input + 8);
    }
}

TEST_F(HandEvaluatorTest, FindHandOrderAndShortHands) {
    {  // A-2-3-4-5: the Five down to the Two, then the last Ace
        // The -1 is an empty place within the count of 7 and is passed over. The class is 5, one
        // more than the category of a straight.
        int input[8] = {7, card(Ace, 0), card(Two, 1), card(Three, 2), card(Four, 3), card(Five, 0), card(Ace, 3), -1};
        int best[6] = {};
        EXPECT_EQ(ev_->Find_Hand(input, best), 5);
        EXPECT_EQ(std::vector<int>(best + 1, best + 6),
                  (std::vector<int>{card(Five, 0), card(Four, 3), card(Three, 2), card(Two, 1), card(Ace, 3)}));
    }
    {  // four of a kind in input order, then the highest other rank
        // Six cards. The Nines keep the order they came in and are not sorted by suit, and the
        // King is chosen over the Two.
        int input[7] = {6, card(Nine, 2), card(Two, 0), card(Nine, 0), card(Nine, 3), card(King, 1), card(Nine, 1)};
        int best[6] = {};
        EXPECT_EQ(ev_->Find_Hand(input, best), 8);
        EXPECT_EQ(std::vector<int>(best + 1, best + 6),
                  (std::vector<int>{card(Nine, 2), card(Nine, 0), card(Nine, 3), card(Nine, 1), card(King, 1)}));
    }
    {  // three cards: a pair and a kicker, then empty places
        // The count of 3 ends the input early; the places that cannot be filled are set to -1
        // instead of being left as they were.
        int input[4] = {3, card(Queen, 0), card(Three, 1), card(Queen, 2)};
        int best[6] = {};
        EXPECT_EQ(ev_->Find_Hand(input, best), 2);
        EXPECT_EQ(std::vector<int>(best + 1, best + 6),
                  (std::vector<int>{card(Queen, 0), card(Queen, 2), card(Three, 1), -1, -1}));
    }
    {  // a straight flush in a later suit wins over none
        // The Ace has the right suit and would lead a flush, but it does not join the run from Six
        // to Ten, so it must be left out.
        int input[8] = {7, card(Six, 3), card(Seven, 3), card(Eight, 3), card(Nine, 3), card(Ten, 3), card(Ace, 3), 0};
        int best[6] = {};
        EXPECT_EQ(ev_->Find_Hand(input, best), 9);
        EXPECT_EQ(std::vector<int>(best + 1, best + 6),
                  (std::vector<int>{card(Ten, 3), card(Nine, 3), card(Eight, 3), card(Seven, 3), card(Six, 3)}));
    }
}
