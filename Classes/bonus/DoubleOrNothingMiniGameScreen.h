#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

// The Double-or-Nothing game. So far it stakes the global state's last won
// coins and pays them back unchanged: a touch cashes out (the stake taken
// back and credited again, the result stored with setDoubleOrNothingWinCoins,
// the last won coins 0, "DON_CASH_OUT" posted, then it exits); back closes
// without cashing out (the stake taken back, both values 0). Draws nothing.
// GL thread.
class DoubleOrNothingMiniGameScreen : public VQRGameScreen {
public:
    void LoadContent() override;
    void HandleTouchAtX(int x, int y) override;
    bool HandleBackButton() override;

private:
    bool done_ = false;
};

} // namespace vqr
