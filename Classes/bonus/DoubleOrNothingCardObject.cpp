/*
 * Turns a visible card over a little on each PreDraw and reports when the face, the numbers and
 * the end of the rest are reached. ResetCard must run before another flip, since a finished card
 * keeps its angle, zero step and flags.
 */
#include "bonus/DoubleOrNothingCardObject.h"

#include "platform/MatrixStack.h"

namespace dunmere {

DoubleOrNothingCardObject::DoubleOrNothingCardObject() {
    // Half the size before any frame is loaded: (0, 0).
    SetRotationCenter(GetWidth() / 2, GetHeight() / 2);
}

void DoubleOrNothingCardObject::PreDraw() {
    if (!IsVisible()) return;
    if (angle_ > 0) flipping_ = true;
    // The angle moves in tens, so the face appears at 110, the numbers at 150 and the stop at 180;
    // done_ follows on the 90th visible call after a reset.
    if (angle_ > 100) {
        SetFrame(1);
        if (angle_ > 140) {
            numbersShown_ = true;
            if (angle_ > 170) {
                step_ = 0;
                if (restCounter_ > 70) {
                    done_ = true;
                    flipping_ = false;
                }
                ++restCounter_;
            }
        }
    }
    vqr::VQRBasicObject::PreDraw();
    angle_ += step_;
    platform::MatrixStack::rotate(angle_, 0, 1, 0);
}

void DoubleOrNothingCardObject::ResetCard() {
    angle_ = 0;
    step_ = 10;
    SetFrame(0);
    done_ = false;
    numbersShown_ = false;
    flipping_ = false;
    restCounter_ = 0;
}

} // namespace dunmere
