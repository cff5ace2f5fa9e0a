#pragma once

#include "screens/VQRBasicObject.h"

namespace dunmere {
class DNMTTFLabel;
}
namespace ostrelune {
class CoinPackageVO;
}

namespace vqr {

class VQRInteractionObject;

// One package box of the hourly-bonus store: its Buy button (the box's
// art), the price under the coins. Released inside, Buy posts "BuyPopUpScreen"
// with the package's id for the store to buy, or shows the no-network pop-up.
// Owns its parts and retains its package. GL thread only.
class CoinPackageDisplayBox : public VQRBasicObject {
public:
    CoinPackageDisplayBox();
    ~CoinPackageDisplayBox() override;

    // The Buy button, the price, the coins; the box's own frame is not drawn.
    void Draw() override;
    virtual ostrelune::CoinPackageVO* getCoinPackage() const { return coinPackage; }
    // Retains the new package and releases the old one.
    virtual void setCoinPackage(ostrelune::CoinPackageVO* package);

    // Shows the package: "USD %0.2f" near the bottom of the button's frame, the coins near its top.
    void setCoinDataTextFields(ostrelune::CoinPackageVO* package);
    void onBtnBuy(platform::Object* sender);

    VQRInteractionObject* getBuyButton() const { return buyButton; }
    dunmere::DNMTTFLabel* getPriceLabel() const { return priceLabel; }
    dunmere::DNMTTFLabel* getCoinsLabel() const { return coinsLabel; }

private:
    VQRInteractionObject* buyButton;
    dunmere::DNMTTFLabel* priceLabel;
    dunmere::DNMTTFLabel* coinsLabel;
    ostrelune::CoinPackageVO* coinPackage = nullptr;
};

} // namespace vqr
