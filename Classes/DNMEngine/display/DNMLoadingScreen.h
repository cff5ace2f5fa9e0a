#pragma once

#include "DNMEngine/display/DNMGameScreen.h"

#include <string>

namespace platform {
class Array;
class PointObject;
class String;
}

namespace dunmere {

class DNMBasicObject;
class ScreenFader;

// The screen that carries every change from one full screen to the next: it
// fades the surface to black, empties the stack, preloads the textures the
// next screen names (one a frame), adds the next screen and fades back in once
// that screen reveals itself. It never sits on the stack: while a change runs
// (IsLoadingSomething) the screen manager updates only it, gives it the input
// and draws it over the stack. Created on first use, after the game layer has
// set the window size; lives for the process. GL thread only.
class DNMLoadingScreen : public DNMGameScreen {
public:
    static constexpr const char* kActivityIndicatorNotification = "ActivityIndicatorNotif";

    // The fade states.
    enum FadeState { kFadingToBlack = 0, kFadingIn = 1, kBlack = 2 };

    static DNMLoadingScreen* GetInstance();
    // Whether a change runs; never makes the loading screen (safe before the
    // game layer's entry, from any thread).
    static bool IsChangingScreens();

    // Starts a change to `next`, which arrives with one reference; the stack
    // takes it over when the screen is added. A change still waiting for its
    // screen starts over for `next`, releasing the screen it waited for.
    void LoadScreen(DNMGameScreen* next);
    // From the screen just added (through DNMGameScreen::RevealScreen): starts
    // the fade back in. Ignored outside the black phase of a change.
    void RevealScreen();
    bool IsLoadingSomething() const { return loading_; }

    // Frames of one fade, and frames to wait at black before the next screen.
    float GetTransitionTime() const { return 25.0f; }
    int GetWaitTime() const { return 0; }

    // Drawing steps: the black cover at the current alpha.
    void ScreenFade();
    void ScreenAnimatingIn();
    void ScreenAnimatingOut();

    // The textures to preload for the next screen.
    void AddTextureForNextScreen(platform::String* name);  // skips a name already listed
    void AddTexturesForNextScreen(platform::Array* names);  // duplicates included
    void RemoveTextureArray();

    static platform::PointObject* PointMake(float x, float y);

    void LoadContent() override;
    void UnloadContent() override;
    void Update(double dt) override;
    void Draw() override;

    // State, for diagnostics and tests.
    FadeState getFadeState() const { return fadeState_; }
    float getCoverAlpha() const { return alpha_; }
    bool isPreloading() const { return preloading_; }
    bool isRevealing() const { return revealing_; }

private:
    DNMLoadingScreen();
    ~DNMLoadingScreen() override;

    // Frame counter, preload index, wait time and fade step back to their start.
    void reset();
    void preloadNext();

    bool loading_ = false;
    bool preloading_ = false;
    bool revealing_ = false;
    DNMBasicObject* graphic_;  // kept hidden; a display child
    FadeState fadeState_ = kFadingToBlack;
    int frameCounter_ = 0;
    int waitTime_ = 0;
    int preloadIndex_ = 0;
    float alpha_ = 0;
    float fadeStep_ = 0;
    platform::Array* nextNames_;      // engine strings
    DNMGameScreen* next_ = nullptr;   // until the stack takes it
    ScreenFader* cover_;              // the black cover over the full surface
};

} // namespace dunmere
