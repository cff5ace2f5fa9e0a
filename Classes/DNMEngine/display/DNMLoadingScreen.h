#pragma once

#include "DNMEngine/display/DNMGameScreen.h"

namespace dunmere {

// The screen that carries every change from one full screen to the next. It
// never sits on the stack: while a change runs (IsLoadingSomething) the
// screen manager updates only it, gives it the input and draws it over the
// stack. This form changes screens at its next update, without the fade.
class DNMLoadingScreen : public DNMGameScreen {
public:
    static DNMLoadingScreen* GetInstance();

    // Starts a change to `next`, which arrives with one reference.
    void LoadScreen(DNMGameScreen* next);
    void RevealScreen();
    bool IsLoadingSomething() const { return loading_; }

    void Update(double dt) override;

private:
    DNMLoadingScreen() = default;
    bool loading_ = false;
    DNMGameScreen* next_ = nullptr;
};

} // namespace dunmere
