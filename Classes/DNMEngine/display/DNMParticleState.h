#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

namespace dunmere {

// What a DNMBasicObjectParticleSystem steps of each particle.
struct DNMParticleState {
    platform::Point pos;  // relative to the system's drawing origin; the centre
    platform::Color4F color{0, 0, 0, 0};
    platform::Color4F deltaColor{0, 0, 0, 0};  // per unit of time
    float size = 0;
    float deltaSize = 0;        // per unit of time
    float timeToLive = 0;       // removed once it is not above 0
    platform::Point direction;  // points per unit of time
    float radialAccel = 0;
    float tangentialAccel = 0;
};

} // namespace dunmere
