#pragma once

#include "screens/VQRGameScreen.h"

namespace dunmere {
class ScreenFader;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The first-time question over the dimmed menu: Yes posts
// "AddMenuScreenTutorial" (the menu starts its tutorial), No stores
// "isTutorialCompleted"; both close it, and back closes it without an
// answer. Owns its sprites and dimmer. GL thread only.
class AreYouNewToVideoPokerPopUpScreen : public VQRGameScreen {
public:
    AreYouNewToVideoPokerPopUpScreen();
    ~AreYouNewToVideoPokerPopUpScreen() override;

    void LoadContent() override;
    void UnloadContent() override;
    // The dimmer, then the pop-up.
    void Draw() override;
    bool HandleBackButton() override;

    virtual void onBtnYes(platform::Object* sender);
    virtual void onBtnNo(platform::Object* sender);

    VQRInteractionObject* getYesButton() const { return yesButton_; }
    VQRInteractionObject* getNoButton() const { return noButton_; }

private:
    VQRBasicObject* background_;
    VQRInteractionObject* yesButton_;
    VQRInteractionObject* noButton_;
    dunmere::ScreenFader* dimmer_;
};

} // namespace vqr
