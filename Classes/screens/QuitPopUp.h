#pragma once

#include "screens/VQRGameScreen.h"

namespace dunmere {
class DNMTTFLabel;
class ScreenFader;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The "Are you sure you want to quit?" pop-up over the main menu: Yes asks
// the Java activity to finish the application (the pop-up stays until the
// process ends), No or back closes it. The dimmer is drawn first. GL thread.
class QuitPopUp : public VQRGameScreen {
public:
    QuitPopUp();
    ~QuitPopUp() override;

    void LoadContent() override;
    void UnloadContent() override;
    void Draw() override;
    bool HandleBackButton() override;
    virtual void onBtnYes(platform::Object* sender);
    virtual void onBtnNo(platform::Object* sender);

    dunmere::DNMTTFLabel* getMessageLabel() const { return messageLabel; }

private:
    VQRBasicObject* popUpBg;
    VQRBasicObject* character;
    VQRInteractionObject* btnYes;
    VQRInteractionObject* btnNo;
    dunmere::DNMTTFLabel* messageLabel;
    dunmere::ScreenFader* fader;
};

} // namespace vqr
