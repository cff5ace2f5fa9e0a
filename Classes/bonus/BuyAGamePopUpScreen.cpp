/*
 * Shows the result of a finished scratch card and offers another one. The constructor receives the
 * outcome; LoadContent builds the sprites, buttons and labels, then picks one case: grand prize,
 * win or lost card, the last of which pays a bonus. Draw paints the amount and also watches a
 * shared flag that says a card was bought, in which case it opens the new card and closes the
 * pop-up. The other ways out, OK and Not Now, close the finished card along with the pop-up.
 */
#include "bonus/BuyAGamePopUpScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMAction.h"
#include "DNMEngine/display/DNMFontManager.h"
#include "DNMEngine/display/DNMScreenManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextureCache.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/ScreenFader.h"
#include "bonus/ScratchScreen.h"
#include "data/OstreGameData.h"
#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "platform/String.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"
#include "services/GoogleAnalyticsAdapter.h"
#include "services/OstreAnalyticsManager.h"
#include "store/DNMIAPAdapter.h"

#include <string>

namespace vqr {

namespace {

const char* const kAtlas = "BuyAGame";
const char* const kAmountFont = "scratcherWinAmountFont";
const char* const kAmountTexture = "scratcherWinAmountFont_0";
const char* const kGrandPrizeMessage =
    "Congratulations! You are the potential Grand prize winner, subject to verification of eligibility. You will be "
    "contacted at the email address you provided within 24 hours with instructions on how to confirm your "
    "eligibility and claim the prize.";

platform::String* str(const char* s) { return platform::String::create(s); }
GlobalsUtils* globals() { return GlobalsUtils::getInstance(); }
dunmere::DNMNotificationCenter* centre() { return dunmere::DNMNotificationCenter::sharedNotificationCenter(); }

}  // namespace

// Each object made here starts with one reference owned by this screen, which the destructor gives
// back; amountFont_ may be given back earlier, by UnloadContent.
BuyAGamePopUpScreen::BuyAGamePopUpScreen(bool scratchGameWon, bool grandPrizeWon, std::int32_t cardCoins)
    : grandPrizeText_(new VQRBasicObject()),
      winText_(new VQRBasicObject()),
      freeBonus_(new VQRBasicObject()),
      resultBackground_(new VQRBasicObject()),
      dimmer_(new dunmere::ScreenFader()),
      okButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(BuyAGamePopUpScreen::OnTouchOkButton))),
      buyButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(BuyAGamePopUpScreen::OnTouchBuyButton))),
      notNowButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(BuyAGamePopUpScreen::OnTouchNotNowButton))),
      messageLabel_(new dunmere::DNMTTFLabel("Aachen BT", 6, platform::TextAlignment::Left)),
      jackpotLabel_(new dunmere::DNMTTFLabel("Aachen BT", 24, platform::TextAlignment::Center)),
      amountFont_(new dunmere::DNMFontManager()),
      cardCoins_(cardCoins),
      scratchGameWon_(scratchGameWon),
      grandPrizeWon_(grandPrizeWon) {
    dimmer_->setAlpha(0.6f);
}

BuyAGamePopUpScreen::~BuyAGamePopUpScreen() {
    // The casts bring the different types to their common base, so that one list can release them
    // all. These are the screen's own references; those taken for the display list are separate.
    for (platform::Object* o :
         {static_cast<platform::Object*>(grandPrizeText_), static_cast<platform::Object*>(winText_),
          static_cast<platform::Object*>(freeBonus_), static_cast<platform::Object*>(resultBackground_),
          static_cast<platform::Object*>(dimmer_), static_cast<platform::Object*>(okButton_),
          static_cast<platform::Object*>(buyButton_), static_cast<platform::Object*>(notNowButton_),
          static_cast<platform::Object*>(messageLabel_), static_cast<platform::Object*>(jackpotLabel_)})
        o->release();
    // Null once UnloadContent has run, which then already released it.
    if (amountFont_) amountFont_->release();
}

void BuyAGamePopUpScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    dunmere::DNMTextureCache::CleanUpTextures();
    // UnloadContent gives the atlas back under this same name, so the two calls must keep
    // matching.
    LoadTPFiles(str(kAtlas));
    // The three outcome sprites start hidden and only the background shows, so each case below
    // needs to reveal just its own sprite.
    const struct {
        VQRBasicObject* object;
        const char* frame;
        bool hidden;
    } sprites[] = {{grandPrizeText_, "BuyAGamePopUp/grandPriceText", true},
                   {winText_, "BuyAGamePopUp/winText", true},
                   {freeBonus_, "BuyAGamePopUp/freeBonus", true},
                   {resultBackground_, "BuyAGamePopUp/scratchResultBg", false}};
    for (const auto& s : sprites) {
        s.object->LoadFrameWithName(str(s.frame));
        SetTextureTo(s.object);
        s.object->SetPosition(0, 0);
        s.object->SetVisible(!s.hidden);
    }
    const struct {
        VQRInteractionObject* button;
        const char* animation;
    } buttons[] = {{okButton_, "BuyAGamePopUp/btnOk"},
                   {buyButton_, "BuyAGamePopUp/btnBuy"},
                   {notNowButton_, "BuyAGamePopUp/btnNotNow"}};
    for (const auto& b : buttons) {
        b.button->PlayAnimationWithName(str(b.animation), 0);
        b.button->SetAction(dunmere::DNMAction::SetNotAnimating());
        SetTextureTo(b.button);
        b.button->SetPosition(0, 0);
    }
    // OK and Buy start hidden because the outcome decides between them; Not Now is enabled in
    // every case.
    okButton_->SetVisible(false);
    buyButton_->setEnable(false);
    buyButton_->SetVisible(false);
    notNowButton_->setEnable(true);
    notNowButton_->SetTouchExtraOffsetX(10);
    notNowButton_->SetTouchExtraOffsetY(10);

    messageLabel_->SetDimensions(platform::Size(150, 250));
    messageLabel_->SetColor(0.9f, 0.9f, 0.9f, 1);
    messageLabel_->SetPosition(170, 23);
    messageLabel_->setText("");
    messageLabel_->SetVisible(!scratchGameWon_);
    jackpotLabel_->SetDimensions(platform::Size(200, 200));
    jackpotLabel_->SetColor(0.9f, 0.9f, 0.9f, 1);
    jackpotLabel_->setText("1,000,000");
    jackpotLabel_->SetCenter(platform::Point(230, 150));

    for (VQRBasicObject* o : {resultBackground_, grandPrizeText_, winText_, freeBonus_,
                              static_cast<VQRBasicObject*>(buyButton_), static_cast<VQRBasicObject*>(notNowButton_),
                              static_cast<VQRBasicObject*>(okButton_)}) {
        // Without this extra reference, the destructor's release and the display list's would both
        // spend the single one from the constructor. The labels further down are retained for the
        // same reason.
        o->retain();  // the display list takes a reference of its own
        addDisplayChild(o);
    }
    for (VQRInteractionObject* b : {okButton_, notNowButton_, buyButton_}) AddInteractionObject(b);

    // The font draws from this cached texture, so UnloadContent releases the font first and
    // unloads the texture after it.
    amountFont_->InitializeWithFontTexture(dunmere::DNMTextureCache::LoadTexture(std::string(kAmountTexture)), 0, 0,
                                           kAmountFont, 0, dunmere::DNMFontManager::kOrientationHorizontal);

    // The outcome, fixed for the pop-up's life: the first case that applies.
    const bool sweepstakes = globals()->getCataboomScratcherScreen();
    // The grand prize outranks the other cases and returns early, so Buy stays hidden and disabled
    // and OK is the button shown for it.
    if (grandPrizeWon_) {
        grandPrizeText_->SetVisible(true);
        okButton_->setEnable(true);
        okButton_->SetVisible(true);
        // A sweepstakes prize shows the message about verifying eligibility; any other grand prize
        // shows the jackpot label. Only the label in use joins the display list.
        if (globals()->getCataboomPrizeWin()) {
            messageLabel_->setText(kGrandPrizeMessage);
            messageLabel_->retain();
            addDisplayChild(messageLabel_);
            clearSweepstakes();
        } else {
            jackpotLabel_->retain();
            addDisplayChild(jackpotLabel_);
            if (sweepstakes) clearSweepstakes();
        }
        return;
    }
    // Every outcome from here on offers another card, so Buy takes the place of OK.
    buyButton_->SetVisible(true);
    buyButton_->setEnable(true);
    okButton_->setEnable(false);
    // A paying card wins over the sweepstakes flag: with cardCoins_ at 500 the amount is 500 even
    // if that flag is set. This branch credits no coins; amount_ only feeds the drawing.
    if (scratchGameWon_ || sweepstakes) {
        winText_->SetVisible(true);
        // A paying card shows what it paid; the sweepstakes card the jackpot.
        amount_ = scratchGameWon_ ? cardCoins_ : globals()->getscratcherJackPotCoins();
        if (!scratchGameWon_) clearSweepstakes();
        return;
    }
    // A lost card: the consolation bonus, paid once, here.
    freeBonus_->SetVisible(true);
    amount_ = globals()->getFreeScratcherBonusCoins();
    // A bonus of zero or less adds no coins and sends no analytics, and Draw then shows no number
    // either.
    if (amount_ > 0) {
        // The credit is made while loading, so it relies on LoadContent running once per pop-up.
        ostrelune::OstreUserDataManager::getInstance()->getUserObject()->addCoins(amount_);
        dunmere::GoogleAnalyticsAdapter::logGAEvent("economy", "source", "Scratcher_bonus", amount_);
        dunmere::OstreAnalyticsManager::Initialize();
        dunmere::OstreAnalyticsManager::TrackInhouse("economy", "source", "Scratcher_bonus", std::to_string(amount_));
    }
}

