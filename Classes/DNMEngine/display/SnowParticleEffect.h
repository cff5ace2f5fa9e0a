#pragma once

#include "platform/Geometry.h"

#include <cstdint>

namespace dunmere {

class DNMBasicObject;

// Falling snow over a rectangle: up to 200 flakes, each with its position,
// fall speed, scale and one of up to five snow pictures, stamped by drawing
// the picture once per flake; flakes drift with the wind, wrap around
// sideways and come back above the top once below the bottom. The pictures
// are the owner's. Draws its random numbers from a 48-bit generator of its
// own, seeded with the time, so the process-wide one that deals the cards is
// left alone. GL thread only.
class SnowParticleEffect {
public:
    static constexpr int kMaxFlakes = 200;
    static constexpr int kMaxSnowObjects = 5;

    struct Flake {
        float yVelocity = 0;
        float scale = 0;  // also the speed factor
        float x = 0;
        float y = 0;
        std::int32_t snowObject = 0;
    };

    SnowParticleEffect();
    virtual ~SnowParticleEffect() = default;

    // A sixth picture and later ones are ignored.
    void addSnowTexture(DNMBasicObject* snow);
    void setWindFactor(int wind) { windFactor_ = wind; }
    // Truncated to whole points per step.
    void setMinimumYVelocity(float v) { minimumYVelocity_ = static_cast<std::int32_t>(v); }
    virtual int getMaxParticles() { return maxParticles_; }
    // Kept within 0 and the 200 flake records.
    virtual void setMaxParticles(int count);
    virtual platform::Rect getDrawRect() { return drawRect_; }
    virtual void setDrawRect(platform::Rect rect) { drawRect_ = rect; }

    // Puts the flake 20 points above the top with a new x, scale, speed and picture.
    void resetParticle(int index);
    // Resets every flake in use and spreads them over the logical screen.
    void scatterParticles();
    // Moves, recycles and draws every flake in use; nothing without a picture.
    void UpdateAndDraw();

    // Seeds the effect's own generator as srand48 would seed the shared one.
    void seed(long value);
    const Flake& flake(int index) const { return flakes_[index]; }
    Flake& flake(int index) { return flakes_[index]; }
    int getSnowObjectCount() const { return snowObjectCount_; }

private:
    long next();  // the next number of the effect's generator, as lrand48 gives it

    std::int32_t minimumYVelocity_ = -5;
    std::int32_t snowObjectCount_ = 0;
    std::int32_t windFactor_ = 0;
    DNMBasicObject* snowObjects_[kMaxSnowObjects] = {};
    Flake flakes_[kMaxFlakes];
    std::int32_t maxParticles_ = kMaxFlakes;
    platform::Rect drawRect_;
    unsigned short random_[3] = {};
};

} // namespace dunmere
