#pragma once

#include "screens/ClosingPopUpScreen.h"

namespace vqr {

// The free-coins pop-up. So far: a ready hourly bonus ("hourlyBonusResetTime"
// passed) is collected when it opens (its coins credited, the reset an hour
// on, "CheckForBonusStatus" posted); in the first-run tutorial it ends the
// tutorial ("isTutorialCompleted"). It closes on back or a tap.
class FreeCoinPopUpScreen : public ClosingPopUpScreen {
public:
    void LoadContent() override;
};

} // namespace vqr
