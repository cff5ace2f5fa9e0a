/*
 * Runs two particle systems as one shower by passing each call on to both. The constructor leaves
 * them stopped, so resetSystem has to come before a shower, and the owner then has to call both
 * Update, which moves the coins, and Draw.
 */
#include "screens/VQRCoinFallAnimation.h"

#include "DNMEngine/display/DNMBasicObjectParticleSystem.h"
#include "screens/WinAnimation.h"

namespace vqr {

VQRCoinFallAnimation::VQRCoinFallAnimation()
    : coinRainLeft_(new dunmere::DNMBasicObjectParticleSystem()),
      coinRainRight_(new dunmere::DNMBasicObjectParticleSystem()) {
    WinAnimation::SetUpCoinRain(coinRainLeft_);
    WinAnimation::SetUpCoinRain(coinRainRight_);
    coinRainLeft_->SetCenter(80, 340);
    coinRainRight_->SetCenter(400, 340);
    stopSystem();
}

VQRCoinFallAnimation::~VQRCoinFallAnimation() {
    // Gives back the reference that new created in the constructor.
    coinRainLeft_->release();
    coinRainRight_->release();
}

void VQRCoinFallAnimation::Draw() {
    coinRainLeft_->Draw();
    coinRainRight_->Draw();
}

void VQRCoinFallAnimation::Update(double dt) {
    coinRainLeft_->update(static_cast<float>(dt));
    coinRainRight_->update(static_cast<float>(dt));
}

void VQRCoinFallAnimation::resetSystem() {
    coinRainLeft_->resetSystem();
    coinRainRight_->resetSystem();
}

void VQRCoinFallAnimation::stopSystem() {
    coinRainLeft_->stopSystem();
    coinRainRight_->stopSystem();
}

} // namespace vqr
