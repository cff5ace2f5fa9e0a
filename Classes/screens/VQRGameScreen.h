#pragma once

#include "DNMEngine/display/DNMGameScreen.h"

#include <string>

namespace platform {
class Array;
class String;
}

namespace vqr {

class VQRBasicObject;
class VQRInteractionObject;

// The base of every screen and pop-up of the game: the framework's screen
// with a list of buttons that receive its touches in world coordinates (in
// list order: the first to take a down or an up ends the dispatch), and the
// loading and unloading of a screen's atlas. The list holds a reference to
// each button. GL thread only.
class VQRGameScreen : public dunmere::DNMGameScreen {
public:
    VQRGameScreen();
    ~VQRGameScreen() override;

    void HandleTouchAtX(int x, int y) override;
    void HandleTouchMoveAtX(int x, int y) override;
    void HandleTouchEndAtX(int x, int y) override;
    // Loads the texture (one more use) and the atlas of that name.
    virtual void LoadTPFiles(platform::String* name);

    void AddInteractionObject(VQRInteractionObject* button);
    void RemoveInteractionObject(VQRInteractionObject* button);
    platform::Array* getInteractionObjects() const { return interactionObjects_; }
    // One use of the texture back, then every unused texture freed; the atlas stays.
    void UnloadTextureFile(platform::String* name);
    // Gives the object the texture of its current atlas animation.
    void SetTextureTo(VQRBasicObject* object);
    // Inside a button's selector: that button's index in the list; else -1.
    int indexOfTouchedMember() const;
    // Fills the rectangle in black at the alpha.
    static void DrawFilledPoly(int x, int y, int width, int height, float alpha);

private:
    enum class TouchPhase { Down, Move, Up };
    void dispatch(TouchPhase phase, int x, int y);

    platform::Array* interactionObjects_;
};

} // namespace vqr
