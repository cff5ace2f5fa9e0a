#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The poker rules: one full picture with a close button; close or back
// closes it. GL thread.
class PokerRulesScreen : public VQRGameScreen {
public:
    PokerRulesScreen();
    ~PokerRulesScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    bool HandleBackButton() override;
    void onBtnClose(platform::Object* sender);

private:
    VQRBasicObject* rulesImage;
    VQRInteractionObject* btnClose;
};

} // namespace vqr
