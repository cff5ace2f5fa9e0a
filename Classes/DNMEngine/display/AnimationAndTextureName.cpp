/*
 * Keeps two counted strings; setting a texture name loads nothing, so the use given back by the
 * destructor must have been taken elsewhere.
 */
#include "DNMEngine/display/AnimationAndTextureName.h"

#include "DNMEngine/display/DNMTextureCache.h"

#include "platform/String.h"

namespace dunmere {

AnimationAndTextureName::~AnimationAndTextureName() {
    // Unloading needs the name, so it comes before the release.
    if (animationTextureName_) DNMTextureCache::UnloadTexture(animationTextureName_);
    platform::safeRelease(animationName_);
    platform::safeRelease(animationTextureName_);
}

void AnimationAndTextureName::setAnimationName(platform::String* name) {
    platform::assignRetained(animationName_, name);
}

void AnimationAndTextureName::setAnimationTextureName(platform::String* name) {
    platform::assignRetained(animationTextureName_, name);
}

} // namespace dunmere
