#pragma once

#include "screens/ClosingPopUpScreen.h"

namespace vqr {

// The sweepstakes entry pop-up. So far it only closes (back or a tap),
// posting "dailyBonusReady" as it goes.
class CataboomEntryPopupScreen : public ClosingPopUpScreen {
public:
    void UnloadContent() override;
};

} // namespace vqr
