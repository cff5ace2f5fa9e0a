#pragma once

#include "screens/VQRGameScreen.h"
#include "store/IAPDefaultPurchaseResponse.h"

#include <string>

namespace platform {
class Array;
class Dictionary;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;
class WinterCoinPackageObject;

// The coin store: one row for each of "coinpack1" to "coinpack5" with its
// coins, price and Buy button, over a dimmed screen. It is the current store
// listener from loading until it closes or its purchase is credited.
//
// Buy buys on release inside the button; while a purchase it started is
// pending (until it completes, fails or is cancelled) Buy starts nothing. A
// completed purchase of that product credits value + value x bonus / 100
// (computed in 64 bits, the balance kept within int) once, through the
// user-data manager's crediting (which syncs), opens the bonus-pack offer and
// closes the store; any other product is credited by the manager's own rule
// and the store stays. Back leaves it open. GL thread only.
class BuyWinterCoinsPopUpScreen : public VQRGameScreen, public dunmere::IAPDefaultPurchaseResponse {
public:
    BuyWinterCoinsPopUpScreen();
    ~BuyWinterCoinsPopUpScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    void Draw() override;
    void HandleTouchAtX(int x, int y) override;
    // The buttons' touch-up; a row's Buy fired then asks for its product.
    void HandleTouchEndAtX(int x, int y) override;

    void PurchaseSucceeded(dunmere::DNMPaymentTransaction* transaction) override;
    void ProductRequestPosted() override {}
    void ProductRequestCompleted() override {}
    void ProductRequestFaild() override {}
    void ProductPurchasing() override {}
    void completeTransaction(dunmere::DNMPaymentTransaction*) override {}
    void restoreTransaction(dunmere::DNMPaymentTransaction*) override {}
    // A failed or cancelled purchase leaves the store open; Buy works again.
    void failedTransaction(dunmere::DNMPaymentTransaction* transaction) override;
    void canceledTransaction(dunmere::DNMPaymentTransaction* transaction) override;

    // Puts the row at (80, y), arranges it and appends it to the rows.
    void ArrangePositions(WinterCoinPackageObject* row, float y);
    // Buys the product (none while one is pending), or shows the no-network pop-up.
    void RequestProduct(const std::string& productId);
    // Opens the offer wall (only while the server enables it); the store stays.
    void OnButtonCollectFreeCoins(platform::Object* sender);
    // Clears the current store listener and exits.
    void OnButtonClose(platform::Object* sender);
    void ProductCanceled(platform::Object* sender);

    // The coins a package credits here: value + value x bonus / 100, within int.
    static int CoinsWithBonus(int value, int bonus);

    platform::Array* getRows() const { return rows; }
    platform::Dictionary* getPackages() const { return packages; }
    // The product of the purchase under way, or "".
    const std::string& getPendingProduct() const { return pending_; }

private:
    VQRBasicObject* background;
    VQRBasicObject* bestDeal;
    platform::Array* rows;
    VQRBasicObject* shaderMask;
    VQRInteractionObject* btnFreeCoins;
    VQRInteractionObject* btnClose;
    platform::Dictionary* packages;
    std::string pending_;
};

} // namespace vqr
