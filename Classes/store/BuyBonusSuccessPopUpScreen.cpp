/*
 * Shows the coins-received panel and keeps a global flag in step with its life: raised on
 * construction, lowered by Play or by unloading. Loading builds the panel from one atlas and picks
 * its message by whether the tutorial is completed; before that it also asks the global state for
 * the offer wall. Drawing puts a dimmer under the panel. Unloading gives back the dimmer, the font
 * and the atlas, while the button and the package stay until destruction.
 */
#include "store/BuyBonusSuccessPopUpScreen.h"

#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/ScreenFader.h"
#include "data/CoinPackageVO.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRCoinFallAnimation.h"
#include "screens/VQRInteractionObject.h"

#include "platform/String.h"

namespace vqr {

namespace {
platform::String* str(const char* s) { return platform::String::create(s); }

ostrelune::CoinPackageVO* packageOf(int value) {
    auto* package = new ostrelune::CoinPackageVO();  // autoreleased by VO; the pop-up retains it
    package->setValue(value);
    return package;
}
} // namespace

BuyBonusSuccessPopUpScreen::BuyBonusSuccessPopUpScreen() : BuyBonusSuccessPopUpScreen(packageOf(1500)) {}

BuyBonusSuccessPopUpScreen::BuyBonusSuccessPopUpScreen(ostrelune::CoinPackageVO* package)
    : btnPlay(new VQRInteractionObject(this, VQ_SEL_OBJECT(BuyBonusSuccessPopUpScreen::onBtnPlay))),
      dimmer(new dunmere::ScreenFader()) {
    setBonusCoins(package ? package : packageOf(1500));
    dimmer->setAlpha(0.7f);
    // Raised here and not in LoadContent, so the flag is already set between building the pop-up
    // and loading it.
    GlobalsUtils::getInstance()->setBonusSuccessScreenAdded(true);
}

BuyBonusSuccessPopUpScreen::~BuyBonusSuccessPopUpScreen() {
    setBonusCoins(nullptr);
    btnPlay->release();
    // Null once UnloadContent has run, so the fader is released exactly once whether or not the
    // pop-up was ever unloaded.
    if (dimmer) dimmer->release();
}

// Passing null lets go of the held package, which is how the destructor uses it.
void BuyBonusSuccessPopUpScreen::setBonusCoins(ostrelune::CoinPackageVO* package) {
    platform::assignRetained(package_, package);
}

// Lays out the whole panel without calling BuySuccessPopUpScreen::LoadContent, so the atlas and
// the balance font loaded here are given back by this class's own UnloadContent.
void BuyBonusSuccessPopUpScreen::LoadContent() {
    LoadTPFiles(str("BuySuccessPopUpScreen"));
    const bool tutorialDone = dunmere::DNMUserDefaults::standardUserDefaults()->getBool("isTutorialCompleted");
    // Leaves a request that BuyPopUpScreen::UnloadContent checks before it opens the featured
    // offer.
    if (!tutorialDone) GlobalsUtils::getInstance()->setIsNeedShowOfferWall(true);
    ShowFrames({{background, "BuySuccessPopUpScreen/bg"},
                {message, tutorialDone ? "BuySuccessPopUpScreen/moreCoinsText" : "BuySuccessPopUpScreen/TutorialCompleteText"}});
    btnPlay->PlayAnimationWithName(str("BuySuccessPopUpScreen/btnPlay"), 0.0f);
    btnPlay->SetAction(dunmere::DNMAction::SetNotAnimating());
    SetTextureTo(btnPlay);
    balanceLabel->SetDimensions(platform::Size(190, 40));
    balanceLabel->SetColor(0, 0, 0, 1);
    balanceLabel->SetCenter(platform::Point(135, 205));
    LoadBalanceFont();
    ShowFrames({{balanceCaption, "BuySuccessPopUpScreen/YourNewBalance"},
                {coins, "BuySuccessPopUpScreen/Coins"},
                {logo, "BuySuccessPopUpScreen/Ostre"},
                {box, "BuySuccessPopUpScreen/box"},
                {stars, "BuySuccessPopUpScreen/Stars"}});
    // The coins fall over the panel and under its words and buttons.
    AddChildren({background, coinShower, box, stars, logo, coins, balanceCaption, message, btnPlay});
    AddInteractionObject(btnPlay);
    coinShower->resetSystem();
    PlaceAtOrigin({background, message, btnPlay, coinShower, stars, box, logo, coins, balanceCaption});
    RevealScreen();
}

void BuyBonusSuccessPopUpScreen::Update(double dt) { BuySuccessPopUpScreen::Update(dt); }

void BuyBonusSuccessPopUpScreen::Draw() {
    // Drawn first, so it darkens the screens below and not the panel. The check covers a draw
    // after unloading, when the dimmer is gone.
    if (dimmer) dimmer->Draw();
    BuySuccessPopUpScreen::Draw();
}

void BuyBonusSuccessPopUpScreen::onBtnPlay(platform::Object*) {
    ExitScreen();
    GlobalsUtils::getInstance()->setBonusSuccessScreenAdded(false);
}

void BuyBonusSuccessPopUpScreen::UnloadContent() {
    GlobalsUtils::getInstance()->setBonusSuccessScreenAdded(false);
    if (dimmer) dimmer->release();
    dimmer = nullptr;
    UnloadBalanceFont();
    UnloadTextureFile(str("BuySuccessPopUpScreen"));
    // Calls the DNMGameScreen version directly, past BuySuccessPopUpScreen's; the font and the
    // atlas have already been given back above.
    dunmere::DNMGameScreen::UnloadContent();
}

} // namespace vqr
