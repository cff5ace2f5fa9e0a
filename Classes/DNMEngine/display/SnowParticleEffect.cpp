/*
 * Moves a fixed set of flake records once per UpdateAndDraw call and draws each through one of the
 * owner's pictures. A flake that has fallen 20 points below the rectangle is reset above its top.
 * Records start with zero scale and speed, so scatterParticles has to fill them after the first
 * picture is added, and again after the flake count is raised.
 */
#include "DNMEngine/display/SnowParticleEffect.h"

#include "DNMEngine/display/DNMBasicObject.h"
#include "DNMEngine/display/EngineUtils.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace dunmere {

SnowParticleEffect::SnowParticleEffect() {
    EngineUtils* e = EngineUtils::GetInstance();
    drawRect_ = platform::Rect(0, 0, float(e->getLogicalWidth()), float(e->getLogicalHeight()));
    seed(static_cast<long>(std::time(nullptr)));
}

void SnowParticleEffect::seed(long value) {
    random_[0] = 0x330e;
    random_[1] = static_cast<unsigned short>(value & 0xffff);
    random_[2] = static_cast<unsigned short>((value >> 16) & 0xffff);
}

long SnowParticleEffect::next() { return nrand48(random_); }

void SnowParticleEffect::addSnowTexture(DNMBasicObject* snow) {
    if (snowObjectCount_ < kMaxSnowObjects) snowObjects_[snowObjectCount_++] = snow;
}

void SnowParticleEffect::setMaxParticles(int count) { maxParticles_ = std::clamp(count, 0, int(kMaxFlakes)); }

void SnowParticleEffect::resetParticle(int index) {
    if (index < 0 || index >= kMaxFlakes || snowObjectCount_ == 0) return;
    Flake& f = flakes_[index];
    const platform::Rect& r = drawRect_;
    const long span = static_cast<long>(r.origin.x + r.size.width + 40);
    const long x = next();
    // For a rectangle at 0 and 480 wide, span is 520 and x runs from -20 to 499.
    f.x = float((span > 0 ? x % span : 0) - 20);
    f.y = r.origin.y + r.size.height + 20;
    // Gives 0.25 to 0.745 in steps of 0.005.
    f.scale = float(next() % 100) / 100.f * 0.5f + 0.5f - 0.25f;
    // A minimum of -5 gives -6 or -7; negative values fall.
    f.yVelocity = float(minimumYVelocity_ - (next() % 2) - 1);
    f.snowObject = static_cast<std::int32_t>(next() % snowObjectCount_);
}

void SnowParticleEffect::scatterParticles() {
    if (snowObjectCount_ == 0) return;
    EngineUtils* e = EngineUtils::GetInstance();
    const long width = e->getLogicalWidth(), height = e->getLogicalHeight();
    for (int i = 0; i < maxParticles_; ++i) {
        // Has to come first, as it puts the flake above the top; the position set below replaces
        // that.
        resetParticle(i);
        const long x = next(), y = next();
        flakes_[i].x = float(width > 0 ? x % width : 0);
        flakes_[i].y = float(height > 0 ? y % height : 0);
    }
}

void SnowParticleEffect::UpdateAndDraw() {
    if (snowObjectCount_ == 0) return;
    const platform::Rect& r = drawRect_;
    const float hi = float(static_cast<long>(r.origin.x + r.size.width + 20));
    const float lo = float(static_cast<long>(r.origin.x - 20));
    for (int i = 0; i < maxParticles_; ++i) {
        Flake& f = flakes_[i];
        if (f.y <= r.origin.y - 20) {
            resetParticle(i);
            continue;
        }
        f.x += float(windFactor_) * f.scale;
        f.y += f.yVelocity * f.scale;
        if (f.x > hi) f.x = lo;
        else if (f.x < lo) f.x = hi;
        DNMBasicObject* snow = snowObjects_[f.snowObject];
        // Set anew before each draw, because flakes share pictures and the previous flake left its
        // own values there.
        snow->SetScalingFactor(f.scale);
        snow->SetCenter(f.x, f.y);
        snow->Draw();
    }
}

} // namespace dunmere
