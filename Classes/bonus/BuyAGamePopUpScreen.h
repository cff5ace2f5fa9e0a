#pragma once

#include "screens/VQRGameScreen.h"

#include <cstdint>

namespace dunmere {
class DNMFontManager;
class DNMTTFLabel;
class ScreenFader;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The last step of a scratch card, pushed over it: the grand prize (the
// jackpot's "1,000,000", or the sweepstakes congratulation), a won card with
// what it paid, or a lost one (whose consolation bonus it pays once, at loading), with Buy for
// one more card ("scratcherspack_1", credited by the user-data manager)
// unless the grand prize was won. OK and Not Now close it and the card
// together ("ExitScratchScreen"); a card bought meanwhile closes the finished
// card and opens a new one once that card has gone. The back key does
// nothing. GL thread only.
class BuyAGamePopUpScreen : public VQRGameScreen {
public:
    // Whether the card itself paid, whether the panel was the grand prize, and
    // the coins a paying card paid (the amount it shows).
    BuyAGamePopUpScreen(bool scratchGameWon, bool grandPrizeWon, std::int32_t cardCoins = 0);
    ~BuyAGamePopUpScreen() override;

    virtual bool getIsScratchGameWon() const { return scratchGameWon_; }
    virtual void setIsScratchGameWon(bool v) { scratchGameWon_ = v; }
    virtual bool getIsGrandPrizeWon() const { return grandPrizeWon_; }
    virtual void setIsGrandPrizeWon(bool v) { grandPrizeWon_ = v; }

    // Builds the pop-up for its outcome; a lost card's bonus is paid here.
    void LoadContent() override;
    // Posts "CheckForBonusStatus" and frees the pop-up's art.
    void UnloadContent() override;
    void Update(double dt) override;
    // The dimmer, the pop-up, the amount; a bought card closes this card and opens the next.
    void Draw() override;
    void HandleTouchEndAtX(int x, int y) override;

    void OnTouchOkButton(platform::Object* sender);
    void OnTouchNotNowButton(platform::Object* sender);
    // Buys "scratcherspack_1" through the default store listener; the pop-up stays.
    void OnTouchBuyButton(platform::Object* sender);
    // Nothing.
    void SetScratchScreenWonStatus();

    std::int32_t getAmount() const { return amount_; }
    VQRInteractionObject* getOkButton() const { return okButton_; }
    VQRInteractionObject* getBuyButton() const { return buyButton_; }
    VQRInteractionObject* getNotNowButton() const { return notNowButton_; }
    VQRBasicObject* getGrandPrizeText() const { return grandPrizeText_; }
    VQRBasicObject* getWinText() const { return winText_; }
    VQRBasicObject* getFreeBonus() const { return freeBonus_; }
    dunmere::DNMTTFLabel* getMessageLabel() const { return messageLabel_; }
    dunmere::DNMTTFLabel* getJackpotLabel() const { return jackpotLabel_; }

private:
    void closeWithCard();
    void clearSweepstakes();

    VQRBasicObject* grandPrizeText_;
    VQRBasicObject* winText_;
    VQRBasicObject* freeBonus_;
    VQRBasicObject* resultBackground_;
    dunmere::ScreenFader* dimmer_;
    VQRInteractionObject* okButton_;
    VQRInteractionObject* buyButton_;
    VQRInteractionObject* notNowButton_;
    dunmere::DNMTTFLabel* messageLabel_;
    dunmere::DNMTTFLabel* jackpotLabel_;
    std::int32_t amount_ = 0;
    dunmere::DNMFontManager* amountFont_;
    std::int32_t cardCoins_;
    bool scratchGameWon_;
    bool grandPrizeWon_;
};

} // namespace vqr
