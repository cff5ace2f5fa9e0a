#pragma once

#include "platform/Object.h"

namespace platform {
class Array;
}

namespace dunmere {

// A black cover over the whole surface at an alpha of its owner's choosing:
// a pop-up draws it first so that the screens below appear dimmed. The window
// size is read at construction. GL thread only.
class ScreenFader : public platform::Object {
public:
    ScreenFader();
    ~ScreenFader() override;

    virtual float getAlpha() { return alpha_; }
    virtual void setAlpha(float alpha) { alpha_ = alpha; }

    void Draw();

private:
    platform::Array* corners_;  // the full surface, in pixels
    float alpha_ = 0;
};

} // namespace dunmere
