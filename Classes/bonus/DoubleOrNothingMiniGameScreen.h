#pragma once

#include "screens/VQRGameScreen.h"

#include <cstdint>

namespace platform {
class Array;
}

namespace dunmere {
class DNMBasicObject;
class DNMTTFLabel;
class DoubleOrNothingCardObject;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The Double-or-Nothing gamble, a pop-up over the table: the stake (the last
// won hand, already in the balance) or a carried pot is bet on the colour
// (x2) or suit (x4) of a card drawn from the bonus games' random source; a
// won pot is bet again or cashed out, a lost one opens the play-again offer.
// Money rules: one bet per card (every touch end is refused from the betting
// touch until the card has turned and rested); ordinary play takes the stake
// from the balance once, at the loss; a cash-out moves the balance once, by
// the pot minus any stake still held; outside a replay only a stake the
// balance holds is played; a bet whose pot would pass 2^31-1 is disabled.
// The screen writes the stake and the pot beside the card, and WIN or LOSE
// once the card has turned; the pot a bet makes shows only then. GL thread.
class DoubleOrNothingMiniGameScreen : public VQRGameScreen {
public:
    // Bets: 0-3 a suit (clubs, diamonds, hearts, spades), 4 black, 5 red.
    static constexpr std::int32_t kBlack = 4, kRed = 5, kNone = 6;

    DoubleOrNothingMiniGameScreen();
    ~DoubleOrNothingMiniGameScreen() override;

    void LoadContent() override;
    void Draw() override;
    void HandleTouchEndAtX(int x, int y) override;

    void OnTouchRedColorButton(platform::Object* sender);
    void OnTouchBlackColorButton(platform::Object* sender);
    void OnTouchDiamondButton(platform::Object* sender);
    void OnTouchClubsButton(platform::Object* sender);
    void OnTouchHeartsButton(platform::Object* sender);
    void OnTouchSpadeButton(platform::Object* sender);
    // Pays the pot in place of any stake still held, once.
    void OnTouchCashOutButton(platform::Object* sender);
    // Forfeit: the stake is lost (no control shows it).
    void OnTouchCloseButton(platform::Object* sender);

    // Draws a suit, shows its card and enables cash-out.
    std::int32_t GetRandomCard();
    void AssignRandomNumberForSelectedCard(std::int32_t suit);
    // Settles the current bet against the card.
    void ValidateSelectedCard(std::int32_t card);
    void ResetCards();
    // Hands the pot to the play-again offer and exits.
    void ShowPlayAgainScreen();
    // Adds a card of that animation to the card list.
    void CreateCardObjects(const char* animation);

    // The analytics name of a settled bet: "DON_2x_Red_wins", "DON_4x_Clubs_loses", ...
    static const char* EventName(std::int32_t bet, std::int32_t card, bool won);
    // Whether the bet wins on the card, and the pot's multiplier (2 or 4).
    static bool Wins(std::int32_t bet, std::int32_t card);
    static std::int32_t Multiplier(std::int32_t bet);

    std::int32_t getBet() const { return bet_; }
    std::int32_t getPot() const { return pot_; }
    std::int32_t getDrawnCard() const { return drawnCard_; }
    bool isLost() const { return lost_; }
    bool isReplay() const { return replay_; }
    bool isOfferShown() const { return offerShown_; }
    // True when the stake could not be played: no game opens.
    bool isRefused() const { return refused_; }
    dunmere::DoubleOrNothingCardObject* getCard(std::int32_t suit) const;
    VQRBasicObject* getCardBack() const { return cardBack_; }
    VQRBasicObject* getUpperNumber() const { return upperNumber_; }
    dunmere::DNMTTFLabel* getStakeLabel() const { return stakeLabel_; }
    dunmere::DNMTTFLabel* getPotLabel() const { return potLabel_; }
    // "WIN" or "LOSE" while a turned card shows its result, else hidden.
    dunmere::DNMTTFLabel* getResultLabel() const { return resultLabel_; }
    VQRBasicObject* getLowerNumber() const { return lowerNumber_; }
    // The six bet buttons in the order red, black, diamonds, clubs, hearts, spades; 6 is cash out.
    VQRInteractionObject* getButton(int index) const;

private:
    // A display child that the member also keeps (the container takes a reference of its own).
    void show(dunmere::DNMBasicObject* object);
    struct ButtonRow;
    static const ButtonRow kButtons[7];

    void bet(std::int32_t value);
    // Enables each bet whose win keeps the pot within 32 bits.
    void refreshBetButtons();
    // Whether a drawn card has not yet turned over and rested.
    bool cardInPlay() const;
    // The stake and pot lines, and the result once the drawn card has turned.
    void showAmounts(bool turned);

    VQRBasicObject* background_;
    VQRBasicObject* firstLight_;
    VQRBasicObject* secondLight_;
    VQRBasicObject* cardBack_;
    VQRBasicObject* lowerNumber_;
    VQRBasicObject* upperNumber_;
    VQRBasicObject* dimmer_;
    platform::Array* cards_;
    VQRInteractionObject* redButton_;
    VQRInteractionObject* blackButton_;
    VQRInteractionObject* diamondButton_;
    VQRInteractionObject* clubsButton_;
    VQRInteractionObject* heartsButton_;
    VQRInteractionObject* spadeButton_;
    VQRInteractionObject* cashOutButton_;
    VQRInteractionObject* closeButton_;
    dunmere::DNMTTFLabel* stakeLabel_;
    dunmere::DNMTTFLabel* potLabel_;
    dunmere::DNMTTFLabel* resultLabel_;
    std::int32_t bet_ = kNone;
    std::int32_t pot_ = 0;
    std::int32_t drawnCard_ = kNone;
    bool lost_ = false;
    bool offerShown_ = false;
    bool replay_ = false;
    bool refused_ = false;
    bool stakeTaken_ = false;
    bool cashedOut_ = false;
};

} // namespace vqr