// Resets both flags together, so that the next pop-up is not taken for a sweepstakes result.
void BuyAGamePopUpScreen::clearSweepstakes() {
    globals()->setCataboomPrizeWin(false);
    globals()->setCataboomScratcherScreen(false);
}

void BuyAGamePopUpScreen::UnloadContent() {
    UnloadTextureFile(str(kAtlas));
    centre()->postNotification("CheckForBonusStatus");
    if (amountFont_) amountFont_->release();
    // Cleared because Draw and the destructor both test the pointer; a stale one would be drawn
    // with or released a second time.
    amountFont_ = nullptr;
    dunmere::DNMTextureCache::UnloadTexture(std::string(kAmountTexture));
    VQRGameScreen::UnloadContent();
    dunmere::DNMTextureCache::CleanUpTextures();
}

void BuyAGamePopUpScreen::Update(double dt) { VQRGameScreen::Update(dt); }

void BuyAGamePopUpScreen::Draw() {
    // Drawn first so that it darkens what lies behind the pop-up and not the pop-up itself; the
    // amount goes on last, above the sprites.
    dimmer_->Draw();
    VQRGameScreen::Draw();
    if (amount_ > 0 && amountFont_) amountFont_->DrawString(160, 155, GlobalsUtils::AddCommasInNumber(amount_), -1);
    // Checked on every frame, since the purchase finishes some time after OnTouchBuyButton
    // returned. While the flag is unset, drawing ends here.
    if (!globals()->getIsNeedToShowBuyScreenForDailyBonus()) return;
    // A card was bought: the finished card goes first, then the new one opens.
    centre()->postNotification("ExitScratchScreen");
    // The new card opens only if no scratch screen is active after the notification; the pop-up
    // closes in both cases.
    if (!globals()->getScatchScreenActive()) {
        if (globals()->getIsScratcherPurchaseInitiatedFromCataboom()) {
            clearSweepstakes();
            dunmere::GoogleAnalyticsAdapter::logGAEvent("Cataboom_scratchers", "additional_scratcher_bought",
                                                        "additional_scratcher_bought", 1.0);
            // Reset so that the purchase event above is logged once for this purchase.
            globals()->setIsScratcherPurchaseInitiatedFromCataboom(false);
        }
        dunmere::DNMTextureCache::CleanUpTextures();
        // Set before the new screen is constructed. GameApplication reads the same key on
        // returning to the foreground, where it selects the device clock for the daily bonus.
        dunmere::DNMUserDefaults::standardUserDefaults()->setBool(true, "ScratchScreenPurchasedActive");
        dunmere::EngineUtils::GetInstance()->getScreenManager()->AddScreen(new ScratchScreen());
    }
    ExitScreen();
}

void BuyAGamePopUpScreen::HandleTouchEndAtX(int x, int y) { VQRGameScreen::HandleTouchEndAtX(x, y); }

// The finished card is told to leave first, then the pop-up itself exits, the same order that Draw
// keeps after a purchase.
void BuyAGamePopUpScreen::closeWithCard() {
    centre()->postNotification("ExitScratchScreen");
    ExitScreen();
}

void BuyAGamePopUpScreen::OnTouchOkButton(platform::Object*) { closeWithCard(); }

void BuyAGamePopUpScreen::OnTouchNotNowButton(platform::Object*) { closeWithCard(); }

// Starts the purchase and leaves the pop-up open. With the delegate set to null this screen gets
// no callback through it; Draw reacts once the shared flag is set.
void BuyAGamePopUpScreen::OnTouchBuyButton(platform::Object*) {
    dunmere::DNMIAPAdapter::getInstance()->setDelegate(nullptr);
    dunmere::DNMIAPAdapter::RequestProducts();
    dunmere::DNMIAPAdapter::BuyProduct("scratcherspack_1");
}

void BuyAGamePopUpScreen::SetScratchScreenWonStatus() {}

}  // namespace vqr
