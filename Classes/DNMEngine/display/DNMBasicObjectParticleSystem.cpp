/*
 * Runs a particle emitter whose particles are display objects kept for reuse. A definition file or
 * the accessors fill the settings, update() adds newborns and then moves and ages the living, and
 * PreDraw() draws them. particles_ and live_ run in parallel, entry i of both being the same
 * particle, so a change of order or length must be made in both, with particleCount_ in agreement.
 * The step computes in live_; looksCurrent_ and fieldsOut_ track whether the objects carry its
 * results, which are copied out on demand and read back before the next visible step. Nothing can
 * be born until an init call has made the list.
 */
#include "DNMEngine/display/DNMBasicObjectParticleSystem.h"

#include "DNMEngine/display/AnimationAndTextureName.h"
#include "DNMEngine/display/DNMBasicObjectParticle.h"
#include "DNMEngine/display/DNMSpriteFrameCache.h"
#include "DNMEngine/display/DNMTextureCache.h"

#include "platform/Array.h"
#include "platform/Dictionary.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/ParticleDefinition.h"
#include "platform/String.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace dunmere {

namespace {

// A fresh uniform draw in [-1, 1) from the process-wide generator.
float r() { return static_cast<float>(2 * (static_cast<double>(lrand48()) / 2147483648.0) - 1); }

// NaN fails both comparisons and comes back unchanged.
float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The change per unit of time that goes from `from` to `to` in `life`; a
// particle whose life is over at once changes by nothing.
float perUnit(float from, float to, float life) { return life > 0 ? (to - from) / life : 0.f; }

// Settles ownership for the factories: a failed system gives up its only reference here, a good
// one is handed to the autorelease pool, so a caller that wants to keep it must retain it.
template <class System> System* made(System* system, bool ok) {
    if (!ok) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

} // namespace

DNMBasicObjectParticleSystem::DNMBasicObjectParticleSystem() : animationChoices_(new platform::Array()) {
    SetAlpha(0);
}

// Gives back the one reference held on each living and each spare particle. A particle that
// someone else retained outlives the system; live_ holds plain values and needs nothing.
DNMBasicObjectParticleSystem::~DNMBasicObjectParticleSystem() {
    for (DNMBasicObjectParticle* p : particles_) p->release();
    for (DNMBasicObjectParticle* p : spare_) p->release();
    animationChoices_->release();
}

DNMBasicObjectParticleSystem* DNMBasicObjectParticleSystem::create(const char* file) {
    auto* system = new DNMBasicObjectParticleSystem();
    return made(system, system->initWithFile(file));
}

DNMBasicObjectParticleSystem* DNMBasicObjectParticleSystem::particleWithFile(const char* file) {
    return create(file);
}

DNMBasicObjectParticleSystem* DNMBasicObjectParticleSystem::createWithTotalParticles(unsigned budget) {
    auto* system = new DNMBasicObjectParticleSystem();
    return made(system, system->initWithTotalParticles(budget));
}

bool DNMBasicObjectParticleSystem::init() { return initWithTotalParticles(10); }

// The dictionary arrives with a reference that is ours to release, so the result is held in a
// local until that is done. definitionPath_ is set even when reading fails.
bool DNMBasicObjectParticleSystem::initWithFile(const char* file) {
    definitionPath_ = platform::FileUtils::fullPathForFilename(file ? file : "");
    platform::Dictionary* dictionary = platform::PropertyList::dictionaryWithContentsOfFile(definitionPath_);
    if (!dictionary) {
        platform::logTag("DNM", "particle file %s cannot be read", definitionPath_.c_str());
        return false;
    }
    const bool ok = initWithDictionary(dictionary);
    dictionary->release();
    return ok;
}

bool DNMBasicObjectParticleSystem::initWithDictionary(platform::Dictionary* dictionary) {
    if (!dictionary) return false;
    const platform::ParticleDefinition d = platform::ParticleDefinition::fromDictionary(*dictionary);
    // Comes before the settings are copied, so a failure leaves them as they were.
    // initWithTotalParticles caps again for callers that reach it directly.
    if (!initWithTotalParticles(platform::ParticleDefinition::cappedBudget(d.maxParticles, "DNM"))) return false;
    angle_ = d.angle;
    angleVar_ = d.angleVar;
    duration_ = d.duration;
    startColor_ = d.startColor;
    startColorVar_ = d.startColorVar;
    endColor_ = d.endColor;
    endColorVar_ = d.endColorVar;
    // A file size of 10 is a particle at scale 1.
    startSize_ = d.startSize / 10;
    startSizeVar_ = d.startSizeVar / 10;
    endSize_ = d.endSize / 10;
    endSizeVar_ = d.endSizeVar / 10;
    // The file's source is where the system itself stands.
    SetPosition(d.sourcePosition.x, d.sourcePosition.y);
    // sourcePosition_ is left alone: the file's source has already moved the whole system, and
    // setting it here too would shift the births twice.
    posVar_ = d.positionVar;
    startSpin_ = d.startSpin;
    startSpinVar_ = d.startSpinVar;
    endSpin_ = d.endSpin;
    endSpinVar_ = d.endSpinVar;
    gravity_ = d.gravity;
    speed_ = d.speed;
    speedVar_ = d.speedVar;
    radialAccel_ = d.radialAccel;
    radialAccelVar_ = d.radialAccelVar;
    tangentialAccel_ = d.tangentialAccel;
    tangentialAccelVar_ = d.tangentialAccelVar;
    life_ = d.life;
    lifeVar_ = d.lifeVar;
    // Needs the capped budget and life_, so it must stay after both are set.
    emissionRate_ = platform::ParticleDefinition::rateFor(totalParticles_, life_);
    return true;
}

bool DNMBasicObjectParticleSystem::initWithTotalParticles(unsigned budget) {
    budget = platform::ParticleDefinition::cappedBudget(long(budget), "DNM");
    totalParticles_ = budget;
    // Must run while particles_ still holds its pointers; swapping the vector away first would
    // lose the references.
    removeAllParticles();
    try {
        // Swapping with empty vectors gives up the old room, so a smaller budget really shrinks
        // the lists. With the new room reserved, births within the budget do not reallocate.
        std::vector<DNMBasicObjectParticle*>().swap(particles_);
        std::vector<Live>().swap(live_);
        particles_.reserve(budget);
        live_.reserve(budget);
    } catch (const std::bad_alloc&) {
        // From here addParticle() refuses every birth until a later init succeeds.
        hasParticleList_ = false;
        platform::log("Particle system: not enough memory");
        return false;
    }
    hasParticleList_ = true;
    active_ = true;
    autoRemoveOnFinish_ = false;
    return true;
}

// Loads the texture and frames up front, because a birth only looks them up by name. The array
// keeps its own reference to the choice, so the local one is released at the end.
void DNMBasicObjectParticleSystem::addParticleAnimationNameAndTextureName(platform::String* animation,
                                                                          platform::String* atlas) {
    DNMTextureCache::LoadTexture(atlas);
    DNMSpriteFrameCache::GetInstance()->LoadSpriteFramesFromFile(atlas);
    auto* choice = new AnimationAndTextureName();
    choice->setAnimationName(animation);
    choice->setAnimationTextureName(atlas);
    animationChoices_->addObject(choice);
    choice->release();
}

std::size_t DNMBasicObjectParticleSystem::animationChoiceCount() const { return animationChoices_->count(); }

// --- Stepping

void DNMBasicObjectParticleSystem::update(float dt) {
    // A rate of 0 skips the whole block: nothing is divided by zero, and elapsed_ stands still, so
    // duration_ does not run out either.
    if (active_ && emissionRate_ != 0) {
        const float interval = 1 / emissionRate_;
        // Time is saved up for births only while there is room, so a full system does not release
        // a burst when particles die. With a rate of 4 the interval is 0.25; a dt of 0.6 on an
        // empty counter gives two births and carries 0.1 over.
        if (particleCount_ < totalParticles_) emitCounter_ += dt;
        while (particleCount_ < totalParticles_ && emitCounter_ > interval) {
            if (!addParticle()) break;
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        // A duration of -1 emits until stopSystem() is called. Otherwise only the births end here;
        // the living play out their time.
        if (duration_ != -1 && elapsed_ > duration_) stopSystem();
    }

    walkPosition_ = 0;
    // A hidden system still emits and uses up its duration above, but its particles neither move
    // nor age, and postStep() is not called.
    if (!IsVisible()) return;
    // Must precede the walk, which would otherwise step the stale copies and lose what a caller
    // changed through particles().
    takeBackFields();
    if (particleCount_ > 0) looksCurrent_ = false;
    // The living move down over the dead in one pass, keeping birth order, so
    // a step costs the same per particle whatever the count. Only the state
    // array is walked: the objects take their look when drawn.
    std::uint32_t kept = 0;
    for (; walkPosition_ < particleCount_; ++walkPosition_) {
        DNMBasicObjectParticle* particle = particles_[walkPosition_];
        Live live = live_[walkPosition_];
        DNMParticleState& p = live.state;
        p.timeToLive -= dt;
        // Written as a negation so that a NaN lifetime also ends the particle. One born with a
        // lifetime of 0 goes at its first step.
        if (!(p.timeToLive > 0)) {
            retire(particle);
            continue;
        }
        platform::Point radial;
        // At the origin there is no outward direction, so radial stays zero and the division by a
        // zero length is avoided. At (3, 4) the length is 5 and radial is (0.6, 0.8).
        if (p.pos.x != 0 || p.pos.y != 0) {
            const float length = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
            radial = platform::Point(p.pos.x / length, p.pos.y / length);
        }
        // The outward direction turned a quarter circle, (-0.8, 0.6) in that example. It has to be
        // taken before radial is scaled by its own acceleration on the next line.
        const platform::Point tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
        radial = platform::Point(radial.x * p.radialAccel, radial.y * p.radialAccel);
        const platform::Point accel(radial.x + tangential.x + gravity_.x, radial.y + tangential.y + gravity_.y);
        p.direction = platform::Point(p.direction.x + accel.x * dt, p.direction.y + accel.y * dt);
        // Uses the velocity just updated, so swapping this with the line above would change every
        // path.
        p.pos = platform::Point(p.pos.x + p.direction.x * dt, p.pos.y + p.direction.y * dt);
        // Saved before the size changes, because show() sets the centre under the scale the object
        // had before this step.
        live.centreScaleX = live.scaleX;
        live.centreScaleY = live.scaleY;
        platform::Color4F& c = p.color;
        const platform::Color4F& dc = p.deltaColor;
        c = platform::Color4F(c.r + dc.r * dt, c.g + dc.g * dt, c.b + dc.b * dt, c.a + dc.a * dt);
        p.size += p.deltaSize * dt;
        if (!(p.size > 0)) p.size = 0;
        live.scaleX = live.scaleY = p.size;
        live.stepped = true;
        updateQuadWithParticle(particle, p.pos);
        particles_[kept] = particle;
        live_[kept++] = live;
    }
    const bool emptied = particleCount_ > 0 && kept == 0;
    particles_.resize(kept);
    live_.resize(kept);
    particleCount_ = walkPosition_ = kept;
    // Set only when this step removed the last particle; a system that never had one does not
    // report completion. Later births do not clear it, resetSystem() does.
    if (emptied) allCompleted_ = true;
    postStep();
}

// Moves nothing, but still marks particles as stepped, so newborns take on their own place, colour
// and size, and postStep() runs.
void DNMBasicObjectParticleSystem::updateWithNoTime() { update(0); }

void DNMBasicObjectParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void DNMBasicObjectParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    removeAllParticles();
    allCompleted_ = false;
}

void DNMBasicObjectParticleSystem::removeAllParticles() {
    for (DNMBasicObjectParticle* p : particles_) retire(p);
    particles_.clear();
    live_.clear();
    particleCount_ = 0;
    fieldsOut_ = false;
    looksCurrent_ = true;
}

// The caller must drop the pointer from particles_ afterwards. A particle held elsewhere is
// released rather than reused, since renewing it would change it under its holder.
void DNMBasicObjectParticleSystem::retire(DNMBasicObjectParticle* particle) {
    if (particle->retainCount() != 1) {
        particle->release();
        return;
    }
    particle->Renew();
    spare_.push_back(particle);
}

void DNMBasicObjectParticleSystem::show(DNMBasicObjectParticle* particle, const Live& live) {
    if (!live.stepped) return;
    const DNMParticleState& p = live.state;
    // The old scale goes on first, then the centre, then the new scale. Setting the centre under
    // the new scale would not repeat what the step recorded.
    particle->SetScaleX(live.centreScaleX);
    particle->SetScaleY(live.centreScaleY);
    particle->SetCenter(p.pos.x, p.pos.y);
    particle->SetColor(p.color.r, p.color.g, p.color.b, p.color.a);
    particle->SetScaleX(live.scaleX);
    particle->SetScaleY(live.scaleY);
}

void DNMBasicObjectParticleSystem::showLastStep() const {
    if (looksCurrent_) return;
    for (std::size_t i = 0; i < particles_.size(); ++i) show(particles_[i], live_[i]);
    looksCurrent_ = true;
}

const std::vector<DNMBasicObjectParticle*>& DNMBasicObjectParticleSystem::particles() const {
    showLastStep();
    // Copied once per step at most, so a second call does not overwrite changes the caller has
    // made since the first.
    if (!fieldsOut_) {
        for (std::size_t i = 0; i < particles_.size(); ++i) particles_[i]->state() = live_[i].state;
        fieldsOut_ = true;
    }
    return particles_;
}

void DNMBasicObjectParticleSystem::takeBackFields() {
    if (!fieldsOut_) return;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const DNMBasicObjectParticle* particle = particles_[i];
        Live& live = live_[i];
        live.state = particle->state();
        // The scale is read back as well, so one set by a caller becomes the scale under which the
        // next step's centre is set.
        live.scaleX = particle->GetXScale();
        live.scaleY = particle->GetYScale();
    }
    fieldsOut_ = false;
}

