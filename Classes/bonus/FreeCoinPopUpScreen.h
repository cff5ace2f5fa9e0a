#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

// The free-coins pop-up. So far: when it opens, a ready hourly bonus
// ("hourlyBonusResetTime" passed) credits the game data's hourly coins and
// moves the reset an hour on in the same write, and posts "CheckForBonusStatus"; during the
// first-run tutorial it ends the tutorial ("isTutorialCompleted"). It draws
// nothing; back closes it. GL thread.
class FreeCoinPopUpScreen : public VQRGameScreen {
public:
    void LoadContent() override;
    bool HandleBackButton() override;
};

} // namespace vqr
