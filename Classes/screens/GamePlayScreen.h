#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

// The poker table. So far an empty screen that shows itself and goes back to
// the main menu on the back key.
class GamePlayScreen : public VQRGameScreen {
public:
    void LoadContent() override;
    bool HandleBackButton() override;
};

} // namespace vqr