bool DNMBasicObjectParticleSystem::isFull() { return particleCount_ == totalParticles_; }

bool DNMBasicObjectParticleSystem::addParticle() {
    if (isFull() || !hasParticleList_) return false;
    // The new particle's reference passes to particles_. Its Live entry is copied only after
    // initParticle() has filled the state, and starts unstepped at scale 1.
    DNMBasicObjectParticle* particle = creatNewParticle();
    particles_.push_back(particle);
    initParticle(particle);
    live_.push_back(Live{particle->state()});
    ++particleCount_;
    return true;
}

AnimationAndTextureName* DNMBasicObjectParticleSystem::getRandomAnimationForParticle() {
    const std::size_t count = animationChoices_->count();
    // Also keeps the modulo below from dividing by zero. With 3 choices a draw of 7 picks index 1.
    // The result is borrowed from the array.
    if (count == 0) return nullptr;
    return static_cast<AnimationAndTextureName*>(
        animationChoices_->objectAtIndex(static_cast<unsigned long>(lrand48()) % count));
}

DNMBasicObjectParticle* DNMBasicObjectParticleSystem::creatNewParticle() {
    DNMBasicObjectParticle* particle;
    if (spare_.empty()) {
        particle = new DNMBasicObjectParticle();
    } else {
        particle = spare_.back();  // renewed when it died
        spare_.pop_back();
    }
    particle->SetResolutionConversionMode(kConvertNone);
    if (AnimationAndTextureName* choice = getRandomAnimationForParticle()) {
        // The animation starts first because the texture is then looked up by the name the
        // particle reports.
        particle->PlayAnimationWithName(choice->getAnimationName(), 1.0f);
        particle->SetTexture(DNMTextureCache::GetTextureWithName(particle->GetTextureName()));
    }
    return particle;
}

