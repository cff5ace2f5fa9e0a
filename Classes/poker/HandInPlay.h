#pragma once

#include "platform/Dictionary.h"

#include <string>
#include <vector>

namespace ostrelune {

// A hand dealt and charged but not yet settled: its game, the pay-table
// column its bet was charged at, the bet, the five cards dealt and what
// remains of the deck in the order the draw takes it. It is written with
// the bet, in the same write, and cleared with the result, so a kill or a
// restart brings back the same hand at the same column. Plain data: no GL,
// no store of its own.
class HandInPlay {
public:
    // The games a hand can be in play at, each kept under its own key.
    static const std::vector<std::string>& games();
    // The user-defaults key of the hand in play at a game.
    static std::string keyOf(const std::string& gameId);

    // Whether this holds a hand: a known game, a column 0..4, a bet, five
    // distinct cards and a deck of every other card of that game.
    bool active() const;

    // The record kept in the user defaults (autoreleased): typed strings
    // and arrays; an empty dictionary for no hand.
    platform::Dictionary* toRecord() const;
    // The hand a record holds; an inactive one for anything malformed.
    static HandInPlay fromRecord(platform::Object* record);

    std::string gameId;
    int column = -1;
    int bet = 0;
    int cards[5] = {-1, -1, -1, -1, -1};
    std::vector<int> deck;
};

} // namespace ostrelune
