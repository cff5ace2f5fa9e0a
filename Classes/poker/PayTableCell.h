#pragma once

#include "DNMEngine/display/DNMBasicObject.h"

namespace dunmere {
class DNMTTFLabel;
}

namespace ostrelune {

class PayTableVO;

// One row of the pay table on screen: a glow sprite behind the hand's name
// and its five payouts. A lit row blinks through five cycles of 25 draws and
// then goes dark by itself. GL thread only.
class PayTableCell : public dunmere::DNMBasicObject {
public:
    PayTableCell();
    ~PayTableCell() override;

    // The blink step, the glow, then the labels.
    void Draw() override;

    virtual bool getActive() const { return active_; }
    // Lit: visible at alpha 1 with five blink cycles to go; off: hidden.
    virtual void setActive(bool active);

    // The row's name in capitals and its payouts with thousands separators.
    void ArrangeWith(PayTableVO* row);
    // Colours the label and places it (offsetX, offsetY) from the cell, in
    // a box (extraWidth + 50) wide and the cell's height tall.
    void ArrangeWith(float offsetX, float offsetY, float extraWidth, dunmere::DNMTTFLabel* label);

    dunmere::DNMTTFLabel* getNameLabel() const { return nameLabel_; }
    dunmere::DNMTTFLabel* getPayoutLabel(int column) const { return payoutLabels_[column]; }
    int getBlinkCount() const { return blinkCount_; }
    float getBlinkAngle() const { return blinkAngle_; }

private:
    dunmere::DNMTTFLabel* nameLabel_;
    dunmere::DNMTTFLabel* payoutLabels_[5];
    bool active_ = false;
    int blinkCount_ = 0;
    float blinkAngle_ = 0;
};

} // namespace ostrelune
