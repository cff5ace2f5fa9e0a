/*
 * Runs the coin store and the hourly bonus on one pop-up. Setup loads the atlases and builds the
 * layout; loading then registers the store listener and asks for the products, whose arrival fills
 * and shows the boxes. A box posts its product id, loadWaitScreen starts the purchase and keeps
 * the id in pending_, and the listener methods compare the answer with it or clear it. The bonus
 * runs beside this: each draw compares the due time with the clock and switches between countdown
 * and Collect, and collecting pays, tells the server and exits.
 */
#include "store/BuyPopUpScreen.h"

#include "bonus/HourlyBonus.h"
#include "data/CoinPackageVO.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "screens/GlobalsUtils.h"
#include "screens/TutorialObject.h"
#include "screens/TutorialScreen.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"
#include "services/EventLoger.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/MiscAdapter.h"
#include "services/OstreAnalyticsManager.h"
#include "services/W3iAdapter.h"
#include "store/BuyBonusPopUpScreen.h"
#include "store/BuyBonusSuccessPopUpScreen.h"
#include "store/CoinPackageDisplayBox.h"
#include "store/DNMIAPAdapter.h"
#include "store/DNMPaymentTransaction.h"
#include "store/PendingPurchase.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/ScreenFader.h"

#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/Log.h"
#include "platform/String.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace vqr {

// Raised by each construction of the pop-up and lowered by the completed purchase of its pending
// product. UnloadContent reads it to decide whether to log the milestone.
bool Purchase_Cart_Opened_but_NO_Purchase = false;
bool bonusTutorialScreenAdded = false;

namespace {

// Loading and unloading both walk this list, so an atlas added here is also given back.
const char* const kAtlases[] = {"BuyPopUpScreen", "GetMoreLootTutorial"};

const char* const kNoNetworkText = "The coin packs could not be loaded as we couldn\u2019t detect any internet "
                                   "connection. Check the connection and try again!!!";

// The boxes, left to right: the product each shows and its button's art.
struct BoxPlace {
    const char* productId;
    const char* animation;
};
// The index is shared with the boxes array, so there must be four entries in this order. The two
// numberings run opposite ways: box 0 sells "coinpack4" but wears "btnBuyCoin1".
constexpr BoxPlace kBoxes[] = {{"coinpack4", "BuyPopUpScreen/btnBuyCoin1"},
                               {"coinpack3", "BuyPopUpScreen/btnBuyCoin2"},
                               {"coinpack2", "BuyPopUpScreen/btnBuyCoin3"},
                               {"coinpack1", "BuyPopUpScreen/btnBuyCoin4"}};

platform::String* str(const char* s) { return platform::String::create(s); }

dunmere::DNMIAPAdapter* store() { return dunmere::DNMIAPAdapter::getInstance(); }

dunmere::DNMUserDefaults* defaults() { return dunmere::DNMUserDefaults::standardUserDefaults(); }

dunmere::DNMNotificationCenter* center() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }

dunmere::DNMScreenManager* screens() { return dunmere::EngineUtils::GetInstance()->getScreenManager(); }

// The caller owns the reference that new gives; the destructor releases it for each label member.
dunmere::DNMTTFLabel* label(float size) {
    return new dunmere::DNMTTFLabel("Aachen BT", size, platform::TextAlignment::Center);
}

// The bonus pack numbered like a coin package: "coinpack3" gives "bonuspack3"; "" for any other id.
std::string bonusPackFor(const std::string& productId) {
    // The digit sits at index 8 of a nine-character id, and substr(8) is just that digit.
    // "coinpack6" fails the range test and "coinpack12" the length test, so both give "".
    if (productId.size() == 9 && productId.rfind("coinpack", 0) == 0 && productId[8] >= '1' && productId[8] <= '5')
        return "bonuspack" + productId.substr(8);
    return "";
}

} // namespace

