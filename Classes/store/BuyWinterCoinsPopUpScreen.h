#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

// The coin store. So far it draws nothing and back closes it. Each
// one made is counted (tests watch for them). GL thread.
class BuyWinterCoinsPopUpScreen : public VQRGameScreen {
public:
    BuyWinterCoinsPopUpScreen();
    void LoadContent() override;
    bool HandleBackButton() override;
    // Pop-ups made since the process started.
    static int createdCount();
};

} // namespace vqr
