/*
 * Shows a single picture with a close button, loading both from one texture file and leaving
 * through ExitScreen on either way out. The display list and the screen hold separate references,
 * so unloading empties the list while the objects live on until the destructor.
 */
#include "screens/PokerRulesScreen.h"

#include "screens/VQRBasicObject.h"
#include "screens/VQRInteractionObject.h"

#include "platform/String.h"

namespace vqr {

PokerRulesScreen::PokerRulesScreen()
    : rulesImage(new VQRBasicObject()),
      btnClose(new VQRInteractionObject(this, VQ_SEL_OBJECT(PokerRulesScreen::onBtnClose))) {}

PokerRulesScreen::~PokerRulesScreen() {
    // Drops the references from construction; those given to the display list are not counted
    // here.
    rulesImage->release();
    btnClose->release();
}

void PokerRulesScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    LoadTPFiles(platform::String::create("PokerRulesScreen"));
    rulesImage->LoadFrameWithName(platform::String::create("PokerRulesScreen/pokerrules"));
    btnClose->PlayAnimationWithName(platform::String::create("PokerRulesScreen/btnClose"), 0.0f);
    btnClose->SetAction(dunmere::DNMAction::SetNotAnimating());
    SetTextureTo(rulesImage);
    SetTextureTo(btnClose);
    rulesImage->retain();  // the screen keeps its own references; the display list takes these
    btnClose->retain();
    addDisplayChild(rulesImage);
    addDisplayChild(btnClose);
    AddInteractionObject(btnClose);
    RevealScreen();
    rulesImage->SetPosition(0, 0);
    btnClose->SetPosition(0, 0);
}

void PokerRulesScreen::onBtnClose(platform::Object*) { ExitScreen(); }

bool PokerRulesScreen::HandleBackButton() {
    // Shares the exit of the close button, and true reports the press as handled.
    ExitScreen();
    return true;
}

void PokerRulesScreen::UnloadContent() {
    // The children leave the list before their texture file is unloaded, so nothing listed still
    // draws from it.
    removeAllDisplayChildren();
    UnloadTextureFile(platform::String::create("PokerRulesScreen"));
    VQRGameScreen::UnloadContent();
}

} // namespace vqr
