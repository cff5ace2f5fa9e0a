#pragma once

#include "screens/VQRGameScreen.h"
#include "store/IAPDefaultPurchaseResponse.h"

#include <string>

namespace dunmere {
class DNMTTFLabel;
class ScreenFader;
}
namespace platform {
class Dictionary;
}

namespace vqr {

class CoinPackageDisplayBox;
class VQRBasicObject;
class VQRInteractionObject;

// Posted by a package box with the product id to buy.
constexpr const char* BuyPopUpScreenNotif = "BuyPopUpScreen";
// Has a loaded pop-up place its hourly-bonus texts anew.
constexpr const char* BuyPopUpScreenSetUpOfferWallNotif = "BuyPopUpScreenSetUpOfferWallNotif";

// A store pop-up was built and nothing was bought since.
extern bool Purchase_Cart_Opened_but_NO_Purchase;
// The bonus-collect tutorial has been opened in this process.
extern bool bonusTutorialScreenAdded;

// The coin store "GET MORE COINS" with the hourly bonus: four package boxes
// ("coinpack4" to "coinpack1", filled when the store's product request
// completes), the bonus's countdown and Collect, the offer-wall button and a
// one-step tutorial pointing at Collect.
//
// The global game state builds one, sets it up and later unloads it without
// ever pushing it; a pushed one is the current store listener from loading
// until it exits, and no way out leaves it registered. Collect pays a due
// bonus once and moves "hourlyBonusResetTime" an hour on at once, so it
// cannot be collected again before the server answers (the pop-up stays
// retained until then). A box buys on release inside, and while a purchase
// the pop-up started is pending no box starts another. A completed purchase
// of that product (read from the transaction) credits its value through the
// user-data manager's crediting (which syncs), opens the bonus-pack offer and
// exits; any other product is credited by the manager's own rule and the
// pop-up stays. A pop-up let go of while still set up gives its atlases back
// when destroyed. GL thread only.
class BuyPopUpScreen : public VQRGameScreen, public dunmere::IAPDefaultPurchaseResponse {
public:
    BuyPopUpScreen();
    ~BuyPopUpScreen() override;

    // Loads the atlases "BuyPopUpScreen" and "GetMoreLootTutorial" and lays the pop-up out.
    void InitialzeBuyPopUpScreen();
    // The hourly-bonus texts 7 lower, and the offer-wall button hidden, unless "isOfferWallEnabled".
    void setUpOfferWall(platform::Object* sender = nullptr);

    // When pushed: the current store listener, the product request, the observers.
    void LoadContent() override;
    // The atlases back, a fresh held pop-up built, and the featured offer when asked for.
    void UnloadContent() override;
    // The tutorial once, the fader, the display list, the countdown.
    void Draw() override;
    // Exits; handled.
    bool HandleBackButton() override;
    // Exits and clears the current store listener.
    virtual void ExitScreen();

    // The countdown as "%H:%M:%S", or the ready state with Collect enabled.
    void drawRemainigTimeForHourlyBonus();
    void AddBonusCollectTutorial();
    // The tutorial is over: "isTutorialCompleted" stored.
    void tutorialCompleted(platform::Object* sender);
    // Fills the four boxes and makes them touchable (once).
    void initializeCoinPackages();
    // A box's "BuyPopUpScreen": buys that product (none while one is pending).
    void loadWaitScreen(platform::Object* productId);

    void onBtnClose(platform::Object* sender);
    // Pays a due hourly bonus, opens the coins-received pop-up and exits.
    void onBtnCollect(platform::Object* sender);
    void onBtnTapHereFor(platform::Object* sender);
    // Replies of "User.resetHourlyBonus"; each lets go of the pop-up once.
    void HourlyBonusResetSuccess(platform::Object* result);
    void HourlyBonusResetFail(platform::Object* error);

    void PurchaseSucceeded(dunmere::DNMPaymentTransaction* transaction) override;
    // Clears the no-network text.
    void ProductRequestPosted() override;
    void ProductRequestCompleted() override;
    // Shows the no-network text.
    void ProductRequestFaild() override;
    void ProductPurchasing() override {}
    void completeTransaction(dunmere::DNMPaymentTransaction*) override {}
    void restoreTransaction(dunmere::DNMPaymentTransaction*) override {}
    // A failed or cancelled purchase leaves the pop-up open; the boxes buy again.
    void failedTransaction(dunmere::DNMPaymentTransaction* transaction) override;
    void canceledTransaction(dunmere::DNMPaymentTransaction* transaction) override;

    // Seconds as "%H:%M:%S" (24-hour clock, eight characters).
    static std::string FormatCountdown(long long seconds);

    CoinPackageDisplayBox* getBox(int index) const { return boxes[index]; }  // 0 to 3
    VQRInteractionObject* getCollectButton() const { return btnCollect; }
    VQRInteractionObject* getOfferWallButton() const { return btnTapHereFor; }
    VQRInteractionObject* getCloseButton() const { return btnClose; }
    dunmere::DNMTTFLabel* getNextBonusLabel() const { return nextBonusLabel; }
    dunmere::DNMTTFLabel* getReadyLabel() const { return readyLabel; }
    dunmere::DNMTTFLabel* getCountdownLabel() const { return countdownLabel; }
    dunmere::DNMTTFLabel* getTitleLabel() const { return titleLabel; }
    dunmere::DNMTTFLabel* getNoNetworkLabel() const { return noNetworkLabel; }
    platform::Dictionary* getPackages() const { return packages; }
    // The product of the purchase under way, or "".
    const std::string& getPendingProduct() const { return pending_; }

private:
    void unloadAtlases();
    // Every coin package of the game data into the dictionary, under its id.
    void rememberPackages();

    int lastShownSeconds = 0;
    platform::Dictionary* packages;
    VQRBasicObject* background;
    dunmere::ScreenFader* fader;
    dunmere::DNMTTFLabel* nextBonusLabel;
    dunmere::DNMTTFLabel* readyLabel;
    dunmere::DNMTTFLabel* countdownLabel;
    dunmere::DNMTTFLabel* titleLabel;
    dunmere::DNMTTFLabel* noNetworkLabel;
    CoinPackageDisplayBox* boxes[4];
    VQRInteractionObject* btnCollect;
    VQRInteractionObject* btnTapHereFor;
    VQRInteractionObject* btnClose;
    bool atlasesLoaded_ = false;
    bool boxesShown_ = false;
    bool observing_ = false;
    std::string pending_;
};

} // namespace vqr
