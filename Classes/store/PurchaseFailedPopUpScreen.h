#pragma once

#include "store/StoreMessagePopUpScreen.h"

namespace vqr {

// The pop-up "Purchase Failed": OK or back closes it. Each one made is
// counted. GL thread.
class PurchaseFailedPopUpScreen : public StoreMessagePopUpScreen {
public:
    PurchaseFailedPopUpScreen();
    void onBtnOk(platform::Object* sender) override;
    // Pop-ups made since the process started.
    static int createdCount();
};

} // namespace vqr