BuyPopUpScreen::BuyPopUpScreen()
    : packages(new platform::Dictionary()),
      background(new VQRBasicObject()),
      fader(new dunmere::ScreenFader()),
      nextBonusLabel(label(14)),
      readyLabel(label(20)),
      countdownLabel(label(18)),
      titleLabel(label(30)),
      noNetworkLabel(label(20)),
      btnCollect(new VQRInteractionObject(this, VQ_SEL_OBJECT(BuyPopUpScreen::onBtnCollect))),
      btnTapHereFor(new VQRInteractionObject(this, VQ_SEL_OBJECT(BuyPopUpScreen::onBtnTapHereFor))),
      btnClose(new VQRInteractionObject(this, VQ_SEL_OBJECT(BuyPopUpScreen::onBtnClose))) {
    Purchase_Cart_Opened_but_NO_Purchase = true;
    fader->setAlpha(0.7f);
    for (CoinPackageDisplayBox*& box : boxes) box = new CoinPackageDisplayBox();
    btnClose->setSoundEffect("button.mp3");
}

BuyPopUpScreen::~BuyPopUpScreen() {
    // Drops every observer still registered, including "tutorialCompleted", which UnloadContent
    // does not remove.
    center()->removeObserver(this);
    if (store()->getDelegate() == this) store()->setDelegate(nullptr);
    // Does work only for a pop-up that was set up but never unloaded; otherwise the atlases are
    // already back.
    unloadAtlases();
    packages->removeAllObjects();
    // The casts give the pointers one common type, which the braced list needs. Each release gives
    // up the pop-up's own reference from new.
    for (platform::Object* o :
         {static_cast<platform::Object*>(packages), static_cast<platform::Object*>(background),
          static_cast<platform::Object*>(fader), static_cast<platform::Object*>(nextBonusLabel),
          static_cast<platform::Object*>(readyLabel), static_cast<platform::Object*>(countdownLabel),
          static_cast<platform::Object*>(titleLabel), static_cast<platform::Object*>(noNetworkLabel),
          static_cast<platform::Object*>(btnCollect), static_cast<platform::Object*>(btnTapHereFor),
          static_cast<platform::Object*>(btnClose)})
        o->release();
    for (CoinPackageDisplayBox* box : boxes) box->release();
}

void BuyPopUpScreen::InitialzeBuyPopUpScreen() {
    // A second call returns here, so the atlases are not loaded twice and the children are not
    // added twice.
    if (atlasesLoaded_) return;
    for (const char* atlas : kAtlases) LoadTPFiles(str(atlas));
    atlasesLoaded_ = true;
    background->LoadFrameWithName(str("BuyPopUpScreen/bg"));
    SetTextureTo(background);
    background->SetPosition(0, 0);
    const std::pair<VQRInteractionObject*, const char*> buttons[] = {{btnCollect, "BuyPopUpScreen/btnCollect"},
                                                                     {btnTapHereFor, "BuyPopUpScreen/btnTapHereToEarn"},
                                                                     {btnClose, "BuyPopUpScreen/btnClose"}};
    for (const auto& [button, animation] : buttons) {
        button->PlayAnimationWithName(str(animation), 0.0f);
        button->SetAction(dunmere::DNMAction::SetNotAnimating());
        SetTextureTo(button);
        button->SetPosition(0, 0);  // the frames carry their places
    }
    struct Text {
        dunmere::DNMTTFLabel* label;
        float width, height;
        platform::Color4F ink;
    };
    const platform::Color4F black{0, 0, 0, 1};
    const Text texts[] = {{nextBonusLabel, 310, 14, black},
                          {readyLabel, 310, 40, black},
                          {countdownLabel, 200, 20, black},
                          {titleLabel, 330, 30, {29 / 255.0f, 13 / 255.0f, 0, 1}},
                          {noNetworkLabel, 330, 200, {0.6f, 0, 0, 1}}};
    for (const Text& t : texts) {
        t.label->SetDimensions(platform::Size(t.width, t.height));
        t.label->SetColor(t.ink);
    }
    readyLabel->SetAlpha(0);
    titleLabel->SetCenter(platform::Point(240, 295));
    titleLabel->setText("GET MORE COINS");
    noNetworkLabel->SetCenter(platform::Point(240, 200));
    noNetworkLabel->setText(kNoNetworkText);
    setUpOfferWall();

    // Bottom to top; the pop-up keeps its own reference of each, the display list takes another.
    std::vector<dunmere::DNMBasicObject*> children = {background, btnClose, btnCollect};
    // Collect starts disabled; drawRemainigTimeForHourlyBonus enables it once the bonus is due.
    btnCollect->setEnable(false);
    // Two switches govern the offer-wall button. This one decides whether it joins the screen at
    // all, while "isOfferWallEnabled" in setUpOfferWall only hides or shows it. Left out, the
    // button is still owned and released by the pop-up.
    const bool offerWall = ostrelune::OstreGameData::getInstance()->getIsNativeXEnabled();
    if (offerWall) {
        children.push_back(btnTapHereFor);
        AddInteractionObject(btnTapHereFor);
    }
    for (dunmere::DNMBasicObject* o :
         {static_cast<dunmere::DNMBasicObject*>(nextBonusLabel), static_cast<dunmere::DNMBasicObject*>(readyLabel),
          static_cast<dunmere::DNMBasicObject*>(countdownLabel), static_cast<dunmere::DNMBasicObject*>(titleLabel),
          static_cast<dunmere::DNMBasicObject*>(noNetworkLabel)})
        children.push_back(o);
    // The fader is not among the children; Draw paints it separately, before them.
    for (dunmere::DNMBasicObject* o : children) {
        o->retain();
        addDisplayChild(o);
    }
    AddInteractionObject(btnClose);
    AddInteractionObject(btnCollect);
}

