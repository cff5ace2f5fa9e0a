#pragma once

#include "screens/VQRGameScreen.h"

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The full-screen pop-up that asks the player to update the game: its
// message is its art; one button opens the store page ("storePageUrl") and
// leaves the pop-up up. Back is not handled: it stays. GL thread only.
class ForceUpdatePopUpScreen : public VQRGameScreen {
public:
    ForceUpdatePopUpScreen();
    ~ForceUpdatePopUpScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    // Opens the store page.
    virtual void onBtnUpdate(platform::Object* sender);

private:
    VQRBasicObject* background;
    VQRBasicObject* dimmer;
    VQRInteractionObject* btnUpdate;
};

} // namespace vqr
