#pragma once

#include "DNMEngine/display/DNMBasicObject.h"

namespace platform {
class QuadParticleSystem;
class String;
}

namespace dunmere {

// A display object that shows one of the engine's quad particle systems,
// read from "<name>.plist": the object gives the transform (position, layer,
// camera, zoom) and the engine system emits, moves and draws the particles
// from PostDraw. The object's own quad is never drawn (it stays invisible).
// The owner steps it. GL thread only.
class DNMParticleEmitter : public DNMBasicObject {
public:
    explicit DNMParticleEmitter(platform::String* name);
    DNMParticleEmitter(platform::String* name, bool unused);
    ~DNMParticleEmitter() override;

    // True restarts the engine system, false stops its emission.
    void setActive(bool active);
    virtual bool getActive() { return active_; }
    void stopParticleEmitter();
    // The camera layer, whatever the argument.
    void setLayer(int unused);
    // Alpha 1 or 0; the particles are drawn either way.
    void SetVisible(bool visible);
    void SetScalingFactor(float s);
    void SetScaleX(float s);
    void SetScaleY(float s);
    // The engine system's emission angle, in degrees.
    void SetAngle(float degrees);
    void updateWithDelta(float dt);
    void Update(long dt);
    // Places the object; the engine system sits at the middle of its content.
    void SetPosition(float x, float y) override;
    void PostDraw() override;

    platform::QuadParticleSystem* getParticleSystem() const { return system_; }

private:
    platform::QuadParticleSystem* system_;  // one reference
    bool active_ = false;
};

} // namespace dunmere
