/*
 * Shows coin packages for sale and carries a purchase from the tap to the credited coins.
 * LoadContent makes the screen the store's listener, then builds a row for each catalogue package
 * that kRows places. A released touch on a row's Buy leads to RequestProduct, which notes the
 * product in pending_ and hands it to the store adapter. The adapter answers through
 * PurchaseSucceeded, failedTransaction or canceledTransaction, and each of these ends the pending
 * state when it concerns this purchase. The rows and the dimming mask are not display children, so
 * Draw paints them itself.
 */
#include "store/BuyWinterCoinsPopUpScreen.h"

#include "data/CoinPackageVO.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/MiscAdapter.h"
#include "services/OstreAnalyticsManager.h"
#include "services/W3iAdapter.h"
#include "store/BuyBonusPopUpScreen.h"
#include "store/DNMIAPAdapter.h"
#include "store/DNMPaymentTransaction.h"
#include "store/NoNetworkConnectionPopUpScreen.h"
#include "store/PendingPurchase.h"
#include "store/WinterCoinPackageObject.h"

#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"

#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/Log.h"
#include "platform/String.h"

#include <cstdint>
#include <limits>
#include <string>

namespace vqr {

namespace {
platform::String* str(const char* s) { return platform::String::create(s); }

dunmere::DNMIAPAdapter* store() { return dunmere::DNMIAPAdapter::getInstance(); }

// The rows: product, icon frame, y.
struct RowPlace {
    const char* id;
    int iconFrame;
    float y;
};
// Listed by product, not by place: sorted by y the rows run coinpack1, coinpack5, coinpack2,
// coinpack3, coinpack4, at 30 unit steps from 88 to 208. A package whose id is missing here gets
// no row.
constexpr RowPlace kRows[] = {
    {"coinpack1", 4, 88}, {"coinpack2", 2, 148}, {"coinpack3", 1, 178}, {"coinpack4", 0, 208}, {"coinpack5", 3, 118},
};
} // namespace

BuyWinterCoinsPopUpScreen::BuyWinterCoinsPopUpScreen()
    : background(new VQRBasicObject()),
      bestDeal(new VQRBasicObject()),
      rows(new platform::Array()),
      shaderMask(new VQRBasicObject()),
      btnFreeCoins(new VQRInteractionObject(this, VQ_SEL_OBJECT(BuyWinterCoinsPopUpScreen::OnButtonCollectFreeCoins))),
      btnClose(new VQRInteractionObject(this, VQ_SEL_OBJECT(BuyWinterCoinsPopUpScreen::OnButtonClose))),
      packages(new platform::Dictionary()) {}

// The listener is cleared only if it is still this screen, because another one may have registered
// since. Leaving this screen registered would give the adapter a dangling pointer.
BuyWinterCoinsPopUpScreen::~BuyWinterCoinsPopUpScreen() {
    rows->removeAllObjects();
    for (platform::Object* o : {static_cast<platform::Object*>(background), static_cast<platform::Object*>(bestDeal),
                                static_cast<platform::Object*>(rows), static_cast<platform::Object*>(shaderMask),
                                static_cast<platform::Object*>(btnFreeCoins), static_cast<platform::Object*>(btnClose),
                                static_cast<platform::Object*>(packages)})
        o->release();
    if (store()->getDelegate() == this) store()->setDelegate(nullptr);
}

void BuyWinterCoinsPopUpScreen::LoadContent() {
    dunmere::DNMGameScreen::LoadContent();
    // Registered before the request goes out, so that its answers find this screen listening.
    store()->setDelegate(this);
    dunmere::DNMIAPAdapter::RequestProducts();
    // The atlas file is spelt "WinterBuyCoinsPopUp", while the frame names inside it start with
    // "WinterBuyCoinPopUp", without the s.
    LoadTPFiles(str("WinterBuyCoinsPopUp"));
    background->LoadFrameWithName(str("WinterBuyCoinPopUp/WinterBG"));
    bestDeal->LoadFrameWithName(str("WinterBuyCoinPopUp/BestDeal"));
    shaderMask->LoadFrameWithName(str("WinterBuyCoinPopUp/ShaderMask"));
    for (VQRBasicObject* o : {background, bestDeal, shaderMask}) SetTextureTo(o);
    // The mask is one frame blown up 50 times and started at (-100, -100), outside the corner, to
    // cover the screen at 70 percent opacity.
    shaderMask->SetScalingFactor(50);
    shaderMask->SetPosition(-100, -100);
    shaderMask->SetAlpha(0.7f);
    const std::pair<VQRInteractionObject*, const char*> buttons[] = {
        {btnFreeCoins, "WinterBuyCoinPopUp/TapHereToEarnBtn"}, {btnClose, "WinterBuyCoinPopUp/CloseBtn"}};
    for (const auto& [button, animation] : buttons) {
        button->PlayAnimationWithName(str(animation), 0.0f);
        button->SetAction(dunmere::DNMAction::SetNotAnimating());
        SetTextureTo(button);
        AddInteractionObject(button);
    }
    for (VQRBasicObject* o : {background, bestDeal, static_cast<VQRBasicObject*>(btnFreeCoins),
                              static_cast<VQRBasicObject*>(btnClose)}) {
        o->SetPosition(0, 0);
        o->retain();  // the store keeps its own reference; the display list takes this one
        addDisplayChild(o);
    }
    // With no catalogue the store still opens, just without rows.
    if (platform::Array* all = ostrelune::OstreGameData::getInstance()->getCoinPackages()) {
        for (platform::Object* o : *all) {
            auto* package = dynamic_cast<ostrelune::CoinPackageVO*>(o);
            if (!package) continue;
            const std::string id = package->getId();
            // Every package is kept by id, even one without a row, because PurchaseSucceeded looks
            // up the bonus packs here.
            packages->setObject(package, id);
            for (const RowPlace& place : kRows) {
                if (id != place.id) continue;
                auto* row = new WinterCoinPackageObject();
                row->InitializeWinterCoinPackageObject(package, place.iconFrame, this);
                ArrangePositions(row, place.y);
                // The rows array holds its own reference by now, so the one from new can go.
                row->release();
            }
        }
    }
    RevealScreen();
}

void BuyWinterCoinsPopUpScreen::ArrangePositions(WinterCoinPackageObject* row, float y) {
    row->SetPosition(80, y);
    row->ArrangeObject();
    rows->addObject(row);
}

// The order sets the layers: the mask lies behind the panel, and the rows go on top of it.
void BuyWinterCoinsPopUpScreen::Draw() {
    shaderMask->Draw();
    VQRGameScreen::Draw();
    for (platform::Object* o : *rows) static_cast<WinterCoinPackageObject*>(o)->Draw();
}

void BuyWinterCoinsPopUpScreen::HandleTouchAtX(int x, int y) { VQRGameScreen::HandleTouchAtX(x, y); }

// The base class runs first so that a Buy button released by this touch has fired before the rows
// are asked. The loop stops at the first tap, so one touch starts at most one purchase.
void BuyWinterCoinsPopUpScreen::HandleTouchEndAtX(int x, int y) {
    VQRGameScreen::HandleTouchEndAtX(x, y);
    for (platform::Object* o : *rows) {
        auto* row = static_cast<WinterCoinPackageObject*>(o);
        if (row->takeBuyTap()) {
            RequestProduct(row->getProductId());
            break;
        }
    }
}

void BuyWinterCoinsPopUpScreen::RequestProduct(const std::string& productId) {
    // A non-empty pending_ acts as the lock against a second purchase. The no-network path below
    // returns before setting it, so Buy can be tried again straight away.
    if (productId.empty() || !pending_.empty()) return;
    if (!dunmere::DNMIAPAdapter::HaveNetwork()) {
        dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new NoNetworkConnectionPopUpScreen());
        return;
    }
    // Set before BuyProduct, so that an answer arriving during that call already matches in
    // PurchaseSucceeded.
    pending_ = productId;
    // What the purchase credits, should it come back after this store is gone.
    if (auto* package = dynamic_cast<ostrelune::CoinPackageVO*>(packages->objectForKey(productId)))
        dunmere::PendingPurchase::remember(productId, CoinsWithBonus(package->getValue(), package->getBonusValue()));
    dunmere::DNMIAPAdapter::BuyProduct(productId);
}

