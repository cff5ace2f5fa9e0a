#include "screens/MenuScreen.h"

namespace vqr {

void MenuScreen::LoadContent() {
    VQRGameScreen::LoadContent();
    RevealScreen();
}

} // namespace vqr
