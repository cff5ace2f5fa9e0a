/*
 * Turns a dealt, unsettled hand into a dictionary record and back, and decides whether such a hand
 * is complete. Both directions go through active(): toRecord gives an empty dictionary for a hand
 * that fails it, and fromRecord gives a default, inactive hand when what it read fails it. The
 * deck is stored as a list in order, so the cards still to be drawn come back in the same
 * sequence.
 */
#include "poker/HandInPlay.h"

#include "DNMEngine/core/DNMString.h"
#include "platform/Array.h"
#include "poker/PokerCardManager.h"

#include <algorithm>

namespace ostrelune {

namespace {

dunmere::DNMString* typedInt(int v) {
    dunmere::DNMString* s = dunmere::DNMString::createWithInt(v);
    s->setAsInt();
    return s;
}

platform::Array* intArray(const int* values, std::size_t count) {
    platform::Array* a = platform::Array::create();
    for (std::size_t i = 0; i < count; ++i) a->addObject(typedInt(values[i]));
    return a;
}

// Leaves out untouched when the key is absent or holds something other than a string.
bool readInt(platform::Dictionary* d, const char* key, int& out) {
    auto* s = dynamic_cast<platform::String*>(d->objectForKey(key));
    if (!s) return false;
    out = s->intValue();
    return true;
}

// Appends as it reads, so out may hold part of the list when this returns false; fromRecord then
// drops the whole hand.
bool readInts(platform::Dictionary* d, const char* key, std::vector<int>& out) {
    auto* a = dynamic_cast<platform::Array*>(d->objectForKey(key));
    if (!a) return false;
    for (platform::Object* o : *a) {
        auto* s = dynamic_cast<platform::String*>(o);
        if (!s) return false;
        out.push_back(s->intValue());
    }
    return true;
}

} // namespace

const std::vector<std::string>& HandInPlay::games() {
    static const std::vector<std::string> ids = {"jacksorbetter", "jokerswild"};
    return ids;
}

std::string HandInPlay::keyOf(const std::string& gameId) { return "handInPlay_" + gameId; }

bool HandInPlay::active() const {
    const auto& known = games();
    if (std::find(known.begin(), known.end(), gameId) == known.end()) return false;
    if (column < 0 || column > 4 || bet <= 0) return false;
    // Jacks or Better has no joker.
    const int cardsOfGame = gameId == "jacksorbetter" ? PokerCardManager::JOKER : PokerCardManager::MAX_CARDS;
    bool seen[PokerCardManager::MAX_CARDS] = {};
    // Marks each code as it passes, for the cards and the deck together, so no code can appear
    // twice. With all codes distinct and below cardsOfGame, the count at the end is enough to
    // prove that none is missing.
    auto fresh = [&](int card) {
        if (card < 0 || card >= cardsOfGame || seen[card]) return false;
        seen[card] = true;
        return true;
    };
    for (int card : cards)
        if (!fresh(card)) return false;
    for (int card : deck)
        if (!fresh(card)) return false;
    // The rest of the deck is every other card of the game.
    return static_cast<int>(deck.size()) + 5 == cardsOfGame;
}

platform::Dictionary* HandInPlay::toRecord() const {
    platform::Dictionary* record = platform::Dictionary::create();
    if (!active()) return record;
    record->setObject(dunmere::DNMString::createWithString(gameId), "game");
    record->setObject(typedInt(column), "column");
    record->setObject(typedInt(bet), "bet");
    record->setObject(intArray(cards, 5), "cards");
    record->setObject(intArray(deck.data(), deck.size()), "deck");
    return record;
}

HandInPlay HandInPlay::fromRecord(platform::Object* object) {
    HandInPlay hand;
    auto* record = dynamic_cast<platform::Dictionary*>(object);
    if (!record) return hand;
    auto* game = dynamic_cast<platform::String*>(record->objectForKey("game"));
    std::vector<int> cards;
    HandInPlay read;
    // The tests run left to right, and the cards must number exactly five before the copy below
    // fills the fixed array.
    if (!game || !readInt(record, "column", read.column) || !readInt(record, "bet", read.bet) ||
        !readInts(record, "cards", cards) || cards.size() != 5 || !readInts(record, "deck", read.deck))
        return hand;
    read.gameId = game->getString();
    std::copy(cards.begin(), cards.end(), read.cards);
    return read.active() ? read : hand;
}

} // namespace ostrelune
