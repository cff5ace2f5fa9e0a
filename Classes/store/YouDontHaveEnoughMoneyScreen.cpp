/*
 * Offers one coin pack to a player who is short of coins and sees its purchase through. Loading
 * makes the pop-up the store adapter's delegate and asks for the products; the answer fills in
 * amount and price. Buy Now sets pending_, notes what the pack is worth and starts the purchase. A
 * success report for that pack while pending_ is set closes this pop-up, opens the bonus offer and
 * credits the coins. The adapter holds a plain pointer, so each way out here clears the delegate,
 * with the destructor as a last resort.
 */
#include "store/PendingPurchase.h"
#include "store/YouDontHaveEnoughMoneyScreen.h"

#include "data/CoinPackageVO.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"
#include "services/DNMFacebookAdapter.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/OstreAnalyticsManager.h"
#include "store/BuyBonusPopUpScreen.h"
#include "store/BuyWinterCoinsPopUpScreen.h"
#include "store/DNMIAPAdapter.h"
#include "store/DNMPaymentTransaction.h"
#include "store/NoNetworkConnectionPopUpScreen.h"

#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/ScreenFader.h"

#include "platform/Array.h"
#include "platform/Log.h"
#include "platform/String.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace vqr {

namespace {

// Atomic, so the count can be read from a thread other than the one that makes the pop-ups.
std::atomic<int> created{0};

platform::String* str(const char* s) { return platform::String::create(s); }

dunmere::DNMIAPAdapter* store() { return dunmere::DNMIAPAdapter::getInstance(); }

dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }

// Loading and unloading both walk this list, so an atlas added here is also let go.
const char* const kAtlases[] = {"YouDontHaveEnoughMoneyScreen", "CommonPopUpBg", "CoinRotatingAnimation"};

dunmere::DNMTTFLabel* label() { return new dunmere::DNMTTFLabel("Aachen BT", 15, platform::TextAlignment::Left); }

} // namespace

YouDontHaveEnoughMoneyScreen::YouDontHaveEnoughMoneyScreen()
    : dimmerFrame(new VQRBasicObject()),
      panel(new VQRBasicObject()),
      coin(new VQRBasicObject()),
      fader(new dunmere::ScreenFader()),
      btnClose(new VQRInteractionObject(this, VQ_SEL_OBJECT(YouDontHaveEnoughMoneyScreen::onBtnClose))),
      btnAskFriends(new VQRInteractionObject(this, VQ_SEL_OBJECT(YouDontHaveEnoughMoneyScreen::onBtnAskFriends))),
      btnCoinStore(new VQRInteractionObject(this, VQ_SEL_OBJECT(YouDontHaveEnoughMoneyScreen::onBtnCoinStore))),
      btnBuyNow(new VQRInteractionObject(this, VQ_SEL_OBJECT(YouDontHaveEnoughMoneyScreen::onBtnBuyNow))),
      amountLabel(label()),
      priceLabel(label()) {
    // The dimmer is not a display child; Draw paints it before the rest.
    fader->setAlpha(0.7f);
    ++created;
}

YouDontHaveEnoughMoneyScreen::~YouDontHaveEnoughMoneyScreen() {
    for (platform::Object* o :
         {static_cast<platform::Object*>(dimmerFrame), static_cast<platform::Object*>(panel),
          static_cast<platform::Object*>(coin), static_cast<platform::Object*>(fader),
          static_cast<platform::Object*>(btnClose), static_cast<platform::Object*>(btnAskFriends),
          static_cast<platform::Object*>(btnCoinStore), static_cast<platform::Object*>(btnBuyNow),
          static_cast<platform::Object*>(amountLabel), static_cast<platform::Object*>(priceLabel)})
        o->release();
    // Only its own registration is cleared: by now another screen may be the delegate, and it must
    // go on hearing from the store.
    if (store()->getDelegate() == this) store()->setDelegate(nullptr);
}

void YouDontHaveEnoughMoneyScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    store()->setDelegate(this);
    for (const char* atlas : kAtlases) LoadTPFiles(str(atlas));
    dimmerFrame->LoadFrameWithName(str("CommonPopUpBg/CommonPopUpBg"));
    panel->LoadFrameWithName(str("YouDontHaveEnoughMoneyScreen/Bg"));
    const std::pair<VQRInteractionObject*, const char*> buttons[] = {
        {btnClose, "YouDontHaveEnoughMoneyScreen/btnClose"},
        {btnAskFriends, "YouDontHaveEnoughMoneyScreen/btnAskFriends"},
        {btnCoinStore, "YouDontHaveEnoughMoneyScreen/btnCoinStore"},
        {btnBuyNow, "YouDontHaveEnoughMoneyScreen/btnBuyNow"}};
    for (const auto& [button, animation] : buttons) {
        button->PlayAnimationWithName(str(animation), 0.0f);
        // The buttons' art consists of animations, held still here; only the coin turns.
        button->SetAction(dunmere::DNMAction::SetNotAnimating());
    }
    // The turning coin beside the offer; its animation's first frame shows until it turns.
    coin->PlayAnimationWithName(str("CoinRotatingAnimation"), 0.6f);
    SetTextureTo(coin);
    coin->SetScalingFactor(0.8f);
    coin->SetCenter(130, 50);
    coin->SetAction(dunmere::DNMAction::SetAnimationLoopForward());
    for (VQRBasicObject* o : {dimmerFrame, panel, static_cast<VQRBasicObject*>(btnClose),
                              static_cast<VQRBasicObject*>(btnAskFriends), static_cast<VQRBasicObject*>(btnCoinStore),
                              static_cast<VQRBasicObject*>(btnBuyNow)}) {
        SetTextureTo(o);
        o->SetPosition(0, 0);  // the frames carry their places
    }
    amountLabel->SetDimensions(platform::Size(110, 20));
    amountLabel->SetColor(1, 1, 1, 1);
    amountLabel->SetPosition(145, 44);
    // Amount and price stay blank until the store answers and initializeCoinPackage fills them in.
    amountLabel->setText("");
    priceLabel->SetDimensions(platform::Size(120, 20));
    priceLabel->SetColor(1, 1, 1, 1);
    priceLabel->SetPosition(135, 22);
    priceLabel->setText("");
    // Bottom to top; the ask-friends button is in neither list.
    for (dunmere::DNMBasicObject* o :
         {static_cast<dunmere::DNMBasicObject*>(dimmerFrame), static_cast<dunmere::DNMBasicObject*>(panel),
          static_cast<dunmere::DNMBasicObject*>(btnClose), static_cast<dunmere::DNMBasicObject*>(btnCoinStore),
          static_cast<dunmere::DNMBasicObject*>(btnBuyNow), static_cast<dunmere::DNMBasicObject*>(amountLabel),
          static_cast<dunmere::DNMBasicObject*>(priceLabel), static_cast<dunmere::DNMBasicObject*>(coin)}) {
        o->retain();  // the pop-up keeps its own reference; the display list takes this one
        addDisplayChild(o);
    }
    for (VQRInteractionObject* b : {btnClose, btnCoinStore, btnBuyNow}) AddInteractionObject(b);
    // The pop-up has to be the delegate before the request goes out, or the answer could reach
    // another listener and the labels would stay blank.
    store()->setDelegate(this);
    dunmere::DNMIAPAdapter::RequestProducts();
    RevealScreen();
}

void YouDontHaveEnoughMoneyScreen::UnloadContent() {
    // Lets go of the display list's references; the pop-up's own last until the destructor, so the
    // members stay valid after unloading.
    removeAllDisplayChildren();
    for (const char* atlas : kAtlases) UnloadTextureFile(str(atlas));
    VQRGameScreen::UnloadContent();
}

void YouDontHaveEnoughMoneyScreen::Draw() {
    // First, so that the panel and the buttons lie above the dimmer.
    fader->Draw();
    VQRGameScreen::Draw();
}

bool YouDontHaveEnoughMoneyScreen::HandleBackButton() {
    // Back takes the same path as the close button, so the delegate is cleared here too.
    onBtnClose(nullptr);
    return true;
}

// Null when the game data has no package list or none with that id, so callers check the result.
// Elements of another type are skipped.
ostrelune::CoinPackageVO* YouDontHaveEnoughMoneyScreen::packageNamed(const char* id) {
    ostrelune::CoinPackageVO* found = nullptr;
    if (platform::Array* all = ostrelune::OstreGameData::getInstance()->getCoinPackages()) {
        for (platform::Object* o : *all) {
            auto* package = dynamic_cast<ostrelune::CoinPackageVO*>(o);
            if (package && package->getId() == id) found = package;  // a later one replaces an earlier one
        }
    }
    return found;
}

void YouDontHaveEnoughMoneyScreen::initializeCoinPackage() {
    ostrelune::CoinPackageVO* package = packageNamed(kProductId);
    // Without the package the labels keep the text they have.
    if (!package) return;
    char price[48];
    // A dollar value of 1.99 reads "For USD 1.99".
    std::snprintf(price, sizeof price, "For USD %0.2f", double(package->getDollarValue()));
    priceLabel->setText(price);
    amountLabel->setText(GlobalsUtils::AddCommasInNumber(package->getValue()));
}

// The labels come from the game data's package, not from the store's answer, which only says when
// to fill them in.
void YouDontHaveEnoughMoneyScreen::ProductRequestCompleted() { initializeCoinPackage(); }

