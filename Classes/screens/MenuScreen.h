#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

// The main menu. So far an empty screen that shows itself.
class MenuScreen : public VQRGameScreen {
public:
    void LoadContent() override;
};

} // namespace vqr
