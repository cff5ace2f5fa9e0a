#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

// The pop-up that says a purchase failed. So far it draws nothing; back
// closes it. Each one made is counted. GL thread.
class PurchaseFailedPopUpScreen : public VQRGameScreen {
public:
    PurchaseFailedPopUpScreen();
    bool HandleBackButton() override;
    // Pop-ups made since the process started.
    static int createdCount();
};

} // namespace vqr