// Called directly during setup and again through its notification, so it sets each position from
// fixed numbers and never moves a label relative to where it stands. Repeated calls therefore do
// not shift the texts.
void BuyPopUpScreen::setUpOfferWall(platform::Object*) {
    const bool enabled = defaults()->getBool("isOfferWallEnabled");
    // With the wall enabled the three centers are at 78, 68 and 58; otherwise at 71, 61 and 51.
    const float offset = enabled ? 0 : -7;
    btnTapHereFor->SetVisible(enabled);
    char next[96];
    // The fixed words take 37 characters and an int at most 11, so the text fits the 96 bytes.
    std::snprintf(next, sizeof next, "NEXT HOURLY BONUS OF %d CHIPS READY IN:",
                  ostrelune::OstreGameData::getInstance()->getHourlyBonusCoins());
    nextBonusLabel->SetCenter(platform::Point(180, 78 + offset));
    nextBonusLabel->setText(next);
    readyLabel->SetCenter(platform::Point(180, 68 + offset));
    readyLabel->setText("YOUR HOURLY BONUS IS READY!");
    countdownLabel->SetCenter(platform::Point(180, 58 + offset));
}

void BuyPopUpScreen::LoadContent() {
    RevealScreen();
    // The listener is set before the request goes out, so that the answer finds this pop-up.
    store()->setDelegate(this);
    dunmere::DNMIAPAdapter::RequestProducts();
    center()->addObserver(this, VQ_SEL_OBJECT(BuyPopUpScreen::loadWaitScreen), BuyPopUpScreenNotif, nullptr);
    center()->addObserver(this, VQ_SEL_OBJECT(BuyPopUpScreen::setUpOfferWall), BuyPopUpScreenSetUpOfferWallNotif,
                          nullptr);
    // A running countdown is above 0, so resetting to 0 makes the first draw write the text.
    lastShownSeconds = 0;
}

void BuyPopUpScreen::unloadAtlases() {
    if (!atlasesLoaded_) return;
    for (const char* atlas : kAtlases) UnloadTextureFile(str(atlas));
    atlasesLoaded_ = false;
}

void BuyPopUpScreen::UnloadContent() {
    // Checked before LoadBuyPopup below, because building another pop-up raises the flag again.
    if (Purchase_Cart_Opened_but_NO_Purchase)
        EventLoger::logMilestoneToPlaynomics("Purchase_Cart_Opened_but_NO_Purchase");
    center()->removeObserver(this, BuyPopUpScreenNotif);
    center()->removeObserver(this, BuyPopUpScreenSetUpOfferWallNotif);
    unloadAtlases();
    VQRGameScreen::UnloadContent();
    GlobalsUtils::LoadBuyPopup();
    GlobalsUtils* globals = GlobalsUtils::getInstance();
    // Both conditions must hold: the wall is enabled, and the global state carries the request
    // that the coins-received pop-up leaves when it loads before the tutorial is completed.
    if (defaults()->getBool("isOfferWallEnabled") && globals->getIsNeedShowOfferWall()) {
        platform::log("ShowFeaturedOffer");
        dunmere::W3iAdapter::ShowFeaturedOffer();
        defaults()->setBool(true, "hasFeaturedAlertShowed");
    }
}

