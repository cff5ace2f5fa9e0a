#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

// The pop-up "No Internet Connection Detected!". So far it draws nothing;
// back closes it: it posts "NoNetworkPopupClosed" and exits. Each one made
// is counted (the start-up screen and tests watch for them). GL thread.
class NoNetworkConnectionPopUpScreen : public VQRGameScreen {
public:
    NoNetworkConnectionPopUpScreen();
    bool HandleBackButton() override;
    // Pop-ups made since the process started.
    static int createdCount();
};

} // namespace vqr
