#pragma once

#include "platform/String.h"

namespace ostrelune {

// The deck: the cards still to be drawn, in deck order. Jacks or Better
// ("jacksorbetter") plays the 52 cards 0..51; any other game type also has
// the joker, 52. Every card drawn leaves the deck until the next reset.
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
    // Draws a random card (lrand48) and removes it from the deck; -1 when empty.
    int getRandomCard();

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
