#pragma once

#include "DNMEngine/display/DNMGameScreen.h"

namespace vqr {

// The first screen of the game, where the start-up sequence begins. So far
// it shows nothing and starts nothing.
class SplashScreen : public dunmere::DNMGameScreen {
public:
    SplashScreen() = default;
    void LoadContent() override;
};

} // namespace vqr
