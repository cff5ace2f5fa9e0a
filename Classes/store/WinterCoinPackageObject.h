#pragma once

#include "screens/VQRBasicObject.h"

#include <string>

namespace dunmere {
class DNMTTFLabel;
}
namespace ostrelune {
class CoinPackageVO;
}

namespace vqr {

class VQRGameScreen;
class VQRInteractionObject;

// One row of the coin store: a package's coins, its price and its Buy
// button, drawn only once arranged. The row owns its parts; the package is
// not retained (the store's dictionary keeps it). A Buy fired (released
// inside) is remembered until the store takes it. GL thread only.
class WinterCoinPackageObject : public VQRBasicObject {
public:
    WinterCoinPackageObject();
    ~WinterCoinPackageObject() override;

    // The coins label, the price label and the Buy button, once arranged.
    void Draw() override;
    void HandleTouchAtX(int x, int y);
    void HandleTouchEndAtX(int x, int y);
    ostrelune::CoinPackageVO* getCoinPackage() const { return coinPackage; }
    void setCoinPackage(ostrelune::CoinPackageVO* package) { coinPackage = package; }

    // Shows the package with that icon frame; the Buy button joins the screen's buttons.
    void InitializeWinterCoinPackageObject(ostrelune::CoinPackageVO* package, int iconFrame, VQRGameScreen* screen);
    // Places the parts about the row's position; the row draws from now on.
    void ArrangeObject();
    // The Buy button fired: "Button Tap" on standard output, the tap kept for the store.
    void OnButtonBuy(platform::Object* sender);
    // Whether Buy fired since the last call (and forgets it).
    bool takeBuyTap();

    const std::string& getProductId() const { return productId; }
    VQRInteractionObject* getBuyButton() const { return buyButton; }
    dunmere::DNMTTFLabel* getCoinsLabel() const { return coinsLabel; }
    dunmere::DNMTTFLabel* getBonusLabel() const { return bonusLabel; }
    dunmere::DNMTTFLabel* getTotalLabel() const { return totalLabel; }
    dunmere::DNMTTFLabel* getPriceLabel() const { return priceLabel; }
    bool isArranged() const { return arranged; }

private:
    dunmere::DNMTTFLabel* coinsLabel;
    dunmere::DNMTTFLabel* bonusLabel;
    dunmere::DNMTTFLabel* totalLabel;
    dunmere::DNMTTFLabel* priceLabel;
    std::string productId;
    VQRBasicObject* icon;
    VQRInteractionObject* buyButton;
    bool arranged = false;
    ostrelune::CoinPackageVO* coinPackage = nullptr;
    bool buyTapped_ = false;
};

} // namespace vqr
