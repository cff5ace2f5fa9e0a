#pragma once

#include "screens/VQRGameScreen.h"

#include <string>

namespace platform {
class Array;
}

namespace dunmere {
class DNMBasicObject;
class DNMTTFLabel;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The offer after a lost Double-or-Nothing bet: the first pack of the game
// data whose limit covers the carried pot (else the last one), its price,
// Play Again (buys it through the default store listener; the completed
// purchase starts one replay of the pot) and Close (accepts the loss: the
// stake, already gone from the balance, is logged and both values cleared).
// Without packs Play Again is hidden and disabled. GL thread.
class DoubleOrNothingPlayAgainScreen : public VQRGameScreen {
public:
    DoubleOrNothingPlayAgainScreen();
    ~DoubleOrNothingPlayAgainScreen() override;

    void LoadContent() override;
    void HandleTouchEndAtX(int x, int y) override;

    // Chooses the pack for the carried pot and shows its price.
    void GetDoubleOrNothingGamePackValues();
    // The float as a stream writes it ("0.99", "2"), after "$" when asked.
    static std::string GetStringValueOfFloat(float value, bool dollar);
    // "donpack_" and the pack number with at least two digits.
    static std::string GetDoubleOrNothingPackName(int id);

    void OnTouchPlayAgainButton(platform::Object* sender);
    void OnTouchCloseButton(platform::Object* sender);
    // "DonPackPurchaseSuccess": the replay starts and the offer exits.
    void LaunchDoubleOrNothingScreen(platform::Object* sender);

    const std::string& getProductId() const { return productId_; }
    float getPrice() const { return price_; }
    dunmere::DNMTTFLabel* getPriceLabel() const { return priceLabel_; }
    VQRInteractionObject* getPlayAgainButton() const { return playAgainButton_; }
    VQRInteractionObject* getCloseButton() const { return closeButton_; }

private:
    // A display child that the member also keeps (the container takes a reference of its own).
    void show(dunmere::DNMBasicObject* object);
    VQRBasicObject* background_;
    VQRInteractionObject* playAgainButton_;
    VQRInteractionObject* closeButton_;
    platform::Array* packs_;
    dunmere::DNMTTFLabel* priceLabel_;
    std::string productId_;
    float price_ = 0;
    VQRBasicObject* dimmer_;
};

} // namespace vqr
