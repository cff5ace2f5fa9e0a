/*
 * Builds a confirmation pop-up from one atlas and turns its two buttons into either a call out to
 * Java or an exit. The constructor creates the objects, LoadContent gives them frames and textures
 * and puts them on the display list, and UnloadContent lets go of the atlas and the dimmer. Each
 * displayed object has two references, one held here until the destructor and one taken for the
 * list.
 */
#include "screens/QuitPopUp.h"

#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"

#include "DNMEngine/display/DNMTTFLabel.h"
#include "DNMEngine/display/ScreenFader.h"
#include "services/VelqoraJni.h"

#include "platform/String.h"

namespace vqr {

namespace {
platform::String* str(const char* s) { return platform::String::create(s); }
} // namespace

QuitPopUp::QuitPopUp()
    : popUpBg(new VQRBasicObject()),
      character(new VQRBasicObject()),
      btnYes(new VQRInteractionObject(this, VQ_SEL_OBJECT(QuitPopUp::onBtnYes))),
      btnNo(new VQRInteractionObject(this, VQ_SEL_OBJECT(QuitPopUp::onBtnNo))),
      messageLabel(new dunmere::DNMTTFLabel("Aachen BT", 16, platform::TextAlignment::Center)),
      fader(new dunmere::ScreenFader()) {
    fader->setAlpha(0.7f);
}

QuitPopUp::~QuitPopUp() {
    for (platform::Object* o : {static_cast<platform::Object*>(popUpBg), static_cast<platform::Object*>(character),
                                static_cast<platform::Object*>(btnYes), static_cast<platform::Object*>(btnNo),
                                static_cast<platform::Object*>(messageLabel)})
        o->release();
    // UnloadContent nulls the dimmer after releasing it, so this releases it just when the content
    // was never unloaded.
    if (fader) fader->release();
}

void QuitPopUp::LoadContent() {
    VQRGameScreen::LoadContent();
    LoadTPFiles(str("MiniPopupScreen"));
    popUpBg->LoadFrameWithName(str("MiniPopupScreen/popUpBg"));
    character->LoadFrameWithName(str("MiniPopupScreen/Character"));
    // The animation supplies the button's frames; the action set next keeps it from running.
    btnYes->PlayAnimationWithName(str("MiniPopupScreen/btnYes"), 0.0f);
    btnYes->SetAction(dunmere::DNMAction::SetNotAnimating());
    btnNo->PlayAnimationWithName(str("MiniPopupScreen/btnNo"), 0.0f);
    btnNo->SetAction(dunmere::DNMAction::SetNotAnimating());
    for (VQRBasicObject* o : {popUpBg, character, static_cast<VQRBasicObject*>(btnYes), static_cast<VQRBasicObject*>(btnNo)})
        SetTextureTo(o);
    messageLabel->SetDimensions(platform::Size(160, 150));
    messageLabel->SetColor(0, 0, 0, 0.8f);
    messageLabel->SetCenter(platform::Point(280, 170));
    messageLabel->setText("Are you sure you want to quit?");
    for (VQRBasicObject* o : {popUpBg, character, static_cast<VQRBasicObject*>(btnYes), static_cast<VQRBasicObject*>(btnNo)}) {
        o->retain();  // the pop-up keeps its own reference; the display list takes this one
        addDisplayChild(o);
        o->SetPosition(0, 0);
    }
    messageLabel->retain();
    addDisplayChild(messageLabel);
    AddInteractionObject(btnYes);
    AddInteractionObject(btnNo);
    RevealScreen();
}

void QuitPopUp::Draw() {
    // Drawn by hand before the base class, because the dimmer is not on the display list; it is
    // null once the content is unloaded.
    if (fader) fader->Draw();
    VQRGameScreen::Draw();
}

void QuitPopUp::onBtnYes(platform::Object*) { QuitGameJni(); }

void QuitPopUp::onBtnNo(platform::Object*) { ExitScreen(); }

bool QuitPopUp::HandleBackButton() {
    ExitScreen();
    // Back gives the same answer as No; true reports the press as handled.
    return true;
}

void QuitPopUp::UnloadContent() {
    UnloadTextureFile(str("MiniPopupScreen"));
    if (fader) fader->release();
    fader = nullptr;
    VQRGameScreen::UnloadContent();
}

} // namespace vqr
