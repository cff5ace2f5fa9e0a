/*
 * Shows the update notice as three sprites, a dimmer, a background and one button, and sends the
 * player to the store page from the button's handler. The constructor's references belong to the
 * pop-up until its destructor; LoadContent adds one more for each sprite it puts in the display
 * list.
 */
#include "screens/ForceUpdatePopUpScreen.h"

#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"

#include "services/URLConnectionAdapter.h"

#include "platform/Settings.h"
#include "platform/String.h"

namespace vqr {

namespace {
platform::String* str(const char* s) { return platform::String::create(s); }
} // namespace

ForceUpdatePopUpScreen::ForceUpdatePopUpScreen()
    : background(new VQRBasicObject()),
      dimmer(new VQRBasicObject()),
      btnUpdate(new VQRInteractionObject(this, VQ_SEL_OBJECT(ForceUpdatePopUpScreen::onBtnUpdate))) {}

ForceUpdatePopUpScreen::~ForceUpdatePopUpScreen() {
    for (VQRBasicObject* o : {background, dimmer, static_cast<VQRBasicObject*>(btnUpdate)}) o->release();
}

void ForceUpdatePopUpScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    LoadTPFiles(str("ForceUpdatePopUpScreen"));
    background->LoadFrameWithName(str("ForceUpdatePopUpScreen/Bg"));
    dimmer->LoadFrameWithName(str("ForceUpdatePopUpScreen/blackBg"));
    // A small black sprite stretched over the screen beneath, at 40 percent.
    dimmer->SetScalingFactor(20);
    dimmer->SetAlpha(0.4f);
    btnUpdate->PlayAnimationWithName(str("ForceUpdatePopUpScreen/btnUpdate"), 0.0f);
    for (VQRBasicObject* o : {background, dimmer, static_cast<VQRBasicObject*>(btnUpdate)}) SetTextureTo(o);
    // The dimmer enters the list first, ahead of the art and the button, so that it does not cover
    // them when children are drawn in list order.
    for (VQRBasicObject* o : {dimmer, background, static_cast<VQRBasicObject*>(btnUpdate)}) {
        o->retain();  // the pop-up keeps its own reference; the list takes this one
        addDisplayChild(o);
    }
    background->SetPosition(0, 0);
    dimmer->SetPosition(-10, -10);
    btnUpdate->SetPosition(0, 0);
    AddInteractionObject(btnUpdate);
    RevealScreen();
}

// There is no ExitScreen here, so the notice is still up when the player comes back from the store
// page.
void ForceUpdatePopUpScreen::onBtnUpdate(platform::Object*) {
    dunmere::URLConnectionAdapter::CallOpenURL(platform::Settings::getString("storePageUrl"));
}

void ForceUpdatePopUpScreen::UnloadContent() {
    // The display list lets go of its sprites before the atlas they take their frames from is
    // unloaded.
    removeAllDisplayChildren();
    UnloadTextureFile(str("ForceUpdatePopUpScreen"));
    VQRGameScreen::UnloadContent();
}

} // namespace vqr