// Clears the delegate before the exit starts, so no store callback reaches a pop-up on its way
// out. If another listener has registered since, it stays.
void YouDontHaveEnoughMoneyScreen::leave() {
    if (store()->getDelegate() == this) store()->setDelegate(nullptr);
    ExitScreen();
}

void YouDontHaveEnoughMoneyScreen::onBtnClose(platform::Object*) { leave(); }

void YouDontHaveEnoughMoneyScreen::onBtnCoinStore(platform::Object*) {
    // Cleared first: the coin store registers itself as it loads.
    if (store()->getDelegate() == this) store()->setDelegate(nullptr);
    ostrelune::OstreUserDataManager::getInstance()->getUserObject()->SyncCoins();
    screens()->AddScreen(new BuyWinterCoinsPopUpScreen());
    ExitScreen();
}

void YouDontHaveEnoughMoneyScreen::onBtnBuyNow(platform::Object*) {
    // One purchase at a time: further taps do nothing until a success, failure or cancel report
    // clears the flag.
    if (pending_) return;
    // Checked before anything is started, since the package's value is needed below.
    if (!packageNamed(kProductId)) {
        platform::logTag("DNM", "no coin package \"%s\" in the game data: nothing to buy", kProductId);
        return;
    }
    if (!dunmere::DNMIAPAdapter::HaveNetwork()) {
        screens()->AddScreen(new NoNetworkConnectionPopUpScreen());
        // The flag is still clear here, so Buy Now works again once the player is back online.
        return;
    }
    // Set before the store is asked, so that a report arriving during the call already finds the
    // purchase marked as this pop-up's own.
    pending_ = true;
    // Kept for the case where the purchase comes back after this pop-up is gone; the amount is the
    // package's plain value.
    dunmere::PendingPurchase::remember(kProductId, packageNamed(kProductId)->getValue());
    dunmere::DNMIAPAdapter::BuyProduct(kProductId);
}

void YouDontHaveEnoughMoneyScreen::onBtnAskFriends(platform::Object*) {
    dunmere::DNMFacebookAdapter::GetInstance()->SendGiftRequest("coin pack", "send me some coins");
}

// Sorts a reported purchase into this pop-up's own or a foreign one. Both the product id and
// pending_ must match: the same pack reported with no tap waiting counts as foreign.
void YouDontHaveEnoughMoneyScreen::PurchaseSucceeded(dunmere::DNMPaymentTransaction* transaction) {
    if (!transaction) return;
    ostrelune::OstreUserDataManager* manager = ostrelune::OstreUserDataManager::getInstance();
    const std::string productId = transaction->productId();
    if (productId != kProductId || !pending_) {
        // Not what this pop-up bought (a purchase back from an earlier run, say).
        if (ostrelune::CoinPackageVO* other = packageNamed(productId.c_str()))
            manager->creditPackageHere(transaction, other);
        return;
    }
    // Cleared before the lookup, so the early return below does not leave Buy Now blocked, and a
    // second report for the pack no longer counts as this pop-up's purchase.
    pending_ = false;
    ostrelune::CoinPackageVO* bought = packageNamed(kProductId);
    if (!bought) {
        platform::logTag("DNM", "no coin package \"%s\": nothing credited", kProductId);
        return;
    }
    ostrelune::CoinPackageVO* bonus = packageNamed(kBonusProductId);
    // Leaving comes first, so the delegate is free before the bonus pop-up is added. The rest of
    // the method works with locals and touches no member.
    leave();
    screens()->AddScreen(new BuyBonusPopUpScreen(bought, bonus));
    const int value = bought->getValue();
    // The bonus pop-up is already up at this point; the result decides only whether the analytics
    // hear of the purchase.
    if (manager->creditPurchase(transaction, value)) {
        dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "source", "Item_purchase", double(value));
        dunmere::OstreAnalyticsManager::Initialize();
        // Both services get the same event, the value once as a double and once as text: 5000 goes
        // out as 5000.0 and "5000".
        dunmere::OstreAnalyticsManager::TrackInhouse("economy", "source", "Item_purchase", std::to_string(value));
    }
}

// The transaction may be null when the purchase never started for lack of network, so it is not
// looked at. Clearing the flag lets the player tap Buy Now again.
void YouDontHaveEnoughMoneyScreen::failedTransaction(dunmere::DNMPaymentTransaction*) { pending_ = false; }

// The pop-up stays open after a cancel, with the offer ready for another try.
void YouDontHaveEnoughMoneyScreen::canceledTransaction(dunmere::DNMPaymentTransaction*) { pending_ = false; }

int YouDontHaveEnoughMoneyScreen::createdCount() { return created.load(); }

} // namespace vqr
