/*
 * Turns a parsed property list into a settings struct, and works out two figures the particle
 * systems derive from it: a budget within its limit and an emission rate. Lookups share one string
 * cast, so a missing key and a value of another class end in the same default. Reading does not
 * check ranges: maxParticles is kept as the file gives it, even when negative, and has to pass
 * through cappedBudget() before it sizes anything.
 */
#include "platform/ParticleDefinition.h"

#include "platform/Dictionary.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/String.h"

#include <cmath>

namespace platform {

namespace {

// Null also for a value that is no string, such as a nested dict or array, so callers need one
// test.
const String* valueOf(const Dictionary& d, const std::string& key) {
    return dynamic_cast<const String*>(d.objectForKey(key));
}

float number(const Dictionary& d, const std::string& key) {
    const String* s = valueOf(d, key);
    return s ? s->floatValue() : 0.f;
}

Color4F colourOf(const Dictionary& d, const std::string& prefix) {
    return Color4F(number(d, prefix + "Red"), number(d, prefix + "Green"), number(d, prefix + "Blue"),
                   number(d, prefix + "Alpha"));
}

} // namespace

ParticleDefinition ParticleDefinition::fromDictionary(const Dictionary& d) {
    ParticleDefinition p;
    const String* max = valueOf(d, "maxParticles");
    p.maxParticles = max ? max->intValue() : 0;
    p.angle = number(d, "angle");
    p.angleVar = number(d, "angleVariance");
    p.duration = number(d, "duration");
    p.startColor = colourOf(d, "startColor");
    p.startColorVar = colourOf(d, "startColorVariance");
    p.endColor = colourOf(d, "finishColor");
    p.endColorVar = colourOf(d, "finishColorVariance");
    p.startSize = number(d, "startParticleSize");
    p.startSizeVar = number(d, "startParticleSizeVariance");
    p.endSize = number(d, "finishParticleSize");
    p.endSizeVar = number(d, "finishParticleSizeVariance");
    p.sourcePosition = Point(number(d, "sourcePositionx"), number(d, "sourcePositiony"));
    p.positionVar = Point(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    p.startSpin = number(d, "rotationStart");
    p.startSpinVar = number(d, "rotationStartVariance");
    p.endSpin = number(d, "rotationEnd");
    p.endSpinVar = number(d, "rotationEndVariance");
    p.gravity = Point(number(d, "gravityx"), number(d, "gravityy"));
    p.speed = number(d, "speed");
    p.speedVar = number(d, "speedVariance");
    p.radialAccel = number(d, "radialAcceleration");
    p.radialAccelVar = number(d, "radialAccelVariance");
    p.tangentialAccel = number(d, "tangentialAcceleration");
    p.tangentialAccelVar = number(d, "tangentialAccelVariance");
    p.life = number(d, "particleLifespan");
    p.lifeVar = number(d, "particleLifespanVariance");
    // Presence is kept apart from the value: a written rate of 0 means no emission, while an
    // absent key makes the system fall back on rateFor().
    p.hasEmissionRate = valueOf(d, "emissionRate") != nullptr;
    p.emissionRate = number(d, "emissionRate");
    if (const String* t = valueOf(d, "textureFileName")) p.textureFileName = t->getString();
    return p;
}

unsigned ParticleDefinition::budgetLimit() {
    // Out of range or no whole number: refused, logged, the default applies.
    return unsigned(Settings::getInt("particleBudgetLimit", kDefaultBudgetLimit, 0, 1L << 24));
}

unsigned ParticleDefinition::cappedBudget(long budget, const char* tag) {
    const unsigned limit = budgetLimit();
    // Tested before the conversion to unsigned, which would turn -1 into a huge budget. With a
    // limit of 10000, -5 gives 0 and 25000 gives 10000.
    if (budget < 0) {
        logTag(tag, "a particle budget of %ld is below 0: none", budget);
        return 0;
    }
    if (budget > long(limit)) {
        logTag(tag, "a particle budget of %ld is above the limit of %u: %u", budget, limit, limit);
        return limit;
    }
    return unsigned(budget);
}

float ParticleDefinition::rateFor(unsigned budget, float life) {
    // A budget of 500 over a life of 2 gives 250; over a life of 0 it gives 500. An infinite life
    // is caught too, as dividing by it would give a rate of 0.
    return life > 0 && std::isfinite(life) ? float(budget) / life : float(budget);
}

} // namespace platform
