#include "screens/SplashScreen.h"

#include "platform/Log.h"

namespace vqr {

void SplashScreen::LoadContent() {
    dunmere::DNMGameScreen::LoadContent();
    platform::logTag("VQR", "splash screen");
}

} // namespace vqr
