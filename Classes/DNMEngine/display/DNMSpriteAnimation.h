#pragma once

#include "platform/Object.h"

#include <cstdint>

namespace platform {
class Array;
class String;
}

namespace dunmere {

class DNMSpriteFrame;

// The frames of one atlas folder, in the order of the atlas, with the
// untrimmed size of its pictures and the base name of the texture holding them.
class DNMSpriteAnimation : public platform::Object {
public:
    DNMSpriteAnimation();
    ~DNMSpriteAnimation() override;

    virtual float getSourceWidth() const { return sourceWidth_; }
    virtual void setSourceWidth(float w) { sourceWidth_ = w; }
    virtual float getSourceHeight() const { return sourceHeight_; }
    virtual void setSourceHeight(float h) { sourceHeight_ = h; }

    int count() const;
    // Appends the frame, taking over the caller's reference.
    void AddFramesToAnimation(DNMSpriteFrame* frame);
    // Index of the first frame of that name, or -1.
    std::int32_t FrameIndexWithName(platform::String* name) const;
    // Null for an index outside 0 ... count() - 1.
    DNMSpriteFrame* FrameAtIndex(std::int32_t index) const;

    platform::String* getTextureName() const { return textureName_; }
    // Retains the name, releasing the former one.
    void setTextureName(platform::String* name);

private:
    platform::Array* frames_;
    float sourceWidth_ = 0;
    float sourceHeight_ = 0;
    platform::String* textureName_ = nullptr;
};

} // namespace dunmere
