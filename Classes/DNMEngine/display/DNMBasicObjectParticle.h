#pragma once

#include "DNMEngine/display/DNMBasicObject.h"

#include "platform/Color.h"
#include "platform/Geometry.h"

namespace dunmere {

// One live particle of a DNMBasicObjectParticleSystem: a display object that
// plays one atlas animation, with the state the system steps. Owned by the
// system's particle list. GL thread only.
class DNMBasicObjectParticle : public DNMBasicObject {
public:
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

} // namespace dunmere
