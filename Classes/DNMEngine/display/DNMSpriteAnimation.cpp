/*
 * Holds an ordered list of sprite frames that is searched by name or read by index; frames_ exists
 * from construction to destruction, so no method checks it for null.
 */
#include "DNMEngine/display/DNMSpriteAnimation.h"

#include "DNMEngine/display/DNMSpriteFrame.h"

#include "platform/Array.h"
#include "platform/String.h"

namespace dunmere {

DNMSpriteAnimation::DNMSpriteAnimation() : frames_(new platform::Array()) {}

DNMSpriteAnimation::~DNMSpriteAnimation() {
    frames_->removeAllObjects();
    frames_->release();
    platform::safeRelease(textureName_);
}

int DNMSpriteAnimation::count() const { return static_cast<int>(frames_->count()); }

void DNMSpriteAnimation::AddFramesToAnimation(DNMSpriteFrame* frame) {
    if (!frame) return;
    frames_->addObject(frame);
    frame->release();  // the array's reference replaces the caller's
}

std::int32_t DNMSpriteAnimation::FrameIndexWithName(platform::String* name) const {
    std::int32_t i = 0;
    for (platform::Object* o : *frames_) {
        if (static_cast<DNMSpriteFrame*>(o)->CheckFrameName(name)) return i;
        ++i;
    }
    return -1;
}

DNMSpriteFrame* DNMSpriteAnimation::FrameAtIndex(std::int32_t index) const {
    // The cast below would turn a negative index into a huge one; a -1 from FrameIndexWithName
    // thus gives null.
    if (index < 0) return nullptr;
    return static_cast<DNMSpriteFrame*>(frames_->objectAtIndex(static_cast<std::size_t>(index)));
}

void DNMSpriteAnimation::setTextureName(platform::String* name) {
    // Retaining first keeps the string alive when the same name is set again and this holds its
    // last reference.
    platform::safeRetain(name);
    platform::safeRelease(textureName_);
    textureName_ = name;
}

} // namespace dunmere
