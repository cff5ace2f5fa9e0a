#pragma once

#include "screens/VQRBasicObject.h"

namespace dunmere {
class DNMBasicObjectParticleSystem;
}

namespace vqr {

// A coin shower alone: the win animation's two coin systems without banner
// or label. resetSystem starts it; the emitters' durations or stopSystem end
// emission. The object itself is never drawn. Owns its systems. GL thread only.
class VQRCoinFallAnimation : public VQRBasicObject {
public:
    VQRCoinFallAnimation();
    ~VQRCoinFallAnimation() override;

    // The left coins, then the right.
    void Draw() override;
    virtual void Update(double dt);
    // New emission from time 0, particles cleared.
    void resetSystem();
    // No new coins; those in flight live out their life.
    void stopSystem();

    dunmere::DNMBasicObjectParticleSystem* getCoinRainLeft() const { return coinRainLeft_; }
    dunmere::DNMBasicObjectParticleSystem* getCoinRainRight() const { return coinRainRight_; }

private:
    dunmere::DNMBasicObjectParticleSystem* coinRainLeft_;
    dunmere::DNMBasicObjectParticleSystem* coinRainRight_;
};

} // namespace vqr