// Each r() advances the shared generator, so adding, dropping or moving a draw changes all later
// values for a given seed.
void DNMBasicObjectParticleSystem::initParticle(DNMBasicObjectParticle* p) {
    p->timeToLive = life_ + lifeVar_ * r();
    if (!(p->timeToLive > 0)) p->timeToLive = 0;
    p->pos = platform::Point(sourcePosition_.x + posVar_.x * r(), sourcePosition_.y + posVar_.y * r());

    float start[4], end[4];
    const float* base[4] = {&startColor_.r, &startColor_.g, &startColor_.b, &startColor_.a};
    const float* var[4] = {&startColorVar_.r, &startColorVar_.g, &startColorVar_.b, &startColorVar_.a};
    const float* endBase[4] = {&endColor_.r, &endColor_.g, &endColor_.b, &endColor_.a};
    const float* endVar[4] = {&endColorVar_.r, &endColorVar_.g, &endColorVar_.b, &endColorVar_.a};
    for (int i = 0; i < 4; ++i) {
        start[i] = clamp01(*base[i] + *var[i] * r());
        end[i] = clamp01(*endBase[i] + *endVar[i] * r());
    }
    const float ttl = p->timeToLive;
    p->color = platform::Color4F(start[0], start[1], start[2], start[3]);
    p->deltaColor = platform::Color4F(perUnit(start[0], end[0], ttl), perUnit(start[1], end[1], ttl),
                                      perUnit(start[2], end[2], ttl), perUnit(start[3], end[3], ttl));

    p->size = startSize_ + startSizeVar_ * r();
    if (!(p->size > 0)) p->size = 0;
    // An end size of -1 keeps the birth size for life. Otherwise size 2 going to 0.5 over a
    // lifetime of 3 changes by -0.5 per unit of time.
    if (endSize_ == -1) {
        p->deltaSize = 0;
    } else {
        float endSize = endSize_ + endSizeVar_ * r();
        if (!(endSize > 0)) endSize = 0;
        p->deltaSize = perUnit(p->size, endSize, ttl);
    }

    // The factor turns degrees into radians. Angle 90 at speed 10 gives a direction of about (0,
    // 10), a velocity rather than a unit vector.
    const float a = (angle_ + angleVar_ * r()) * 0.017453292f;
    const float speed = speed_ + speedVar_ * r();
    p->direction = platform::Point(std::cos(a) * speed, std::sin(a) * speed);
    p->radialAccel = radialAccel_ + radialAccelVar_ * r();
    p->tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * r();
}

void DNMBasicObjectParticleSystem::updateQuadWithParticle(DNMBasicObjectParticle*, const platform::Point&) {}

void DNMBasicObjectParticleSystem::postStep() {}

// --- Drawing

void DNMBasicObjectParticleSystem::PreDraw() {
    // Steps leave the objects untouched, so their look must be refreshed before they draw; several
    // steps between two draws cost one refresh.
    showLastStep();
    for (DNMBasicObjectParticle* p : particles_) p->Draw();
}

void DNMBasicObjectParticleSystem::setScale(float) { transformChanged_ = true; }
void DNMBasicObjectParticleSystem::setRotation(float) { transformChanged_ = true; }
void DNMBasicObjectParticleSystem::setScaleX(float) { transformChanged_ = true; }
void DNMBasicObjectParticleSystem::setScaleY(float) { transformChanged_ = true; }

} // namespace dunmere
