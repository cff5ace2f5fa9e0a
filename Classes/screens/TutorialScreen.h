#pragma once

#include "screens/VQRGameScreen.h"

namespace dunmere {
class ScreenFader;
}

namespace vqr {

class TutorialObject;
class VQRInteractionObject;

// The tutorial overlay, pushed above its parent screen: it dims everything,
// draws the current step (its objects again, its text and arrow) and the Skip
// button, passes a touch to the parent only inside the step's touch object,
// and moves to the next step when such a touch reaches the step's phase.
// After the last step, on Skip and on back it posts "tutorialCompleted" and
// exits; Skip and back also store "isTutorialCompleted". While paused it
// neither draws, nor takes touches, nor advances. Holds a reference to each
// step; the current step and the parent are not retained. GL thread only.
class TutorialScreen : public VQRGameScreen {
public:
    TutorialScreen();
    ~TutorialScreen() override;

    // Loads "MenuScreenTutorial", sets up the Skip button, reveals the screen.
    void LoadContent() override;
    void UnloadContent() override;
    // Nothing while paused; else the dimmer, Skip, the current step.
    void Draw() override;
    void HandleTouchAtX(int x, int y) override;
    void HandleTouchMoveAtX(int x, int y) override;
    void HandleTouchEndAtX(int x, int y) override;
    // Ends the tutorial as Skip does, visible or not.
    bool HandleBackButton() override;

    virtual TutorialObject* getCurrentLoadedTutorialObject() const { return current_; }
    // Retains the new step and releases the old one when they differ.
    virtual void setCurrentLoadedTutorialObject(TutorialObject* step);
    // Sets the current step without retaining it.
    void setcurrentLoadedTutorialObject(TutorialObject* step) { current_ = step; }

    void setParentScreen(VQRGameScreen* parent) { parent_ = parent; }
    // Appends a step (with a reference).
    void addTutorialObject(TutorialObject* step);
    // The next step; after the last, "tutorialCompleted" and exit.
    void loadNextTutorialObject();
    // When visible: "isTutorialCompleted" stored, "tutorialCompleted" posted, exit.
    void onBtnSkip(platform::Object* sender);
    void ShowSkipButton(bool show);
    void pauseTutorial() { paused_ = true; }
    void resumeTutorial() { paused_ = false; }

    bool isPaused() const { return paused_; }
    int getCurrentIndex() const { return currentIndex_; }
    platform::Array* getTutorialObjects() const { return steps_; }
    VQRInteractionObject* getSkipButton() const { return skipButton_; }

private:
    enum class Phase { Down = 0, Move = 1, Up = 2 };
    void passTouch(Phase phase, int x, int y);
    void finish();

    TutorialObject* current_ = nullptr;
    dunmere::ScreenFader* dimmer_;
    VQRInteractionObject* skipButton_;
    platform::Array* steps_;
    bool paused_ = false;
    int currentIndex_ = 0;
    VQRGameScreen* parent_ = nullptr;
};

} // namespace vqr
