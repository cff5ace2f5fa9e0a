/*
 * Sells a pack that buys back a lost bet's pot, or books the loss. The pot and the stake live in
 * GlobalsUtils rather than in this screen: LoadContent reads the pot to choose a pack and keeps
 * its price and product name in members, which the Play Again handler then uses. A completed
 * purchase comes back as a notification that opens a new game and leaves both shared values as
 * they were, while Close logs the stake and sets them to 0. The pack list, price label and button
 * must be set up before a pack is chosen, because choosing reads the first and writes to the
 * others.
 */
#include "bonus/DoubleOrNothingPlayAgainScreen.h"

#include "bonus/DoubleOrNothingMiniGameScreen.h"
#include "data/OstreGameData.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/OstreAnalyticsManager.h"
#include "store/DNMIAPAdapter.h"
#include "store/PendingPurchase.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMAction.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"

#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/Log.h"
#include "platform/Number.h"
#include "platform/String.h"

#include <cstdio>
#include <sstream>
#include <utility>

namespace vqr {

namespace {

const char* const kPurchased = "DonPackPurchaseSuccess";

GlobalsUtils* globals() { return GlobalsUtils::getInstance(); }

dunmere::DNMNotificationCenter* centre() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }

platform::String* text(const char* s) { return platform::String::create(s); }

// A pack value, as text or as a number.
double valueOf(platform::Dictionary* pack, const char* key) {
    // A null pack, a missing key and a value of another type all end as 0, since dynamic_cast of a
    // null pointer gives null and both tests below then fail.
    platform::Object* o = pack ? pack->objectForKey(key) : nullptr;
    if (auto* s = dynamic_cast<platform::String*>(o)) return s->doubleValue();
    if (auto* n = dynamic_cast<platform::Number*>(o)) return n->doubleValue();
    return 0;
}

} // namespace

// The reference made by each new here belongs to this screen and is dropped in the destructor.
// packs_ starts as an empty array, so it can be counted and released even if the game data
// supplies no list.
DoubleOrNothingPlayAgainScreen::DoubleOrNothingPlayAgainScreen()
    : background_(new VQRBasicObject()),
      playAgainButton_(
          new VQRInteractionObject(this, VQ_SEL_OBJECT(DoubleOrNothingPlayAgainScreen::OnTouchPlayAgainButton))),
      closeButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(DoubleOrNothingPlayAgainScreen::OnTouchCloseButton))),
      packs_(new platform::Array()),
      priceLabel_(new dunmere::DNMTTFLabel("Aachen BT", 12, platform::TextAlignment::Left)),
      dimmer_(new VQRBasicObject()) {}

DoubleOrNothingPlayAgainScreen::~DoubleOrNothingPlayAgainScreen() {
    // Without this a purchase finishing later would call into a destroyed screen.
    centre()->removeObserver(this, kPurchased);
    for (platform::Object* o : {static_cast<platform::Object*>(background_), static_cast<platform::Object*>(playAgainButton_),
                                static_cast<platform::Object*>(closeButton_), static_cast<platform::Object*>(packs_),
                                static_cast<platform::Object*>(priceLabel_), static_cast<platform::Object*>(dimmer_)})
        o->release();
}

void DoubleOrNothingPlayAgainScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    dimmer_->LoadFrameWithName(text("GamePlayScreen/ShaderMask"));
    SetTextureTo(dimmer_);
    dimmer_->SetPosition(-80, -60);
    dimmer_->SetAlpha(0.7f);
    dimmer_->SetScalingFactor(45);

    if (platform::Array* packs = ostrelune::OstreGameData::getInstance()->getDoubleOrNothingPackValues()) {
        // The new list is retained before the old one is released, so the member holds a valid
        // array throughout. From here the destructor's release pays back this retain.
        packs->retain();
        packs_->release();
        packs_ = packs;
    }
    LoadTPFiles(text("DoubleOrNothingMiniGame"));
    background_->LoadFrameWithName(text("DoubleOrNothingGamePlayScreen/DON_PlayAgain_BG"));
    SetTextureTo(background_);
    background_->SetPosition(0, 0);
    for (auto [button, name] : {std::pair{playAgainButton_, "DoubleOrNothingGamePlayScreen/PlayAgainBtn"},
                                std::pair{closeButton_, "DoubleOrNothingGamePlayScreen/CloseBtn"}}) {
        button->PlayAnimationWithName(text(name), 0);
        button->SetAction(dunmere::DNMAction::SetNotAnimating());
        SetTextureTo(button);
        AddInteractionObject(button);
        button->SetPosition(0, 0);
    }
    priceLabel_->SetDimensions(platform::Size(200, 17));
    priceLabel_->SetColor(0.9f, 0.9f, 0.9f, 1);
    priceLabel_->SetCenter(playAgainButton_->GetX() + 358, playAgainButton_->GetY() + 146);
    priceLabel_->setText("");
    show(dimmer_);
    show(background_);
    show(playAgainButton_);
    show(priceLabel_);
    // Runs after the button and label have been set up, because it fills in the label and, without
    // a pack, hides the button again.
    GetDoubleOrNothingGamePackValues();
    show(closeButton_);
}