void BuyPopUpScreen::ExitScreen() {
    VQRGameScreen::ExitScreen();
    // Another screen may have become the listener by now; it is left registered.
    if (store()->getDelegate() == this) store()->setDelegate(nullptr);
}

bool BuyPopUpScreen::HandleBackButton() {
    ExitScreen();
    return true;
}

void BuyPopUpScreen::Draw() {
    if (defaults()->getBool("isTutorialStarted") && !defaults()->getBool("isTutorialCompleted") &&
        !bonusTutorialScreenAdded) {
        // Raised before the overlay is added. Draw runs again and again while the tutorial is
        // open, and without the flag each pass would stack another overlay. No code here lowers
        // it.
        bonusTutorialScreenAdded = true;
        AddBonusCollectTutorial();
    }
    fader->Draw();
    VQRGameScreen::Draw();
    drawRemainigTimeForHourlyBonus();
}

// Treats the duration as a time of day on the first day of the epoch. Thus 3599 gives "00:59:59"
// and 3600 gives "01:00:00"; a full day, 86400, wraps round to "00:00:00".
std::string BuyPopUpScreen::FormatCountdown(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    // gmtime_r and not localtime_r: a time zone would add its offset to the hours shown.
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &parts);
    return text;
}

void BuyPopUpScreen::drawRemainigTimeForHourlyBonus() {
    const long long left = HourlyBonus::SecondsLeft(static_cast<double>(std::time(nullptr)));
    // The bonus is due at exactly 0 as well as past it. This state is set again on each draw until
    // the bonus is collected.
    if (left <= 0) {
        btnCollect->setEnable(true);
        countdownLabel->setText("");
        nextBonusLabel->SetAlpha(0);
        readyLabel->SetAlpha(1);
    } else if (left != lastShownSeconds) {
        lastShownSeconds = static_cast<int>(left);
        countdownLabel->setText(FormatCountdown(left));
    }
}

// Builds a one-step tutorial whose touch target is Collect, also listed for redrawing, and lays it
// over this pop-up. Its text and arrow come from the second atlas, so InitialzeBuyPopUpScreen must
// have run first.
void BuyPopUpScreen::AddBonusCollectTutorial() {
    auto* overlay = new TutorialScreen();
    overlay->setParentScreen(this);
    auto* step = new TutorialObject();
    step->setTouchObject(btnCollect);
    step->addRedrawObject(btnCollect);
    step->getText()->LoadFrameWithName(str("GetMoreLootTutorial/Text"));
    SetTextureTo(step->getText());
    step->getArrow()->PlayAnimationWithName(str("GetMoreLootTutorial/ArrowAnim"), 0.3f);
    step->getArrow()->SetAction(dunmere::DNMAction::SetAnimationLoopForward());
    SetTextureTo(step->getArrow());
    step->getText()->SetPosition(0, 0);
    step->getArrow()->SetPosition(0, 0);
    overlay->addTutorialObject(step);
    overlay->setcurrentLoadedTutorialObject(step);
    // Gives up the reference from new, only after the overlay has been handed the step.
    step->release();
    center()->addObserver(this, VQ_SEL_OBJECT(BuyPopUpScreen::tutorialCompleted), "tutorialCompleted", nullptr);
    screens()->AddScreen(overlay);
}

// Once stored, this ends the tutorial condition in Draw and changes the message of later
// coins-received pop-ups. The synchronize call writes it out at once instead of leaving it to a
// later save.
void BuyPopUpScreen::tutorialCompleted(platform::Object*) {
    defaults()->setBool(true, "isTutorialCompleted");
    defaults()->synchronize();
}

