#pragma once

#include "platform/Object.h"

#include <string>

namespace ostrelune {

class HandTable;

// Ranks five-card poker hands.
//
// A card is a code 0..51 (rank = code % 13 from 0 Two to 12 Ace, suit =
// code / 13); 52 is the joker. A hand is an int[6]: element 0 the number of
// cards (not read), elements 1..5 the codes. Its value is
// category * GROUP_SIZE + a base-13 sub-value, higher is better:
//
//   9 five of a kind   r                    4 straight         top
//   8 straight flush   top (3 for A-2-3-4-5) 3 three of a kind  169t + 13k1 + k2
//   7 four of a kind   13q + k              2 two pair         169h + 13l + k
//   6 full house       13t + p              1 one pair         2197p + 169k1 + 13k2 + k3
//   5 flush            five ranks           0 high card        five ranks
//
// "five ranks" is 28561r1 + 2197r2 + 169r3 + 13r4 + r5, highest first.
// A code outside 0..51 is reported and left out of the hand. The same card
// twice counts twice (that is how a joker makes five of a kind).
//
// Stateless apart from the trace switch, read once from the setting
// "debugTraces" when the evaluator is made. Five valid cards are ranked by
// a table of every hand's value (69 KB, made once for the process by the
// first evaluator, thread-safe); other hands are worked out.
class HandEvaluator : public platform::Object {
public:
    static constexpr int GROUP_SIZE = 371293;  // 13^5
    static constexpr int JOKER = 52;
    static constexpr int ROYAL_FLUSH_VALUE = 8 * GROUP_SIZE + 12;

    HandEvaluator();

    int rankHand(const int cards[6]) const;
    // The best value of the hand when every joker (any code above 51)
    // stands for whichever card serves it best, one already in the hand
    // included. Equals rankHand for a hand without jokers.
    int rankHandWithJokers(const int cards[6]) const;

    std::string name_hand(int value) const;
    // Only the card words of the name ("Sixes over Twos"); "" for a royal flush.
    std::string name_hand_card(int value) const;
    std::string nameHand(const int cards[6]) const;

    static int getHandType(int value);           // Jacks or Better
    static int getHandTypeWithJoker(int value);  // Jokers Wild
    // The category, except that a pair below Jacks gives 0.
    static int type_Hand(int value);

    static int getRank(int card) { return card % 13; }
    static int getSuit(int card) { return card / 13; }
    static int pow(int base, int exponent);

    // Top rank of the highest run of five among the cards of the suit (the
    // Ace also below the Two), 0 when there is none.
    int ID_ExistsStraightFlush(const int cards[6], int suit) const;
    // The n highest ranks with a non-zero count, other than the two excluded
    // ones (13: none), as base-13 digits, highest first.
    static int ID_KickerValue(const int rankCounts[13], int n, int excludedA, int excludedB);
    // The same over the ranks present in the suit.
    int ID_KickerValueSuited(const int cards[6], int n, int suit) const;

    // Best five of any number of cards: cards[0] = n, cards[1..n] the codes
    // (-1 an empty slot). Writes the five cards to best[1..5] (-1 where they
    // run short) and returns the class: 9 straight flush, 8 four of a kind,
    // 7 full house, 6 flush, 5 straight, 4 three of a kind, 3 two pair,
    // 2 one pair, 1 no pair.
    int Find_Hand(const int* cards, int* best) const;
    bool Check_StrFlush(const int* cards, int* best) const;
    void Find_Quads(const int* cards, int* best) const;
    void Find_FullHouse(const int* cards, int* best) const;
    void Find_Flush(const int* cards, int* best) const;
    void Find_Straight(const int* cards, int* best) const;
    void Find_Trips(const int* cards, int* best) const;
    void Find_TwoPair(const int* cards, int* best) const;
    void Find_Pair(const int* cards, int* best) const;
    void Find_NoPair(const int* cards, int* best) const;

    bool tracesEnabled() const { return traces_; }

private:
    // The valid codes of the hand (reporting the others), and how many.
    int validCards(const int cards[6], int out[5]) const;
    // rankHand for a hand with invalid codes, or with traces on.
    __attribute__((noinline)) int rankCheckedHand(const int cards[6]) const;

    const HandTable& table_;
    bool traces_;
};

} // namespace ostrelune