// For 1005 coins and a bonus of 10 the extra is 10050 / 100 = 100, the fraction dropped, giving
// 1105. The 64-bit step matters even when the result fits: 50,000,000 with a bonus of 50
// multiplies to 2,500,000,000, too big for a 32-bit int, yet ends at 75,000,000. RequestProduct
// and PurchaseSucceeded both use this, so the remembered and credited amounts follow one formula.
int BuyWinterCoinsPopUpScreen::CoinsWithBonus(int value, int bonus) {
    const std::int64_t coins = std::int64_t{value} + std::int64_t{value} * bonus / 100;
    if (coins > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (coins < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(coins);
}

void BuyWinterCoinsPopUpScreen::PurchaseSucceeded(dunmere::DNMPaymentTransaction* transaction) {
    if (!transaction) return;
    const std::string productId = transaction->productId();
    auto* package = dynamic_cast<ostrelune::CoinPackageVO*>(packages->objectForKey(productId));
    ostrelune::OstreUserDataManager* manager = ostrelune::OstreUserDataManager::getInstance();
    // A foreign transaction leaves pending_ and the listener alone, so the store can still receive
    // the answer to its own purchase.
    if (productId != pending_) {
        // Not what this store bought (a purchase back from an earlier run, say).
        manager->creditOtherPurchase(transaction);
        return;
    }
    // From here the purchase is settled and the screen is on its way out, so it stops listening
    // before anything else happens.
    pending_.clear();
    store()->setDelegate(nullptr);
    if (!package) {
        platform::logTag("DNM", "no coin package \"%s\": nothing credited", productId.c_str());
        ExitScreen();
        return;
    }
    std::string bonusId;
    // The bonus pack shares the coin pack's digit: "coinpack3" has 9 characters and '3' at index
    // 8, so it gives "bonuspack3". "coinpack12" fails the length test and "coinpack6" the range
    // test; bonusId then stays empty and the offer is given a null bonus.
    if (productId.rfind("coinpack", 0) == 0 && productId.size() == 9 && productId[8] >= '1' && productId[8] <= '5')
        bonusId = "bonuspack" + productId.substr(8);
    auto* bonus = bonusId.empty() ? nullptr : dynamic_cast<ostrelune::CoinPackageVO*>(packages->objectForKey(bonusId));
    // The offer opens before the coins are credited; its panel reads the balance afresh on each
    // draw, so the new total still appears.
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new BuyBonusPopUpScreen(package, bonus));
    const int coins = CoinsWithBonus(package->getValue(), package->getBonusValue());
    // Analytics hear of the purchase only if the manager reports it credited, and they get the
    // amount with the bonus included. The store closes either way.
    if (manager->creditPurchase(transaction, coins)) {
        dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "source", "Item_purchase", coins);
        dunmere::OstreAnalyticsManager::Initialize();
        dunmere::OstreAnalyticsManager::TrackInhouse("economy", "source", "Item_purchase", std::to_string(coins));
    }
    dunmere::MiscAdapter::SetAutomaticSleepModeDisable(false);
    ExitScreen();
}

// Emptying pending_ lifts the lock that RequestProduct checks.
void BuyWinterCoinsPopUpScreen::failedTransaction(dunmere::DNMPaymentTransaction*) { pending_.clear(); }

void BuyWinterCoinsPopUpScreen::canceledTransaction(dunmere::DNMPaymentTransaction*) { pending_.clear(); }

void BuyWinterCoinsPopUpScreen::OnButtonCollectFreeCoins(platform::Object*) { dunmere::W3iAdapter::ShowOfferWall(); }

// The listener is cleared before leaving, so later store answers do not reach a closing screen.
void BuyWinterCoinsPopUpScreen::OnButtonClose(platform::Object*) {
    store()->setDelegate(nullptr);
    ExitScreen();
}

// Only logs; the purchase lock is lifted by canceledTransaction, not here.
void BuyWinterCoinsPopUpScreen::ProductCanceled(platform::Object*) {
    platform::logTag("DNM", "Product Request Cancelled");
}

void BuyWinterCoinsPopUpScreen::UnloadContent() {
    UnloadTextureFile(str("WinterBuyCoinsPopUp"));
    dunmere::DNMTextureCache::CleanUpTextures();
    VQRGameScreen::UnloadContent();
}

} // namespace vqr