// Called again on each product answer, and before crediting a purchase that is not the pending
// one, so the dictionary follows the game data of that moment. Without game data it keeps what it
// had.
void BuyPopUpScreen::rememberPackages() {
    platform::Array* all = ostrelune::OstreGameData::getInstance()->getCoinPackages();
    if (!all) return;
    for (platform::Object* o : *all)
        if (auto* package = dynamic_cast<ostrelune::CoinPackageVO*>(o)) packages->setObject(package, package->getId());
}

void BuyPopUpScreen::initializeCoinPackages() {
    noNetworkLabel->setText("");
    for (int i = 0; i < 4; ++i) {
        VQRInteractionObject* button = boxes[i]->getBuyButton();
        button->PlayAnimationWithName(str(kBoxes[i].animation), 0.0f);
        button->SetAction(dunmere::DNMAction::SetNotAnimating());
        SetTextureTo(button);
    }
    rememberPackages();
    // A product missing from the dictionary leaves its box with the texts it had.
    for (int i = 0; i < 4; ++i)
        if (auto* package = dynamic_cast<ostrelune::CoinPackageVO*>(packages->objectForKey(kBoxes[i].productId)))
            boxes[i]->setCoinDataTextFields(package);
    // Going on a second time would add the buttons and boxes to the screen again and retain each
    // box once more.
    if (boxesShown_) return;  // a later answer refreshes the texts only
    boxesShown_ = true;
    for (CoinPackageDisplayBox* box : boxes) {
        AddInteractionObject(box->getBuyButton());
        // This reference is for the display list; the one from new stays with the pop-up until its
        // destructor.
        box->retain();
        addDisplayChild(box);
    }
}

void BuyPopUpScreen::loadWaitScreen(platform::Object* productId) {
    noNetworkLabel->setText("");
    auto* id = dynamic_cast<platform::String*>(productId);
    // A non-empty pending_ is the lock: it is taken on the next line and freed when the purchase
    // completes, fails or is cancelled. Until then further box presses end here.
    if (!id || !pending_.empty()) return;
    pending_ = id->getString();
    // A product without a known package is still bought, but no value is recorded for it.
    if (auto* package = dynamic_cast<ostrelune::CoinPackageVO*>(packages->objectForKey(pending_)))
        dunmere::PendingPurchase::remember(pending_, package->getValue());
    dunmere::DNMIAPAdapter::BuyProduct(pending_);
}

void BuyPopUpScreen::onBtnClose(platform::Object*) { ExitScreen(); }

void BuyPopUpScreen::onBtnCollect(platform::Object*) {
    const double now = static_cast<double>(std::time(nullptr));
    // Checks the clock again at the press instead of trusting that the button is enabled only when
    // a bonus is due.
    if (!HourlyBonus::IsDue(now)) return;
    nextBonusLabel->SetAlpha(1);
    readyLabel->SetAlpha(0);
    // The coins and the next due time, now + 3600, in one write.
    const int coins = HourlyBonus::Collect(now);
    // Reported with the amount that Collect returned, after the coins were paid.
    dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "source", "Hourly_bonus", coins);
    dunmere::OstreAnalyticsManager::Initialize();
    dunmere::OstreAnalyticsManager::TrackInhouse("economy", "source", "Hourly_bonus", std::to_string(coins));
    btnCollect->setEnable(false);
    GlobalsUtils* globals = GlobalsUtils::getInstance();
    // The collected bonus no longer counts as waiting, so a count of 1 becomes 0. It is lowered
    // before "CheckForBonusStatus" is posted, so observers see the new number.
    globals->setBonusNotificationCount(globals->getBonusNotificationCount() - 1);
    center()->postNotification("CheckForBonusStatus");
    screens()->AddScreen(new BuyBonusSuccessPopUpScreen());
    // The pop-up exits below, before the reply has to be in. The reference taken with the call
    // keeps it alive until one of the two handlers releases it.
    HourlyBonus::CallForPlayer("User.resetHourlyBonus", this, VQ_SEL_OBJECT(BuyPopUpScreen::HourlyBonusResetSuccess),
                               VQ_SEL_OBJECT(BuyPopUpScreen::HourlyBonusResetFail));
    globals->setIsNeedToShowBuyScreenForHourlyBonus(false);
    HourlyBonus::ScheduleReminder();
    globals->setIsAppMinimizedState(false);
    ExitScreen();
}

