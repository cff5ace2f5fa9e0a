/*
 * Wraps an engine particle system in a display object, so that scale calls go to both while
 * stepping, angle and emission go to the system alone. The owner advances it through Update or
 * updateWithDelta, and PostDraw draws it.
 */
#include "DNMEngine/display/DNMParticleEmitter.h"

#include "DNMEngine/display/EngineUtils.h"

#include "platform/Director.h"
#include "platform/QuadParticleSystem.h"
#include "platform/String.h"

namespace dunmere {

DNMParticleEmitter::DNMParticleEmitter(platform::String* name) : system_(new platform::QuadParticleSystem()) {
    // Set directly, because SetVisible in this class changes only the alpha.
    visible_ = false;
    // A file that cannot be read leaves a system that emits nothing (logged).
    system_->initWithFile((name ? name->getString() : std::string()) + ".plist");
}

DNMParticleEmitter::DNMParticleEmitter(platform::String* name, bool) : DNMParticleEmitter(name) {}

DNMParticleEmitter::~DNMParticleEmitter() { system_->release(); }

void DNMParticleEmitter::setActive(bool active) {
    active_ = active;
    if (active) system_->resetSystem();
    else stopParticleEmitter();
}

void DNMParticleEmitter::stopParticleEmitter() { system_->stopSystem(); }

void DNMParticleEmitter::setLayer(int) { SetObjectLayer(1); }

void DNMParticleEmitter::SetVisible(bool visible) { SetAlpha(visible ? 1.f : 0.f); }

void DNMParticleEmitter::SetScalingFactor(float s) {
    DNMBasicObject::SetScalingFactor(s);
    system_->setScale(s);
}

void DNMParticleEmitter::SetScaleX(float s) {
    DNMBasicObject::SetScaleX(s);
    system_->setScaleX(s);
}

void DNMParticleEmitter::SetScaleY(float s) {
    DNMBasicObject::SetScaleY(s);
    system_->setScaleY(s);
}

void DNMParticleEmitter::SetAngle(float degrees) { system_->setAngle(degrees); }

void DNMParticleEmitter::updateWithDelta(float dt) { system_->update(dt); }

void DNMParticleEmitter::Update(long dt) { system_->update(static_cast<float>(dt)); }

void DNMParticleEmitter::SetPosition(float x, float y) {
    DNMBasicObject::SetPosition(x, y);
    const float r = EngineUtils::GetInstance()->getResolutionHandler();
    const platform::Size& content = system_->getContentSize();
    // The object's x and y do not enter here. Content of 100 by 60 with a resolution factor of 2
    // puts the system at (100, 60).
    system_->setPosition(platform::Point(content.width / 2 * r, content.height / 2 * r));
}

void DNMParticleEmitter::PostDraw() {
    if (objectLayer_ != 0) {
        const float zoom = EngineUtils::GetInstance()->getScreenZoomFactor();
        // Computed from the object's own scale on each draw, so the zoom does not build up from
        // frame to frame: scale 2 at zoom 0.5 gives 1 every time.
        system_->setScaleX(GetXScale() * zoom);
        system_->setScaleY(GetYScale() * zoom);
    }
    system_->visit();
    platform::Director::shared().setAlphaBlending(true);
}

} // namespace dunmere
