#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

// The out-of-coins pop-up. So far it draws nothing and back closes it. Each
// one made is counted (tests watch for them). GL thread.
class YouDontHaveEnoughMoneyScreen : public VQRGameScreen {
public:
    YouDontHaveEnoughMoneyScreen();
    void LoadContent() override;
    bool HandleBackButton() override;
    // Pop-ups made since the process started.
    static int createdCount();
};

} // namespace vqr
