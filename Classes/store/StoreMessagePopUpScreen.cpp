/*
 * Builds and runs the common body of the small store pop-ups, with the words and sizes taken from
 * a Look. The constructor makes the parts, LoadContent gives them art, text and places and then
 * reveals the screen, and the destructor gives back the constructor's references. The dimmer stays
 * outside the display list, so Draw paints it by hand, and it is the one part that goes earlier,
 * with the content.
 */
#include "store/StoreMessagePopUpScreen.h"

#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"

#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/ScreenFader.h"

#include "platform/String.h"

namespace vqr {

namespace {
platform::String* str(const char* s) { return platform::String::create(s); }
} // namespace

// The Look is copied, but its title and message are bare pointers, so their characters must
// outlive the pop-up; string literals do. The button is bound to the pure virtual onBtnOk, so a
// tap runs the subclass's version.
StoreMessagePopUpScreen::StoreMessagePopUpScreen(const Look& look)
    : look_(look),
      popUpBg(new VQRBasicObject()),
      character(new VQRBasicObject()),
      btnOk(new VQRInteractionObject(this, VQ_SEL_OBJECT(StoreMessagePopUpScreen::onBtnOk))),
      titleLabel(new dunmere::DNMTTFLabel("Aachen BT", look.titleSize, platform::TextAlignment::Center)),
      messageLabel(new dunmere::DNMTTFLabel("Aachen BT", look.messageSize, platform::TextAlignment::Center)),
      fader(new dunmere::ScreenFader()) {
    fader->setAlpha(0.7f);
}

StoreMessagePopUpScreen::~StoreMessagePopUpScreen() {
    for (platform::Object* o : {static_cast<platform::Object*>(popUpBg), static_cast<platform::Object*>(character),
                                static_cast<platform::Object*>(btnOk), static_cast<platform::Object*>(titleLabel),
                                static_cast<platform::Object*>(messageLabel)})
        o->release();
    // Null once UnloadContent has run; the check keeps the dimmer from being released twice, yet
    // still frees it for a pop-up that was never unloaded.
    if (fader) fader->release();
}

void StoreMessagePopUpScreen::LoadContent() {
    LoadTPFiles(str("MiniPopupScreen"));
    popUpBg->LoadFrameWithName(str("MiniPopupScreen/popUpBg"));
    character->LoadFrameWithName(str("MiniPopupScreen/Character"));
    btnOk->PlayAnimationWithName(str("MiniPopupScreen/btnOk"), 0.0f);
    // The button's art is an animation, held still here.
    btnOk->SetAction(dunmere::DNMAction::SetNotAnimating());
    VQRBasicObject* const sprites[] = {popUpBg, character, btnOk};
    for (VQRBasicObject* o : sprites) SetTextureTo(o);
    struct Text {
        dunmere::DNMTTFLabel* label;
        platform::Size box;
        platform::Point centre;
        const char* text;
    };
    const Text texts[] = {{titleLabel, look_.titleBox, look_.titleCentre, look_.title},
                          {messageLabel, look_.messageBox, look_.messageCentre, look_.message}};
    // Nothing here depends on which pop-up it is: another message needs only another Look.
    for (const Text& t : texts) {
        t.label->SetDimensions(t.box);
        t.label->SetColor(look_.ink);
        t.label->SetCenter(t.centre);
        t.label->setText(t.text);
    }
    // The pop-up keeps its own reference of each child; the display list takes another.
    dunmere::DNMBasicObject* const children[] = {popUpBg, character, btnOk, titleLabel, messageLabel};
    for (dunmere::DNMBasicObject* o : children) {
        o->retain();
        addDisplayChild(o);
    }
    for (VQRBasicObject* o : sprites) o->SetPosition(0, 0);
    AddInteractionObject(btnOk);
    // Comes last, when art, text, display list and button are all in place.
    RevealScreen();
}

void StoreMessagePopUpScreen::Draw() {
    // Has to come before the base class draws the children, or the dimmer would cover the panel
    // too.
    if (fader) fader->Draw();
    VQRGameScreen::Draw();
}

bool StoreMessagePopUpScreen::HandleBackButton() {
    // There is no sender on this path, so an onBtnOk override must cope with null.
    onBtnOk(nullptr);
    return true;
}

void StoreMessagePopUpScreen::UnloadContent() {
    UnloadTextureFile(str("MiniPopupScreen"));
    if (fader) fader->release();
    // Draw and the destructor both test for this null, so either may still run after the content
    // is gone.
    fader = nullptr;
    VQRGameScreen::UnloadContent();
}

} // namespace vqr
