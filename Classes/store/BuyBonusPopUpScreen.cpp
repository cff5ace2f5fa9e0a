/*
 * Sells one bonus pack in two steps joined by a notification. Buy Now marks a purchase as pending,
 * registers the offer as store listener and posts the pack's id; the observer added at loading
 * picks the id up, records it with its coin value and starts the store purchase. The answer comes
 * back through the listener methods, which finish the sale or clear the pending mark. That mark
 * ties the steps together: it blocks a second press and tells this offer's own post from
 * another's.
 */
#include "store/BuyBonusPopUpScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"
#include "data/CoinPackageVO.h"
#include "data/OstreUserDataManager.h"
#include "screens/GlobalsUtils.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/OstreAnalyticsManager.h"
#include "store/BuyBonusSuccessPopUpScreen.h"
#include "store/DNMIAPAdapter.h"
#include "store/DNMPaymentTransaction.h"
#include "store/PendingPurchase.h"

#include "platform/Log.h"

#include <cstdio>

namespace vqr {

const char* const BuyBonusPopUpScreenNotif = "BuyBonusPopUpScreen";

namespace {
dunmere::DNMIAPAdapter* store() { return dunmere::DNMIAPAdapter::getInstance(); }
dunmere::DNMNotificationCenter* center() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }
} // namespace

BuyBonusPopUpScreen::BuyBonusPopUpScreen(ostrelune::CoinPackageVO* coinPackage, ostrelune::CoinPackageVO* bonusPackage)
    : notificationName_(BuyBonusPopUpScreenNotif) {
    setCoinPackage(coinPackage);
    setBonusCoinPackage(bonusPackage);
}

// The observer is removed here as well as in UnloadContent, for an offer destroyed without being
// unloaded. The store listener is cleared only while it is still this offer, so a screen that
// registered later keeps its place.
BuyBonusPopUpScreen::~BuyBonusPopUpScreen() {
    setCoinPackage(nullptr);
    setBonusCoinPackage(nullptr);
    center()->removeObserver(this, notificationName_);
    if (store()->getDelegate() == this) store()->setDelegate(nullptr);
}

void BuyBonusPopUpScreen::setCoinPackage(ostrelune::CoinPackageVO* package) { platform::assignRetained(coinPackage_, package); }

void BuyBonusPopUpScreen::setBonusCoinPackage(ostrelune::CoinPackageVO* package) {
    platform::assignRetained(bonusPackage_, package);
}

void BuyBonusPopUpScreen::LoadContent() {
    BuySuccessPopUpScreen::LoadContent();
    center()->addObserver(this, VQ_SEL_OBJECT(BuyBonusPopUpScreen::loadWaitScreen), notificationName_, nullptr);
    if (!bonusPackage_) {
        ExitScreen();
        return;
    }
    coinsLabel->setText(GlobalsUtils::AddCommasInNumber(bonusPackage_->getValue()));
    char price[48];
    // A price of 2.5 reads "USD 2.50"; snprintf would cut a longer text at 47 characters.
    std::snprintf(price, sizeof price, "USD %0.2f", double(bonusPackage_->getDollarValue()));
    priceLabel->setText(price);
}

void BuyBonusPopUpScreen::onBtnBuyNow(platform::Object*) {
    if (pending_ || !bonusPackage_) return;
    // Set before the post, because loadWaitScreen ignores the id unless a purchase is pending.
    pending_ = true;
    store()->setDelegate(this);
    center()->postNotification(notificationName_, dunmere::DNMString::createWithString(bonusPackage_->getId()));
}

void BuyBonusPopUpScreen::loadWaitScreen(platform::Object* object) {
    // Every offer hears the name; only the one whose Buy Now posted it buys.
    auto* productId = dynamic_cast<platform::String*>(object);
    if (!pending_ || !productId || !bonusPackage_) return;
    // Recorded before the store is asked, so the value is already there when an answer arrives.
    dunmere::PendingPurchase::remember(productId->getString(), bonusPackage_->getValue());
    dunmere::DNMIAPAdapter::BuyProduct(productId->getString());
}

void BuyBonusPopUpScreen::ExitScreen() {
    BuySuccessPopUpScreen::ExitScreen();
    store()->setDelegate(nullptr);
}

void BuyBonusPopUpScreen::UnloadContent() {
    BuySuccessPopUpScreen::UnloadContent();
    center()->removeObserver(this, notificationName_);
}

void BuyBonusPopUpScreen::PurchaseSucceeded(dunmere::DNMPaymentTransaction* transaction) {
    if (!transaction) return;
    ostrelune::OstreUserDataManager* manager = ostrelune::OstreUserDataManager::getInstance();
    // Without a bonus pack there is nothing to match, and the transaction takes this branch too.
    // The pending mark stays as it was, since the offer's own purchase may still be unanswered.
    if (!bonusPackage_ || transaction->productId() != bonusPackage_->getId()) {
        // Not the pack on offer (one back from an earlier purchase, say).
        manager->creditOtherPurchase(transaction);
        return;
    }
    pending_ = false;
    ExitScreen();
    const int value = bonusPackage_->getValue();
    // When the credit returns false there is no coins-received pop-up and no analytics event,
    // though the offer has already exited.
    if (!manager->creditPurchase(transaction, value)) return;
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new BuyBonusSuccessPopUpScreen(bonusPackage_));
    dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "source", "Item_purchase", value);
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse("economy", "source", "Item_purchase", std::to_string(value));
}

void BuyBonusPopUpScreen::ProductRequestFaild() { ExitScreen(); }

// The offer stays the store listener, and the next Buy Now registers it again in any case.
void BuyBonusPopUpScreen::failedTransaction(dunmere::DNMPaymentTransaction*) { pending_ = false; }

void BuyBonusPopUpScreen::canceledTransaction(dunmere::DNMPaymentTransaction*) { pending_ = false; }

} // namespace vqr
