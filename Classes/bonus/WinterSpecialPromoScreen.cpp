/*
 * Builds a pop-up of one background and two buttons from a single atlas and draws it over a
 * translucent dimmer. LoadContent fetches the atlas first, then gives the sprites their frames and
 * textures, and reveals the screen once the display list is filled. Touch ends go to the base
 * class, and both button callbacks finish in ExitScreen. UnloadContent gives the atlas up under
 * the same name it was loaded by.
 */
#include "bonus/WinterSpecialPromoScreen.h"

#include "DNMEngine/display/DNMTextureCache.h"
#include "platform/String.h"
#include "screens/VQRInteractionObject.h"
#include "services/EventLoger.h"

namespace vqr {

namespace {

// The atlas file has an "s" after "Coin"; its frames do not.
const char* const kAtlas = "WinterBuyCoinsPopUp";

platform::String* str(const char* s) { return platform::String::create(s); }

}  // namespace

// Each field starts with the one reference that new gives it, which the destructor drops; the
// buttons call back into this screen.
WinterSpecialPromoScreen::WinterSpecialPromoScreen()
    : background_(new VQRBasicObject()),
      buyNowButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(WinterSpecialPromoScreen::OnButtonBuyNow))),
      closeButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(WinterSpecialPromoScreen::OnButtonClose))),
      dimmer_(new VQRBasicObject()) {}

WinterSpecialPromoScreen::~WinterSpecialPromoScreen() {
    // The casts give the braced list one element type, which its deduction needs because the
    // buttons and sprites differ in class.
    for (platform::Object* o : {static_cast<platform::Object*>(background_), static_cast<platform::Object*>(buyNowButton_),
                                static_cast<platform::Object*>(closeButton_), static_cast<platform::Object*>(dimmer_)})
        o->release();
}

void WinterSpecialPromoScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    LoadTPFiles(str(kAtlas));
    background_->LoadFrameWithName(str("WinterBuyCoinPopUp/SpecialPromoBG"));
    SetTextureTo(background_);
    const struct {
        VQRInteractionObject* button;
        const char* animation;
    } buttons[] = {{closeButton_, "WinterBuyCoinPopUp/CloseBtn"}, {buyNowButton_, "WinterBuyCoinPopUp/BuyNowBtn"}};
    for (const auto& b : buttons) {
        b.button->PlayAnimationWithName(str(b.animation), 0);
        b.button->SetAction(dunmere::DNMAction::SetNotAnimating());
        SetTextureTo(b.button);
        AddInteractionObject(b.button);
    }
    dimmer_->LoadFrameWithName(str("WinterBuyCoinPopUp/ShaderMask"));
    SetTextureTo(dimmer_);
    // The dimmer starts beyond the origin and is scaled fifty times to spread over the screen; at
    // alpha 0.7 the picture behind keeps about 30 percent of its strength.
    dimmer_->SetPosition(-100, -100);
    dimmer_->SetScalingFactor(50);
    dimmer_->SetAlpha(0.7f);
    // The frames' places come from the atlas.
    for (VQRBasicObject* o : {background_, static_cast<VQRBasicObject*>(closeButton_),
                              static_cast<VQRBasicObject*>(buyNowButton_)})
        o->SetPosition(0, 0);
    // The background goes in first, so the buttons follow it in the list.
    for (VQRBasicObject* o : {background_, static_cast<VQRBasicObject*>(closeButton_),
                              static_cast<VQRBasicObject*>(buyNowButton_)}) {
        o->retain();  // the display list takes a reference of its own
        addDisplayChild(o);
    }
    RevealScreen();
}

void WinterSpecialPromoScreen::UnloadContent() {
    UnloadTextureFile(str(kAtlas));
    dunmere::DNMTextureCache::CleanUpTextures();
    VQRGameScreen::UnloadContent();
}

void WinterSpecialPromoScreen::Draw() {
    // The dimmer is not in the display list, so it is drawn by hand, and before the base class so
    // that it stays beneath the pop-up.
    dimmer_->Draw();
    VQRGameScreen::Draw();
}

void WinterSpecialPromoScreen::HandleTouchEndAtX(int x, int y) { VQRGameScreen::HandleTouchEndAtX(x, y); }

void WinterSpecialPromoScreen::OnButtonBuyNow(platform::Object*) {
    EventLoger::logCustomEvent("buy_coins_tap");
    ExitScreen();
}

void WinterSpecialPromoScreen::OnButtonClose(platform::Object*) { ExitScreen(); }

}  // namespace vqr
