#pragma once

#include "store/StoreMessagePopUpScreen.h"

namespace vqr {

// The pop-up "No Internet Connection Detected!": OK or back posts
// "NoNetworkPopupClosed" (the start-up sequence tries its step again) and
// closes it. Each one made is counted (the start-up screen and tests watch
// for them). GL thread.
class NoNetworkConnectionPopUpScreen : public StoreMessagePopUpScreen {
public:
    NoNetworkConnectionPopUpScreen();
    void onBtnOk(platform::Object* sender) override;
    // Pop-ups made since the process started.
    static int createdCount();
};

} // namespace vqr