void BuyPopUpScreen::HourlyBonusResetSuccess(platform::Object*) {
    std::printf("Reset Success\n");
    center()->postNotification("CheckForBonusStatus");
    ostrelune::OstreGameData::getInstance()->getServerTimeForHourlyBonus();
    // Kept as the last statement: this may be the final reference, and after it no member may be
    // touched.
    release();  // taken when the call went out
}

void BuyPopUpScreen::HourlyBonusResetFail(platform::Object*) {
    std::printf("Reset Fail\n");
    release();  // taken when the call went out
}

void BuyPopUpScreen::onBtnTapHereFor(platform::Object*) { dunmere::W3iAdapter::ShowOfferWall(); }

void BuyPopUpScreen::ProductRequestPosted() { noNetworkLabel->setText(""); }

void BuyPopUpScreen::ProductRequestCompleted() { initializeCoinPackages(); }

void BuyPopUpScreen::ProductRequestFaild() { noNetworkLabel->setText(kNoNetworkText); }

void BuyPopUpScreen::PurchaseSucceeded(dunmere::DNMPaymentTransaction* transaction) {
    if (!transaction) return;
    const std::string productId = transaction->productId();
    ostrelune::OstreUserDataManager* manager = ostrelune::OstreUserDataManager::getInstance();
    // While nothing is pending, pending_ is empty, so a transaction with a product id lands here.
    // The packages are looked up anew first, since such a purchase can arrive before the product
    // list has filled the dictionary. An unknown product is not credited by this branch.
    if (productId != pending_) {
        // Not what this pop-up bought (a purchase back from an earlier run, say).
        rememberPackages();
        if (auto* package = dynamic_cast<ostrelune::CoinPackageVO*>(packages->objectForKey(productId)))
            manager->creditPackageHere(transaction, package);
        return;
    }
    pending_.clear();
    Purchase_Cart_Opened_but_NO_Purchase = false;
    noNetworkLabel->setText("");
    // Lets go of the store before the bonus offer is opened, which registers itself when its own
    // Buy Now is pressed.
    if (store()->getDelegate() == this) store()->setDelegate(nullptr);
    auto* bought = dynamic_cast<ostrelune::CoinPackageVO*>(packages->objectForKey(productId));
    if (!bought) {
        platform::logTag("DNM", "no coin package \"%s\": nothing credited", productId.c_str());
        ExitScreen();
        return;
    }
    const std::string bonusId = bonusPackFor(productId);
    // Buying "coinpack3" looks up "bonuspack3". If there is no such package, bonus stays null and
    // the offer closes itself as it loads.
    auto* bonus = bonusId.empty() ? nullptr : dynamic_cast<ostrelune::CoinPackageVO*>(packages->objectForKey(bonusId));
    ExitScreen();
    // The dictionary still holds both packages here, and the offer retains them in its
    // constructor, so they outlive this pop-up if need be.
    screens()->AddScreen(new BuyBonusPopUpScreen(bought, bonus));
    const int value = bought->getValue();
    // The analytics events are sent only when the credit returns true, so a purchase that was not
    // credited is not counted as income.
    if (manager->creditPurchase(transaction, value)) {
        dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "source", "Item_purchase", value);
        dunmere::OstreAnalyticsManager::Initialize();
        dunmere::OstreAnalyticsManager::TrackInhouse("economy", "source", "Item_purchase", std::to_string(value));
    }
    dunmere::MiscAdapter::SetAutomaticSleepModeDisable(false);
}

// Emptying pending_ is enough to let the boxes buy again; the pop-up stays the store listener
// throughout.
void BuyPopUpScreen::failedTransaction(dunmere::DNMPaymentTransaction*) { pending_.clear(); }

void BuyPopUpScreen::canceledTransaction(dunmere::DNMPaymentTransaction*) { pending_.clear(); }

} // namespace vqr
