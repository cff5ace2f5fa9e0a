#pragma once

#include <string>

// A plain reference ranking of five cards, written apart from the game's
// evaluator: group the ranks, sort the groups, read the hand off them.
// Cards are codes 0..51 (rank % 13, suit / 13); the same card may appear
// twice, as it does when a joker copies a card of the hand.
namespace pokerref {

constexpr int G = 371293;

struct Hand {
    int value = 0;
    int category = 0;
    int top = 0;          // the straight's top rank
    int groupRank[5] = {};  // ranks by (count, rank), highest first
    int groupCount[5] = {};
    int groups = 0;
    int flushHigh = 0;    // highest rank of a flush
};

Hand rank(const int cards[5]);
int value(const int cards[5]);

// The best value when the card at jokerAt stands for any of the 52 cards.
int bestWithJoker(int cards[5], int jokerAt);

std::string name(const Hand& hand);
int jacksOrBetterType(const Hand& hand);
// naturalRoyal: false when a joker made the royal flush.
int jokersWildType(const Hand& hand, bool naturalRoyal = true);

} // namespace pokerref
