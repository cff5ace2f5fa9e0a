/*
 * Draws one pay table row and runs the blink that marks it as won. The blink has no timer: each
 * Draw moves it one step, so its speed follows how often the cell is drawn. The glow is the cell's
 * own sprite and its alpha carries the blink, while the six labels are separate objects, drawn
 * whether the row is lit or dark.
 */
#include "poker/PayTableCell.h"

#include "DNMEngine/core/DNMString.h"
#include "DNMEngine/display/DNMTTFLabel.h"
#include "data/PayTableVO.h"
#include "screens/GlobalsUtils.h"

namespace ostrelune {

namespace {

constexpr float kLabelRed = 1, kLabelGreen = 0.84705883f, kLabelBlue = 0.37254903f;
// x offset of each payout column's label in the cell.
constexpr float kPayoutX[5] = {125, 188, 251, 314, 377};

} // namespace

PayTableCell::PayTableCell()
    : nameLabel_(new dunmere::DNMTTFLabel("Aachen BT", 10, platform::TextAlignment::Left)) {
    for (auto*& label : payoutLabels_) label = new dunmere::DNMTTFLabel("Aachen BT", 10, platform::TextAlignment::Center);
    SetColor(1, 0, 0, 0.5f);
}

PayTableCell::~PayTableCell() {
    nameLabel_->release();
    for (auto* label : payoutLabels_) label->release();
}

void PayTableCell::setActive(bool active) {
    if (active) {
        active_ = true;
        SetVisible(true);
        blinkCount_ = 5;
        SetAlpha(1);
    } else {
        SetAlpha(0);
        blinkCount_ = 0;
        SetVisible(false);
        active_ = false;
    }
}

void PayTableCell::ArrangeWith(PayTableVO* row) {
    if (!row) return;
    nameLabel_->setText(dunmere::DNMString::toUpper(row->getName()));
    const int payouts[5] = {row->getOne(), row->getTwo(), row->getThree(), row->getFour(), row->getFive()};
    for (int i = 0; i < 5; ++i) payoutLabels_[i]->setText(vqr::GlobalsUtils::AddCommasInNumber(payouts[i]));
    ArrangeWith(5, 0, 50, nameLabel_);
    for (int i = 0; i < 5; ++i) ArrangeWith(kPayoutX[i], 0, 0, payoutLabels_[i]);
}

void PayTableCell::ArrangeWith(float offsetX, float offsetY, float extraWidth, dunmere::DNMTTFLabel* label) {
    label->SetColor(kLabelRed, kLabelGreen, kLabelBlue, 1);
    label->SetDimensions(platform::Size(extraWidth + 50, GetHeight()));
    // The sum is taken once, so after the cell moves its labels have to be arranged again.
    label->SetPosition(GetX() + offsetX, GetY() + offsetY);
}

void PayTableCell::Draw() {
    if (active_) {
        if (blinkCount_ == 0) {
            setActive(false);
        } else {
            // The angle goes 15, 30 and so on to 375 and then starts over, 25 draws a cycle. Alpha
            // is the angle in radians: 45 gives about 0.79 and 60 already passes 1, so the glow
            // ramps up over three draws and then stays full.
            if (blinkAngle_ > 360) {
                blinkAngle_ = 0;
                --blinkCount_;
            }
            blinkAngle_ += 15;
            SetAlpha(blinkAngle_ * 3.14f / 180);
        }
    }
    // The blink's alpha runs up to about 6.5; the glow is drawn at most opaque.
    const float alpha = GetAlpha();
    if (alpha > 1) SetAlpha(1);
    dunmere::DNMBasicObject::Draw();
    SetAlpha(alpha);
    nameLabel_->Draw();
    for (auto* label : payoutLabels_) label->Draw();
}

} // namespace ostrelune
