/*
 * Holds the undealt cards of one game as an ordered list of codes and deals from it, either at
 * random or from the front. After resetDeck the codes stand in rising order, so orderNextDraws or
 * setDeck must lay out the front before takeFirstCard is used for a draw. The first deckCount
 * entries of deckCards are the deck and the rest is leftover data. Random picks come from one
 * stream shared by all instances, so seeding it affects each of them.
 */
#include "poker/PokerCardManager.h"

#include "DNMEngine/core/DNMString.h"
#include "platform/Log.h"

#include <cstdlib>
#include <cstring>
#include <random>

namespace ostrelune {

namespace {

// The deck's stream: lrand48's generator with a state of its own.
struct DeckStream {
    unsigned short state[3];
    DeckStream() { fromEntropy(); }
    void fromSeed(long seed) {
        // The same layout srand48 gives its state, so a seed yields the sequence srand48 would
        // start; only the low 32 bits of the seed count.
        state[0] = 0x330E;
        state[1] = static_cast<unsigned short>(seed & 0xffff);
        state[2] = static_cast<unsigned short>((seed >> 16) & 0xffff);
    }
    void fromEntropy() {
        std::random_device device;
        for (unsigned short& s : state) s = static_cast<unsigned short>(device());
    }
    long next() { return nrand48(state); }
};

DeckStream& stream() {
    static DeckStream deck;
    return deck;
}

} // namespace

void PokerCardManager::seedDeck(long seed) { stream().fromSeed(seed); }
void PokerCardManager::seedDeckFromEntropy() { stream().fromEntropy(); }

PokerCardManager::PokerCardManager()
    : deckCards{}, deckCount(0), backupCards{}, backupCount(0), currentGameType(nullptr) {}

PokerCardManager::~PokerCardManager() {
    platform::safeRelease(currentGameType);
}

platform::String* PokerCardManager::getCurrentGameType() {
    return currentGameType;
}

void PokerCardManager::setCurrentGameType(platform::String* gameType) {
    platform::assignRetained(currentGameType, gameType);
}

void PokerCardManager::initDeckForGameType(platform::String* gameType) {
    // The type has to be stored first, as resetDeck reads it to decide whether the joker stays.
    setCurrentGameType(gameType);
    resetDeck();
}

void PokerCardManager::resetDeck() {
    for (int i = 0; i < MAX_CARDS; ++i) deckCards[i] = i;
    deckCount = MAX_CARDS;
    if (currentGameType && dunmere::DNMString::isEqualToString(currentGameType->getString(), "jacksorbetter"))
        popFromDeck(JOKER);
}

void PokerCardManager::removeAt(int position) {
    // Source and target overlap, which memmove allows. The position must be below deckCount; for
    // the last card zero bytes move.
    std::memmove(deckCards + position, deckCards + position + 1, sizeof(int) * (deckCount - position - 1));
    --deckCount;
}

void PokerCardManager::popFromDeck(int card) {
    for (int i = 0; i < deckCount; ++i) {
        if (deckCards[i] == card) {
            removeAt(i);
            return;
        }
    }
}

void PokerCardManager::pushToDeck(int card) {
    if (deckCount >= MAX_CARDS) {
        platform::logTag("PokerCardManager", "deck full: card %d not added", card);
        return;
    }
    deckCards[deckCount++] = card;
}

void PokerCardManager::backupDeck() {
    backupCount = deckCount;
    std::memcpy(backupCards, deckCards, sizeof(int) * deckCount);
}

void PokerCardManager::restoreDeckBackup() {
    deckCount = backupCount;
    std::memcpy(deckCards, backupCards, sizeof(int) * backupCount);
}

int PokerCardManager::getRandomCard() {
    if (deckCount <= 0) {
        platform::logTag("PokerCardManager", "draw from an empty deck");
        return -1;
    }
    const int position = static_cast<int>(stream().next() % deckCount);
    const int card = deckCards[position];
    removeAt(position);
    return card;
}

void PokerCardManager::orderNextDraws(int count) {
    for (int k = 0; k < count && k < deckCount; ++k) {
        // As getRandomCard would pick from the cards not yet ordered, which keep their order.
        const int position = k + static_cast<int>(stream().next() % (deckCount - k));
        const int card = deckCards[position];
        // Shifts rather than swaps, so the rest keep their order: {10, 20, 30, 40} with position 2
        // picked first becomes {30, 10, 20, 40}. One random number is used per card, as in
        // getRandomCard, so a given seed yields the same cards either way.
        std::memmove(deckCards + k + 1, deckCards + k, sizeof(int) * (position - k));
        deckCards[k] = card;
    }
}

int PokerCardManager::takeFirstCard() {
    if (deckCount <= 0) {
        platform::logTag("PokerCardManager", "draw from an empty deck");
        return -1;
    }
    const int card = deckCards[0];
    removeAt(0);
    return card;
}

void PokerCardManager::setDeck(const std::vector<int>& cards) {
    deckCount = 0;
    // Cards beyond MAX_CARDS are dropped, which keeps the copy inside the array.
    for (int card : cards)
        if (deckCount < MAX_CARDS) deckCards[deckCount++] = card;
}

bool PokerCardManager::containsCard(int card) const {
    for (int i = 0; i < deckCount; ++i)
        if (deckCards[i] == card) return true;
    return false;
}

} // namespace ostrelune
