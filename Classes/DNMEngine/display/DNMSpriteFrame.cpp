/*
 * Describes one picture in an atlas: its rectangle, source size, offset and rotation, set
 * together, and a retained name used for lookup.
 */
#include "DNMEngine/display/DNMSpriteFrame.h"

#include "DNMEngine/display/DNMRectangle.h"

#include "platform/String.h"

namespace dunmere {

DNMSpriteFrame::~DNMSpriteFrame() {
    platform::safeRelease(rectangle_);
    platform::safeRelease(name_);
}

DNMSpriteFrame* DNMSpriteFrame::InitializeSpriteFrameWithRect(const platform::Rect& rect,
                                                              const platform::Size& sourceSize,
                                                              const platform::Point& offset, bool rotated) {
    // A second call refills the same rectangle, so pointers to it stay valid.
    if (!rectangle_) rectangle_ = new DNMRectangle();
    rectangle_->CreateFrom(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    sourceSize_ = sourceSize;
    offset_ = offset;
    rotated_ = rotated;
    return this;
}

bool DNMSpriteFrame::CheckFrameName(platform::String* name) const {
    // Compares text, not pointers; a null name matches nothing, not even an unnamed frame.
    return name && name_ && name->getString() == name_->getString();
}

void DNMSpriteFrame::setName(platform::String* name) {
    platform::safeRetain(name);
    platform::safeRelease(name_);
    name_ = name;
}

} // namespace dunmere
