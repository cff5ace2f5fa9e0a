#pragma once

#include "screens/VQRGameScreen.h"

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <string>

namespace dunmere {
class DNMTTFLabel;
class ScreenFader;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The small store pop-up with a title, a message and one OK button over the
// dimmed screens below: the "MiniPopupScreen" panel and character, each
// pop-up's own words and look. OK and back both run onBtnOk. The dimmer is
// drawn first and released with the content. GL thread only.
class StoreMessagePopUpScreen : public VQRGameScreen {
public:
    // How one pop-up looks: its texts, their size, box and centre, and the ink.
    struct Look {
        const char* title;
        float titleSize;
        platform::Size titleBox;
        platform::Point titleCentre;
        const char* message;
        float messageSize;
        platform::Size messageBox;
        platform::Point messageCentre;
        platform::Color4F ink;
    };

    explicit StoreMessagePopUpScreen(const Look& look);
    ~StoreMessagePopUpScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    void Draw() override;
    // Runs onBtnOk; handled.
    bool HandleBackButton() override;
    // What OK does.
    virtual void onBtnOk(platform::Object* sender) = 0;

    dunmere::DNMTTFLabel* getTitleLabel() const { return titleLabel; }
    dunmere::DNMTTFLabel* getMessageLabel() const { return messageLabel; }
    VQRInteractionObject* getOkButton() const { return btnOk; }

private:
    Look look_;
    VQRBasicObject* popUpBg;
    VQRBasicObject* character;
    VQRInteractionObject* btnOk;
    dunmere::DNMTTFLabel* titleLabel;
    dunmere::DNMTTFLabel* messageLabel;
    dunmere::ScreenFader* fader;
};

} // namespace vqr
