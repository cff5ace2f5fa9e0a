#pragma once

#include "platform/String.h"

#include <vector>

namespace ostrelune {

// The deck: the cards still to be drawn, in deck order. Jacks or Better
// ("jacksorbetter") plays the 52 cards 0..51; any other game type also has
// the joker, 52. Every card drawn leaves the deck until the next reset.
// Cards are drawn from the deck's own stream (lrand48's sequence kept in a
// state of its own), seeded from the operating system's entropy once per
// process unless a test seeds it, so nothing else that draws numbers, such
// as the particle effects, moves the deals. GL thread only.
class PokerCardManager : public platform::Object {
public:
    static constexpr int MAX_CARDS = 53;
    static constexpr int JOKER = 52;

    // Zero-filled: no cards and no game type until resetDeck.
    PokerCardManager();
    ~PokerCardManager() override;

    virtual platform::String* getCurrentGameType();
    virtual void setCurrentGameType(platform::String* gameType);

    void initDeckForGameType(platform::String* gameType);
    // Cards 0..52 in order, then the joker leaves unless the type is "jacksorbetter".
    void resetDeck();
    // Removes the first entry holding the card; the others keep their order.
    void popFromDeck(int card);
    // Appends the card (a full deck is left as it is).
    void pushToDeck(int card);
    void backupDeck();
    void restoreDeckBackup();
    // Draws a random card from the deck's stream and removes it from the deck; -1 when empty.
    int getRandomCard();
    // Moves the next `count` random cards to the front of the deck in the
    // order they are drawn, so the rest of the deck fixes what a draw gets.
    void orderNextDraws(int count);
    // Takes the card at the front of the deck; -1 when empty.
    int takeFirstCard();
    // The deck becomes these cards in this order (at most MAX_CARDS).
    void setDeck(const std::vector<int>& cards);

    // The stream restarted as srand48(seed) restarts lrand48's: the same deals follow.
    static void seedDeck(long seed);
    // The stream restarted from fresh operating-system entropy.
    static void seedDeckFromEntropy();

    int getDeckCount() const { return deckCount; }
    const int* getDeckCards() const { return deckCards; }
    bool containsCard(int card) const;

private:
    void removeAt(int position);

    int deckCards[MAX_CARDS];
    int deckCount;
    int backupCards[MAX_CARDS];
    int backupCount;
    platform::String* currentGameType;
};

} // namespace ostrelune
