#pragma once

#include "platform/Object.h"

namespace platform {
class String;
}

namespace dunmere {

// One animation choice of a particle system: an animation of an atlas and
// the atlas's name, which is also its texture's name in the texture cache.
// Holds one use of that texture, given back when the choice goes. GL thread
// only.
class AnimationAndTextureName : public platform::Object {
public:
    AnimationAndTextureName() = default;
    // Unloads one use of the texture, then releases both names.
    ~AnimationAndTextureName() override;

    // The setters retain the new string and release the old one.
    virtual platform::String* getAnimationName() { return animationName_; }
    virtual void setAnimationName(platform::String* name);
    virtual platform::String* getAnimationTextureName() { return animationTextureName_; }
    virtual void setAnimationTextureName(platform::String* name);

private:
    platform::String* animationName_ = nullptr;
    platform::String* animationTextureName_ = nullptr;
};

} // namespace dunmere
