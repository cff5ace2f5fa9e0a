#pragma once

#include "screens/VQRBasicObject.h"

#include <cstdint>

namespace dunmere {

// The Double-or-Nothing card: a two-frame sprite (0 the back, 1 the face)
// that turns over about its vertical axis, one flip step per PreDraw, then
// rests face up. While it turns or rests it is flipping and the screen
// refuses touches; after 71 resting steps it is done. GL thread.
class DoubleOrNothingCardObject : public vqr::VQRBasicObject {
public:
    DoubleOrNothingCardObject();

    // The flip step (nothing while hidden), then the turn of the current transform.
    void PreDraw() override;
    // Back to the face-down start: angle 0, step 10, frame 0, flags cleared.
    void ResetCard();

    bool isDone() const { return done_; }
    bool isNumbersShown() const { return numbersShown_; }
    bool isFlipping() const { return flipping_; }
    float getAngle() const { return angle_; }

private:
    std::int32_t restCounter_ = 0;
    float angle_ = 0;
    float step_ = 10;
    bool done_ = false;
    bool numbersShown_ = false;
    bool flipping_ = false;
};

} // namespace dunmere
