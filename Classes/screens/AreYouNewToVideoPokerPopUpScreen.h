#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

// The first-time question. So far an empty screen that shows itself and
// leaves on back without an answer; its two answers are there for the
// table's tutorial: Yes posts "AddMenuScreenTutorial", No ends the tutorial
// ("isTutorialCompleted"). GL thread.
class AreYouNewToVideoPokerPopUpScreen : public VQRGameScreen {
public:
    void LoadContent() override;
    bool HandleBackButton() override;
    virtual void onBtnYes(platform::Object* sender);
    virtual void onBtnNo(platform::Object* sender);
};

} // namespace vqr
