#pragma once

#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/DNMParticleState.h"

namespace dunmere {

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
