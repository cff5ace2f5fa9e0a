#include "poker/PokerCardManager.h"

#include "DNMEngine/core/DNMString.h"
#include "platform/Log.h"

#include <cstdlib>
#include <cstring>

namespace ostrelune {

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
    const int position = static_cast<int>(lrand48() % deckCount);
    const int card = deckCards[position];
    removeAt(position);
    return card;
}

bool PokerCardManager::containsCard(int card) const {
    for (int i = 0; i < deckCount; ++i)
        if (deckCards[i] == card) return true;
    return false;
}

} // namespace ostrelune
