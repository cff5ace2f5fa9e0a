#pragma once

#include "DNMEngine/display/DNMBasicObject.h"

#include "platform/Color.h"
#include "platform/Geometry.h"

namespace dunmere {

// What a particle system steps of each particle.
struct DNMParticleState {
    platform::Point pos;                 // relative to the system's drawing origin; the centre
    platform::Color4F color{0, 0, 0, 0};
    platform::Color4F deltaColor{0, 0, 0, 0};  // per unit of time
    float size = 0;
    float deltaSize = 0;                 // per unit of time
    float timeToLive = 0;                // removed once it is not above 0
    platform::Point direction;           // points per unit of time
    float radialAccel = 0;
    float tangentialAccel = 0;
};

// One live particle of a DNMBasicObjectParticleSystem: a display object that
// plays one atlas animation, with the state the system steps. Owned by the
// system, which keeps the dead for its next births. GL thread only.
class DNMBasicObjectParticle : public DNMBasicObject, public DNMParticleState {
public:
    // As a new particle is: the system's births reuse its dead.
    void Renew() {
        DNMBasicObject::Renew();
        state() = DNMParticleState();
    }
    DNMParticleState& state() { return *this; }
    const DNMParticleState& state() const { return *this; }
};

} // namespace dunmere
