#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"

#include <string>

namespace platform {

class Dictionary;

// The settings of a particle definition file (a property list), as its keys
// give them: "maxParticles", "angle", "duration", the start and finish
// colours and sizes with their variances, "sourcePositionx", gravity, speed,
// radial and tangential acceleration, "particleLifespan" and their
// variances. An absent key reads as 0; values are read with the engine
// string's readings. Both particle systems read their files through it.
struct ParticleDefinition {
    static constexpr unsigned kDefaultBudgetLimit = 10000;

    static ParticleDefinition fromDictionary(const Dictionary& d);
    // The largest particle budget a system takes: the "particleBudgetLimit"
    // setting, 10,000 unless set.
    static unsigned budgetLimit();
    // The budget within 0 and the limit, logged under `tag` when it is not.
    static unsigned cappedBudget(long budget, const char* tag);

    int maxParticles = 0;
    float angle = 0, angleVar = 0;
    float duration = 0;
    Color4F startColor{0, 0, 0, 0}, startColorVar{0, 0, 0, 0};
    Color4F endColor{0, 0, 0, 0}, endColorVar{0, 0, 0, 0};
    float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    Point sourcePosition, positionVar;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Point gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float life = 0, lifeVar = 0;
    bool hasEmissionRate = false;
    float emissionRate = 0;  // "emissionRate", when the file gives one
    std::string textureFileName;

    // Particles per unit of time for a budget: the budget over the life; a
    // life that is over at once (or not a number) would make it endless, so
    // such a file emits its budget per unit of time.
    static float rateFor(unsigned budget, float life);
};

} // namespace platform
