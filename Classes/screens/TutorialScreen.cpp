/*
 * Lays a dimmed layer over a parent screen and walks through a list of steps, with touches driving
 * the progress. Each touch handler goes through passTouch, which offers the touch to this screen,
 * then to the parent, and then may call loadNextTutorialObject. The index starts at 0 and is
 * raised before a step is fetched, so the first step is made current through a setter instead.
 * Until then no step is drawn and no touch reaches the parent.
 */
#include "screens/TutorialScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"
#include "DNMEngine/display/EngineUtils.h"
#include "DNMEngine/display/ScreenFader.h"
#include "platform/Array.h"
#include "platform/Log.h"
#include "platform/String.h"
#include "screens/TutorialObject.h"
#include "screens/VQRInteractionObject.h"

namespace vqr {

namespace {
const char* const kAtlas = "MenuScreenTutorial";
}

TutorialScreen::TutorialScreen()
    : dimmer_(new dunmere::ScreenFader()),
      skipButton_(new VQRInteractionObject(this, VQ_SEL_OBJECT(TutorialScreen::onBtnSkip))),
      steps_(new platform::Array()) {
    dimmer_->setAlpha(0.7f);
    skipButton_->SetVisible(true);
}

TutorialScreen::~TutorialScreen() {
    steps_->removeAllObjects();
    steps_->release();
    dimmer_->release();
    skipButton_->release();
}

void TutorialScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    platform::String* atlas = platform::String::create(kAtlas);
    LoadTPFiles(atlas);
    platform::String* skip = platform::String::create("MenuScreenTutorial/btnSkip");
    skipButton_->PlayAnimationWithName(skip, 0.0f);
    skipButton_->SetAction(dunmere::DNMAction::SetNotAnimating());
    SetTextureTo(skipButton_);
    dunmere::EngineUtils* e = dunmere::EngineUtils::GetInstance();
    if (e->getIsIPad()) skipButton_->SetPosition(30, 55);
    else if (e->getIsIPhone5()) skipButton_->SetPosition(74, 0);
    else skipButton_->SetPosition(0, 0);
    AddInteractionObject(skipButton_);
    RevealScreen();
}

void TutorialScreen::UnloadContent() {
    platform::String* atlas = platform::String::create(kAtlas);
    UnloadTextureFile(atlas);
    VQRGameScreen::UnloadContent();
}

void TutorialScreen::Draw() {
    if (paused_) return;
    VQRGameScreen::Draw();
    dimmer_->Draw();
    // Skip is not added to the display list, so it is drawn here, above the dimmer; the step comes
    // last and lies on top.
    if (skipButton_->IsVisible()) skipButton_->Draw();
    if (current_) current_->Draw();
}

void TutorialScreen::HandleTouchAtX(int x, int y) { passTouch(Phase::Down, x, y); }
void TutorialScreen::HandleTouchMoveAtX(int x, int y) { passTouch(Phase::Move, x, y); }
void TutorialScreen::HandleTouchEndAtX(int x, int y) { passTouch(Phase::Up, x, y); }

// The two enums are compared by number below, so Phase and HandleTouchType must keep the same
// values (0 down, 1 move, 2 up). A step waiting for TouchUp lets down and move through to the
// parent and advances on the up, if that lands inside the touch object too.
void TutorialScreen::passTouch(Phase phase, int x, int y) {
    if (paused_) return;
    switch (phase) {
        case Phase::Down: VQRGameScreen::HandleTouchAtX(x, y); break;
        case Phase::Move: VQRGameScreen::HandleTouchMoveAtX(x, y); break;
        case Phase::Up: VQRGameScreen::HandleTouchEndAtX(x, y); break;
    }
    // Without a parent a step cannot advance by touch.
    if (!current_ || !current_->isNeedToCallHandleTouchOfParentScreen(x, y) || !parent_) return;
    switch (phase) {
        case Phase::Down: parent_->HandleTouchAtX(x, y); break;
        case Phase::Move: parent_->HandleTouchMoveAtX(x, y); break;
        case Phase::Up: parent_->HandleTouchEndAtX(x, y); break;
    }
    // The step current now: the parent's handler may have moved on.
    if (current_ && static_cast<int>(current_->getHandleTouchType()) == static_cast<int>(phase))
        loadNextTutorialObject();
}

void TutorialScreen::setCurrentLoadedTutorialObject(TutorialObject* step) {
    if (step == current_) return;
    if (step) step->retain();
    if (current_) current_->release();
    current_ = step;
}

void TutorialScreen::addTutorialObject(TutorialObject* step) {
    if (step) steps_->addObject(step);
}

void TutorialScreen::loadNextTutorialObject() {
    // The parent's handler may pause the tutorial during a touch; the index then stays where it
    // is.
    if (paused_) return;
    ++currentIndex_;
    platform::log("arrayOfTutorialObjects count %d", static_cast<int>(steps_->count()));
    platform::log("intexOfCurrentTutorialObject  %d", currentIndex_);
    // With three steps and the first one current, successive calls raise the index to 1, 2 and
    // then 3, and 3 ends the tutorial.
    if (currentIndex_ >= static_cast<int>(steps_->count())) {
        current_ = nullptr;
        dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("tutorialCompleted");
        ExitScreen();
        return;
    }
    current_ = static_cast<TutorialObject*>(steps_->objectAtIndex(static_cast<std::size_t>(currentIndex_)));
}

void TutorialScreen::onBtnSkip(platform::Object*) {
    // A hidden button is still registered for touches, so visibility is tested here.
    if (!skipButton_->IsVisible()) return;
    finish();
}

bool TutorialScreen::HandleBackButton() {
    finish();
    return true;
}

void TutorialScreen::finish() {
    dunmere::DNMUserDefaults* defaults = dunmere::DNMUserDefaults::standardUserDefaults();
    // Stored before the notification is posted, so an observer that reads the flag finds it
    // already true.
    defaults->setBool(true, "isTutorialCompleted");
    defaults->synchronize();
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("tutorialCompleted");
    ExitScreen();
}

void TutorialScreen::ShowSkipButton(bool show) { skipButton_->SetVisible(show); }

} // namespace vqr
