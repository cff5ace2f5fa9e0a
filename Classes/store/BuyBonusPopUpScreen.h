#pragma once

#include "store/BuySuccessPopUpScreen.h"
#include "store/IAPDefaultPurchaseResponse.h"

#include <string>

namespace ostrelune {
class CoinPackageVO;
}

namespace vqr {

// The name the offer posts its Buy Now under, and observes.
extern const char* const BuyBonusPopUpScreenNotif;

// The bonus-pack offer after a coin package was bought: the bonus pack's
// coins and price over the new balance. Buy Now makes the offer the current
// store listener and buys the pack a frame later; while that purchase is
// pending (until it completes, fails or is cancelled) Buy Now starts
// nothing. The completed bonus pack, read from the transaction, is credited
// with its value (synced) and the coins-received pop-up follows; another
// product goes to the user-data manager's own crediting and the offer stays.
// Every exit goes through ExitScreen, which clears the current store
// listener. Both packages are retained (either may be null; without a bonus
// pack the offer exits as it loads). GL thread only.
class BuyBonusPopUpScreen : public BuySuccessPopUpScreen, public dunmere::IAPDefaultPurchaseResponse {
public:
    BuyBonusPopUpScreen(ostrelune::CoinPackageVO* coinPackage, ostrelune::CoinPackageVO* bonusPackage);
    ~BuyBonusPopUpScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    // Becomes the current store listener and posts the bonus pack's id; once while pending.
    void onBtnBuyNow(platform::Object* sender) override;
    // The posted Buy Now, a frame later: buys that product.
    void loadWaitScreen(platform::Object* productId);

    ostrelune::CoinPackageVO* getCoinPackage() const { return coinPackage_; }
    void setCoinPackage(ostrelune::CoinPackageVO* package);
    ostrelune::CoinPackageVO* getBonusCoinPackage() const { return bonusPackage_; }
    void setBonusCoinPackage(ostrelune::CoinPackageVO* package);
    // Exits and clears the current store listener.
    void ExitScreen() override;
    // Whether a Buy Now awaits its answer.
    bool isPurchasePending() const { return pending_; }

    void PurchaseSucceeded(dunmere::DNMPaymentTransaction* transaction) override;
    void ProductRequestPosted() override {}
    void ProductRequestCompleted() override {}
    // Exits.
    void ProductRequestFaild() override;
    void ProductPurchasing() override {}
    void completeTransaction(dunmere::DNMPaymentTransaction*) override {}
    void restoreTransaction(dunmere::DNMPaymentTransaction*) override {}
    // A failed or cancelled purchase leaves the offer open; Buy Now works again.
    void failedTransaction(dunmere::DNMPaymentTransaction* transaction) override;
    void canceledTransaction(dunmere::DNMPaymentTransaction* transaction) override;

private:
    ostrelune::CoinPackageVO* coinPackage_ = nullptr;
    ostrelune::CoinPackageVO* bonusPackage_ = nullptr;
    std::string notificationName_;
    bool pending_ = false;
};

} // namespace vqr
