#pragma once

#include "screens/VQRGameScreen.h"
#include "store/IAPDefaultPurchaseResponse.h"

namespace dunmere {
class DNMTTFLabel;
class ScreenFader;
}
namespace ostrelune {
class CoinPackageVO;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The pop-up the table opens when the player cannot pay the next hand: one
// package, "coinpack4", with its coins and price (filled when the store's
// product request completes), Buy Now, the coin store and close, over the
// dimmed table. It is the current store listener from loading until it
// leaves, and no way out leaves it registered.
//
// Buy Now buys on release inside and starts nothing while a purchase it
// started is pending (until it completes, fails or is cancelled). A completed
// "coinpack4" (read from the transaction) credits its value once through the
// user-data manager's crediting (which syncs), opens the bonus-pack offer and
// closes; any other product is credited by the manager's own rule and the
// pop-up stays. Without "coinpack4" in the game data the labels stay empty
// and Buy Now only logs. Back closes it. Each one made is counted (tests
// watch for them). GL thread only.
class YouDontHaveEnoughMoneyScreen : public VQRGameScreen, public dunmere::IAPDefaultPurchaseResponse {
public:
    static constexpr const char* kProductId = "coinpack4";
    static constexpr const char* kBonusProductId = "bonuspack4";

    YouDontHaveEnoughMoneyScreen();
    ~YouDontHaveEnoughMoneyScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    // The fader, then the display list.
    void Draw() override;
    // What close does; handled.
    bool HandleBackButton() override;

    // The labels from the game data's "coinpack4": its coins and "For USD %0.2f".
    void initializeCoinPackage();

    // Clears the current store listener and exits.
    void onBtnClose(platform::Object* sender);
    // Syncs the coins, opens the coin store and exits.
    void onBtnCoinStore(platform::Object* sender);
    // Buys "coinpack4" (none while one is pending), or shows the no-network pop-up.
    void onBtnBuyNow(platform::Object* sender);
    // Asks Facebook friends for coins (the button is never shown).
    void onBtnAskFriends(platform::Object* sender);

    void PurchaseSucceeded(dunmere::DNMPaymentTransaction* transaction) override;
    void ProductRequestPosted() override {}
    // Fills the labels.
    void ProductRequestCompleted() override;
    void ProductRequestFaild() override {}
    void ProductPurchasing() override {}
    void completeTransaction(dunmere::DNMPaymentTransaction*) override {}
    void restoreTransaction(dunmere::DNMPaymentTransaction*) override {}
    // A failed or cancelled purchase leaves the pop-up open; Buy Now works again.
    void failedTransaction(dunmere::DNMPaymentTransaction* transaction) override;
    void canceledTransaction(dunmere::DNMPaymentTransaction* transaction) override;

    // Pop-ups made since the process started.
    static int createdCount();

    bool isPurchasePending() const { return pending_; }
    VQRBasicObject* getCoin() const { return coin; }
    VQRInteractionObject* getCloseButton() const { return btnClose; }
    VQRInteractionObject* getAskFriendsButton() const { return btnAskFriends; }
    VQRInteractionObject* getCoinStoreButton() const { return btnCoinStore; }
    VQRInteractionObject* getBuyNowButton() const { return btnBuyNow; }
    dunmere::DNMTTFLabel* getAmountLabel() const { return amountLabel; }
    dunmere::DNMTTFLabel* getPriceLabel() const { return priceLabel; }

private:
    // The game data's package of that id, or null.
    static ostrelune::CoinPackageVO* packageNamed(const char* id);
    void leave();

    VQRBasicObject* dimmerFrame;
    VQRBasicObject* panel;
    VQRBasicObject* coin;
    dunmere::ScreenFader* fader;
    VQRInteractionObject* btnClose;
    VQRInteractionObject* btnAskFriends;
    VQRInteractionObject* btnCoinStore;
    VQRInteractionObject* btnBuyNow;
    dunmere::DNMTTFLabel* amountLabel;
    dunmere::DNMTTFLabel* priceLabel;
    bool pending_ = false;
};

} // namespace vqr
