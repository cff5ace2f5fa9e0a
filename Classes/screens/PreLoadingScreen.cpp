#include "screens/PreLoadingScreen.h"

namespace vqr {

PreLoadingScreen* PreLoadingScreen::getInstance() {
    static PreLoadingScreen* instance = new PreLoadingScreen();
    return instance;
}

void PreLoadingScreen::Completed() { ++completedSteps_; }

} // namespace vqr
