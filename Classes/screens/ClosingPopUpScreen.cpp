/*
 * Reveals itself as soon as it loads and leaves through ExitScreen on a touch end or the back key.
 */
#include "screens/ClosingPopUpScreen.h"

namespace vqr {

void ClosingPopUpScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    RevealScreen();
}

void ClosingPopUpScreen::HandleTouchEndAtX(int x, int y) {
    VQRGameScreen::HandleTouchEndAtX(x, y);
    ExitScreen();
}

bool ClosingPopUpScreen::HandleBackButton() {
    ExitScreen();
    return true;
}

} // namespace vqr
