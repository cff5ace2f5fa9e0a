#pragma once

#include "DNMEngine/display/DNMGameScreen.h"

namespace dunmere {
class DNMBasicObject;
}

namespace vqr {

// The first screen of every start-up: the splash picture, faded out by 0.01
// an update (101 updates); the update after the fade sets the flag and the
// one after that loads the start-up screen. GL thread only.
class SplashScreen : public dunmere::DNMGameScreen {
public:
    SplashScreen();
    ~SplashScreen() override;
    void LoadContent() override;
    void UnloadContent() override;
    void Update(double dt) override;
    void Draw() override;

    float getAlpha() const { return alpha_; }

private:
    dunmere::DNMBasicObject* image_;
    float alpha_ = 1.0f;
    bool loadNextScreen_ = false;
};

} // namespace vqr