// Takes the first pack in list order whose limit reaches the pot; nothing is sorted here, so the
// order in the game data decides. With limits 1000, 5000 and 20000, a pot of 3000 gets the 5000
// pack, and a pot of 50000 runs through the list and gets the 20000 one.
void DoubleOrNothingPlayAgainScreen::GetDoubleOrNothingGamePackValues() {
    const long pot = globals()->getDoubleOrNothingWinCoins();
    platform::Dictionary* chosen = nullptr;
    for (std::size_t i = 0; i < packs_->count(); ++i) {
        auto* pack = dynamic_cast<platform::Dictionary*>(packs_->objectAtIndex(i));
        const long limit = static_cast<long>(static_cast<std::int32_t>(valueOf(pack, "limit")));
        platform::log("Double Or Nothing Coin Value %ld", limit);
        platform::log("Double Or Nothing Win Coins %ld", pot);
        // Assigned before the test so that the last pack remains chosen when no limit is high
        // enough. An entry that is not a dictionary sets this to null, and ending on one is
        // handled like an empty list.
        chosen = pack;
        if (limit >= pot) break;
    }
    if (!chosen) {
        // Nothing to sell: no product to buy, so no button to buy it with.
        platform::log("Double Or Nothing: no pack in the game data; Play Again is hidden");
        playAgainButton_->setEnable(false);
        playAgainButton_->SetVisible(false);
        priceLabel_->setText("");
        // The empty name also makes OnTouchPlayAgainButton return at once.
        productId_.clear();
        return;
    }
    price_ = static_cast<float>(valueOf(chosen, "dollarValue"));
    platform::log("Double Or Nothing Pack Value %f", price_);
    priceLabel_->setText(GetStringValueOfFloat(price_, true));
    productId_ = GetDoubleOrNothingPackName(static_cast<std::int32_t>(valueOf(chosen, "id")));
    platform::log("Double Or Nothing Pack Name %s", productId_.c_str());
}

// Default stream formatting keeps six significant digits and drops trailing zeros, so the float
// nearest 4.99 is written as "4.99" and 2.5 as "2.5", not "2.50".
std::string DoubleOrNothingPlayAgainScreen::GetStringValueOfFloat(float value, bool dollar) {
    std::ostringstream out;
    out << value;
    return (dollar ? "$" : "") + out.str();
}

std::string DoubleOrNothingPlayAgainScreen::GetDoubleOrNothingPackName(int id) {
    // Pack 7 gives "donpack_07" and pack 12 gives "donpack_12". The result is the product name
    // sent to the store, so its form has to match the products there.
    return std::string("donpack_") + (id <= 9 ? "0" : "") + std::to_string(id);
}

void DoubleOrNothingPlayAgainScreen::HandleTouchEndAtX(int x, int y) { VQRGameScreen::HandleTouchEndAtX(x, y); }

void DoubleOrNothingPlayAgainScreen::OnTouchPlayAgainButton(platform::Object*) {
    // No product means no pack was chosen; an exiting screen must not start a purchase.
    if (productId_.empty() || isScreenExiting()) return;
    dunmere::DNMIAPAdapter::getInstance()->setDelegate(nullptr);
    // The pot the pack buys back, paid as coins should the pack come with no offer waiting.
    dunmere::PendingPurchase::remember(productId_, globals()->getDoubleOrNothingWinCoins());
    // Comes after the pot has been remembered, so the record is already there however soon the
    // purchase completes.
    dunmere::DNMIAPAdapter::BuyProduct(productId_);
    centre()->addObserver(this, VQ_SEL_OBJECT(DoubleOrNothingPlayAgainScreen::LaunchDoubleOrNothingScreen), kPurchased,
                          nullptr);
}

void DoubleOrNothingPlayAgainScreen::LaunchDoubleOrNothingScreen(platform::Object*) {
    // Removed first, so a second purchase notification cannot open a second game.
    centre()->removeObserver(this, kPurchased);
    if (isScreenExiting()) return;
    const std::string action = "DON_Packs_bought_" + GetStringValueOfFloat(price_, true);
    const std::string category = globals()->getCurrentSelectedGameTypeForDON();
    std::printf("\n\nCurrentGame %s\ndoubleOrNothingPackName : %s", category.c_str(), action.c_str());
    std::fflush(stdout);
    dunmere::GoogleAnalyticsAdapter::logGAEvent(category, action, action, 1.0);
    // The pot and stake are deliberately not cleared on this path, unlike in OnTouchCloseButton:
    // the new game has to find the pot it replays.
    dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new DoubleOrNothingMiniGameScreen());
    ExitScreen();
}

void DoubleOrNothingPlayAgainScreen::OnTouchCloseButton(platform::Object*) {
    // Keeps a repeated touch during the exit from logging the same loss again.
    if (isScreenExiting()) return;
    // Copied before the shared value is cleared below; all three log calls report this amount.
    const std::int32_t stake = globals()->getLastWonCoinsForDoubleOrNothing();
    const std::string category = globals()->getCurrentSelectedGameTypeForDON();
    dunmere::GoogleAnalyticsAdapter::logGAEvent(category, "DON_Total_coins_spent", "DON_Total_coins_spent", stake);
    dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "sink", "DoN_lose", stake);
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse("economy", "sink", "DoN_lose", std::to_string(stake));
    // The stake left the balance at the loss; nothing more is taken here.
    globals()->setDoubleOrNothingWinCoins(0);
    globals()->setLastWonCoinsForDoubleOrNothing(0);
    // A purchase that completes after Close no longer opens a replay.
    centre()->removeObserver(this, kPurchased);
    ExitScreen();
}

void DoubleOrNothingPlayAgainScreen::show(dunmere::DNMBasicObject* object) {
    // This retain comes on top of the constructor's reference, which the member keeps until the
    // destructor releases it.
    platform::safeRetain(object);
    addDisplayChild(object);
}

} // namespace vqr
