#include "screens/GamePlayScreen.h"

#include "DNMEngine/display/DNMLoadingScreen.h"
#include "screens/MenuScreen.h"

namespace vqr {

void GamePlayScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    RevealScreen();
}

bool GamePlayScreen::HandleBackButton() {
    dunmere::DNMLoadingScreen::GetInstance()->LoadScreen(new MenuScreen());
    return true;
}

} // namespace vqr
