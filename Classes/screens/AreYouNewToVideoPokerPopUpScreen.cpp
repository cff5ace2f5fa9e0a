#include "screens/AreYouNewToVideoPokerPopUpScreen.h"

#include "DNMEngine/core/DNMNotificationCenter.h"
#include "DNMEngine/core/DNMUserDefaults.h"

namespace vqr {

void AreYouNewToVideoPokerPopUpScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    RevealScreen();
}

void AreYouNewToVideoPokerPopUpScreen::onBtnYes(platform::Object*) {
    dunmere::DNMNotificationCenter::sharedNotificationCenter()->postNotification("AddMenuScreenTutorial");
    ExitScreen();
}

void AreYouNewToVideoPokerPopUpScreen::onBtnNo(platform::Object*) {
    dunmere::DNMUserDefaults* d = dunmere::DNMUserDefaults::standardUserDefaults();
    d->setBool(true, "isTutorialCompleted");
    d->synchronize();
    ExitScreen();
}

bool AreYouNewToVideoPokerPopUpScreen::HandleBackButton() {
    ExitScreen();
    return true;
}

} // namespace vqr
