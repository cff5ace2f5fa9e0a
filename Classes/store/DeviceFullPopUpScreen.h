#pragma once

#include "store/StoreMessagePopUpScreen.h"

namespace vqr {

// The pop-up "Device Full", shown when the player's coins could not be
// saved: OK or back closes it. Each one made is counted. GL thread.
class DeviceFullPopUpScreen : public StoreMessagePopUpScreen {
public:
    DeviceFullPopUpScreen();
    void onBtnOk(platform::Object* sender) override;
    // Pop-ups made since the process started.
    static int createdCount();
};

} // namespace vqr
