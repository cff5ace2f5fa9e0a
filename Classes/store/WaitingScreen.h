#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

// The store's waiting pop-up. So far it draws nothing and only keeps its
// status: loading when made, purchasing once told. Each one made is counted.
// GL thread.
class WaitingScreen : public VQRGameScreen {
public:
    WaitingScreen();
    // Shows the purchasing status from now on.
    void SetStatusPurchasing() { purchasing_ = true; }
    bool isPurchasing() const { return purchasing_; }
    // Waiting screens made since the process started.
    static int createdCount();

private:
    bool purchasing_ = false;
};

} // namespace vqr
