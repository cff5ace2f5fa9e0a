/*
 * Asks whether the player is new to the game and turns the answer into either a tutorial
 * notification or a stored flag. The constructor creates the sprites and buttons, LoadContent
 * gives them frames, textures and places, and the button handlers act and then leave through
 * ExitScreen. The dimmer stays outside the display list, so this screen draws and releases it
 * itself.
 */
#include "screens/AreYouNewToVideoPokerPopUpScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/ScreenFader.h"
#include "platform/String.h"
#include "screens/VQRInteractionObject.h"

namespace vqr {

namespace {

const char* const kAtlas = "AreYouNewToVideoPokerPopUpScreen";

// Where the placeholder frames sit (bottom-left, 480 x 320 design).
struct Place {
    const char* frame;
    float x, y;
};
const Place kBackground = {"AreYouNewToVideoPokerPopUpScreen/BG", 90, 60};
const Place kYes = {"AreYouNewToVideoPokerPopUpScreen/btnYes", 140, 80};
const Place kNo = {"AreYouNewToVideoPokerPopUpScreen/btnNo", 260, 80};

} // namespace

AreYouNewToVideoPokerPopUpScreen::AreYouNewToVideoPokerPopUpScreen()
    : background_(new VQRBasicObject()),
      yesButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(AreYouNewToVideoPokerPopUpScreen::onBtnYes))),
      noButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(AreYouNewToVideoPokerPopUpScreen::onBtnNo))),
      dimmer_(new dunmere::ScreenFader()) {
    dimmer_->setAlpha(0.7f);
}

AreYouNewToVideoPokerPopUpScreen::~AreYouNewToVideoPokerPopUpScreen() {
    background_->release();
    yesButton_->release();
    noButton_->release();
    if (dimmer_) dimmer_->release();
}

void AreYouNewToVideoPokerPopUpScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    platform::String* atlas = platform::String::create(kAtlas);
    LoadTPFiles(atlas);
    platform::String* bg = platform::String::create(kBackground.frame);
    background_->LoadFrameWithName(bg);
    // PlayAnimationWithName sets each button's look and SetNotAnimating then holds it still, so
    // the order of the two calls matters.
    for (VQRInteractionObject* b : {yesButton_, noButton_}) {
        platform::String* name = platform::String::create(b == yesButton_ ? kYes.frame : kNo.frame);
        b->PlayAnimationWithName(name, 0.0f);
        b->SetAction(dunmere::DNMAction::SetNotAnimating());
    }
    for (VQRBasicObject* o : {background_, static_cast<VQRBasicObject*>(yesButton_),
                              static_cast<VQRBasicObject*>(noButton_)}) {
        SetTextureTo(o);
        o->retain();  // the display list takes a reference of its own
        addDisplayChild(o);
    }
    background_->SetPosition(kBackground.x, kBackground.y);
    yesButton_->SetPosition(kYes.x, kYes.y);
    noButton_->SetPosition(kNo.x, kNo.y);
    AddInteractionObject(noButton_);
    AddInteractionObject(yesButton_);
    RevealScreen();
}

// The dimmer goes here, ahead of the destructor. Clearing the pointer keeps the destructor from
// releasing it a second time and makes Draw skip it.
void AreYouNewToVideoPokerPopUpScreen::UnloadContent() {
    platform::String* atlas = platform::String::create(kAtlas);
    UnloadTextureFile(atlas);
    if (dimmer_) dimmer_->release();
    dimmer_ = nullptr;
    VQRGameScreen::UnloadContent();
}

// The dimmer is drawn before the base class draws the display list, so it darkens what lies
// beneath and leaves the pop-up bright.
void AreYouNewToVideoPokerPopUpScreen::Draw() {
    if (dimmer_) dimmer_->Draw();
    VQRGameScreen::Draw();
}

// Yes leaves "isTutorialCompleted" alone, since the tutorial is about to start.
void AreYouNewToVideoPokerPopUpScreen::onBtnYes(platform::Object*) {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("AddMenuScreenTutorial");
    ExitScreen();
}

void AreYouNewToVideoPokerPopUpScreen::onBtnNo(platform::Object*) {
    dunmere::DNMUserDefaults* defaults = dunmere::DNMUserDefaults::standardUserDefaults();
    // The flag is synchronized before the screen closes, so the answer is handed to storage at
    // once.
    defaults->setBool(true, "isTutorialCompleted");
    defaults->synchronize();
    ExitScreen();
}

// Returning true reports the key as handled; neither the notification nor the flag is touched, so
// the question stays unanswered.
bool AreYouNewToVideoPokerPopUpScreen::HandleBackButton() {
    ExitScreen();
    return true;
}

} // namespace vqr
