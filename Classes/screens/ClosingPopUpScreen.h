#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

// The stand-in of a pop-up whose own screen is not built yet: it shows
// itself, draws nothing, and closes on the back key or a tap. GL thread.
class ClosingPopUpScreen : public VQRGameScreen {
public:
    void LoadContent() override;
    void HandleTouchEndAtX(int x, int y) override;
    bool HandleBackButton() override;
};

} // namespace vqr
