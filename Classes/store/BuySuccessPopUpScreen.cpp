/*
 * Builds a pop-up panel, draws it and takes it down again. The constructor makes the parts,
 * LoadContent gives them art, positions and a place in the display list, and the destructor drops
 * this class's own reference to each. The balance is handled apart: it is no display child, but is
 * painted with a bitmap font after the children in Draw, at the spot held by balanceLabel. The
 * font and its texture are loaded and freed as a pair, and balanceFont is null whenever neither is
 * held. The button handlers and ExitScreen are virtual, so a subclass can change what they do.
 */
#include "store/BuySuccessPopUpScreen.h"

#include "data/OstreUserDataManager.h"
#include "data/User.h"
#include "screens/GlobalsUtils.h"
#include "screens/VQRBasicObject.h"
#include "screens/VQRCoinFallAnimation.h"
#include "screens/VQRInteractionObject.h"

#include "DNMEngine/display/DNMFontManager.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/DNMTextureCache.h"

#include "platform/String.h"

namespace vqr {

namespace {
// The same names serve preparing, loading and unloading, so a changed name stays matched in all
// three.
const char* const kAtlas = "BuySuccessPopUpScreen";
const char* const kCoinAtlas = "CoinRotatingAnimation";
const char* const kFontTexture = "geometric_40_0";

platform::String* str(const char* s) { return platform::String::create(s); }

// The caller owns the new label; the constructor stores it and the destructor releases it.
dunmere::DNMTTFLabel* label(float size) {
    return new dunmere::DNMTTFLabel("Aachen BT", size, platform::TextAlignment::Center);
}

// (x, y) is the middle of the label's box, not a corner: a label 100 wide centred at x = 245 spans
// 195 to 295.
void place(dunmere::DNMTTFLabel* l, float width, float height, platform::Color4F ink, float x, float y) {
    l->SetDimensions(platform::Size(width, height));
    l->SetColor(ink);
    l->SetCenter(platform::Point(x, y));
}
} // namespace

BuySuccessPopUpScreen::BuySuccessPopUpScreen()
    : background(new VQRBasicObject()),
      box(new VQRBasicObject()),
      balanceCaption(new VQRBasicObject()),
      message(new VQRBasicObject()),
      specialDeal(new VQRBasicObject()),
      rotatingCoin(new VQRBasicObject()),
      logo(new VQRBasicObject()),
      coins(new VQRBasicObject()),
      stars(new VQRBasicObject()),
      coinShower(new VQRCoinFallAnimation()),
      coinsLabel(label(18)),
      balanceLabel(label(40)),
      priceLabel(label(18)),
      btnBuyNow(new VQRInteractionObject(this, VQ_SEL_OBJECT(BuySuccessPopUpScreen::onBtnBuyNow))),
      btnClose(new VQRInteractionObject(this, VQ_SEL_OBJECT(BuySuccessPopUpScreen::onBtnClose))) {}

// Freeing the font here covers a pop-up destroyed without UnloadContent; after UnloadContent the
// call finds balanceFont null and does nothing.
BuySuccessPopUpScreen::~BuySuccessPopUpScreen() {
    UnloadBalanceFont();
    // The casts give the braced list a single element type, which the loop needs. Each release
    // drops the reference that new gave in the constructor, so a member added there must be added
    // here too.
    for (platform::Object* o :
         {static_cast<platform::Object*>(background), static_cast<platform::Object*>(box),
          static_cast<platform::Object*>(balanceCaption), static_cast<platform::Object*>(message),
          static_cast<platform::Object*>(specialDeal), static_cast<platform::Object*>(rotatingCoin),
          static_cast<platform::Object*>(logo), static_cast<platform::Object*>(coins),
          static_cast<platform::Object*>(stars), static_cast<platform::Object*>(coinShower),
          static_cast<platform::Object*>(coinsLabel), static_cast<platform::Object*>(balanceLabel),
          static_cast<platform::Object*>(priceLabel), static_cast<platform::Object*>(btnBuyNow),
          static_cast<platform::Object*>(btnClose)})
        o->release();
}

void BuySuccessPopUpScreen::PrepareArt() {
    for (const char* texture : {kAtlas, kCoinAtlas, kFontTexture}) dunmere::DNMTextureCache::PrepareTexture(texture);
}

void BuySuccessPopUpScreen::LoadContent() {
    // Both atlases are loaded before a frame or animation is asked for by name below.
    LoadTPFiles(str(kAtlas));
    LoadTPFiles(str(kCoinAtlas));
    ShowFrames({{background, "BuySuccessPopUpScreen/bg"},
                {box, "BuySuccessPopUpScreen/box"},
                {balanceCaption, "BuySuccessPopUpScreen/YourNewBalance"},
                {message, "BuySuccessPopUpScreen/moreCoinsText"},
                {specialDeal, "BuySuccessPopUpScreen/specialDealText"},
                {logo, "BuySuccessPopUpScreen/Ostre"},
                {coins, "BuySuccessPopUpScreen/Coins"},
                {stars, "BuySuccessPopUpScreen/Stars"}});
    LoadBalanceFont();
    // The buttons carry their art as animations, not single frames, so they are set up here and
    // not through ShowFrames; the not-animating action keeps them still.
    for (const auto& [button, animation] : {std::pair<VQRInteractionObject*, const char*>{btnClose, "BuySuccessPopUpScreen/CloseBtn"},
                                            {btnBuyNow, "BuySuccessPopUpScreen/btnBuyNow"}}) {
        button->PlayAnimationWithName(str(animation), 0.0f);
        button->SetAction(dunmere::DNMAction::SetNotAnimating());
        SetTextureTo(button);
    }
    // Prepared and never drawn: the panel shows the balance without it.
    rotatingCoin->PlayAnimationWithName(str(kCoinAtlas), 0.6f);
    rotatingCoin->SetCenter(80, 58);
    rotatingCoin->SetAction(dunmere::DNMAction::SetAnimationLoopForward());
    SetTextureTo(rotatingCoin);
    const platform::Color4F light(0.9f, 0.9f, 0.9f, 1);
    place(coinsLabel, 100, 20, light, 245, 80);
    place(priceLabel, 90, 20, light, 246, 50);
    // This label is placed but not made a child: DrawBalance only reads its position. The colour
    // is 19, 31, 41 on the 0 to 255 scale.
    place(balanceLabel, 190, 40, platform::Color4F(0.07450981f, 0.12156863f, 0.16078432f, 1), 135, 205);
    // The coins fall over the panel and under its words and buttons.
    AddChildren({background, coinShower, box, logo, coins, stars, message, specialDeal, balanceCaption, btnBuyNow,
                 btnClose, coinsLabel, priceLabel});
    // The text labels are left out because place() has already centred them, and (0, 0) would undo
    // that.
    PlaceAtOrigin({background, logo, coins, stars, box, balanceCaption, message, specialDeal, btnBuyNow, btnClose,
                   coinShower});
    coinShower->resetSystem();
    // Being a display child and taking touches are separate registrations, so the buttons need
    // both.
    AddInteractionObject(btnBuyNow);
    AddInteractionObject(btnClose);
    RevealScreen();
}

void BuySuccessPopUpScreen::ShowFrames(std::initializer_list<std::pair<VQRBasicObject*, const char*>> frames) {
    for (const auto& [object, frame] : frames) {
        object->LoadFrameWithName(str(frame));
        SetTextureTo(object);
    }
}

// Each object listed ends up with two references, one for the destructor to release and one for
// the display list. Without the retain, both would give up the same one.
void BuySuccessPopUpScreen::AddChildren(std::initializer_list<dunmere::DNMBasicObject*> objects) {
    for (dunmere::DNMBasicObject* o : objects) {
        o->retain();  // the pop-up keeps its own reference; the display list takes this one
        addDisplayChild(o);
    }
}

void BuySuccessPopUpScreen::PlaceAtOrigin(std::initializer_list<dunmere::DNMBasicObject*> objects) {
    for (dunmere::DNMBasicObject* o : objects) o->SetPosition(0, 0);
}

// Unloading first makes a repeated call replace the font and keeps texture loads and unloads one
// to one.
void BuySuccessPopUpScreen::LoadBalanceFont() {
    UnloadBalanceFont();
    dunmere::DNMTexture2D* texture = dunmere::DNMTextureCache::LoadTexture(kFontTexture);
    balanceFont = new dunmere::DNMFontManager();
    balanceFont->InitializeWithFontTexture(texture, 0, 0, "geometric_40", 0,
                                           dunmere::DNMFontManager::kOrientationHorizontal);
}

// The font is released before the texture it was built on. Clearing the pointer makes a second
// call harmless and stops DrawBalance from drawing.
void BuySuccessPopUpScreen::UnloadBalanceFont() {
    if (!balanceFont) return;
    balanceFont->release();
    balanceFont = nullptr;
    dunmere::DNMTextureCache::UnloadTexture(kFontTexture);
}

// Needs the user object to exist, since it is read through directly on each call.
std::string BuySuccessPopUpScreen::BalanceText() {
    return GlobalsUtils::AddCommasInNumber(ostrelune::OstreUserDataManager::getInstance()->getUserObject()->getTotalCoins());
}

void BuySuccessPopUpScreen::DrawBalance() {
    if (balanceFont) balanceFont->DrawString(balanceLabel->GetX(), balanceLabel->GetY(), BalanceText(), -1);
}

void BuySuccessPopUpScreen::Update(double dt) {
    coinShower->Update(dt);
    VQRGameScreen::Update(dt);
}

void BuySuccessPopUpScreen::Draw() {
    VQRGameScreen::Draw();
    DrawBalance();
}

// A press does nothing at this level; the handler is there to be overridden.
void BuySuccessPopUpScreen::onBtnBuyNow(platform::Object*) {}

// Going through the virtual ExitScreen lets a subclass change how the panel leaves without
// touching the button.
void BuySuccessPopUpScreen::onBtnClose(platform::Object*) { ExitScreen(); }

void BuySuccessPopUpScreen::ExitScreen() { VQRGameScreen::ExitScreen(); }

// The children leave the display list before the atlases holding their frames are unloaded, and
// the base class finishes last.
void BuySuccessPopUpScreen::UnloadContent() {
    UnloadBalanceFont();
    removeAllDisplayChildren();
    UnloadTextureFile(str(kAtlas));
    // Loaded with the panel, so given back with it.
    UnloadTextureFile(str(kCoinAtlas));
    VQRGameScreen::UnloadContent();
}

} // namespace vqr
