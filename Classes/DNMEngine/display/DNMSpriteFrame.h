#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

namespace platform {
class String;
}

namespace dunmere {

class DNMRectangle;

// One frame of a sprite atlas, in points: its region in the atlas image, whether
// it is stored turned, where the trimmed picture sits in the untrimmed one
// (x from the left, y from the bottom) and the untrimmed size.
class DNMSpriteFrame : public platform::Object {
public:
    DNMSpriteFrame() = default;
    ~DNMSpriteFrame() override;

    DNMSpriteFrame* InitializeSpriteFrameWithRect(const platform::Rect& rect, const platform::Size& sourceSize,
                                                  const platform::Point& offset, bool rotated);
    // Whether the frame's name equals the given one byte for byte.
    bool CheckFrameName(platform::String* name) const;

    DNMRectangle* getRectangle() const { return rectangle_; }
    bool isRotated() const { return rotated_; }
    const platform::Point& getOffset() const { return offset_; }
    const platform::Size& getSourceSize() const { return sourceSize_; }
    platform::String* getName() const { return name_; }
    // Retains the name, releasing the former one.
    void setName(platform::String* name);

private:
    DNMRectangle* rectangle_ = nullptr;
    bool rotated_ = false;
    platform::Point offset_;
    platform::Size sourceSize_;
    platform::String* name_ = nullptr;
};

} // namespace dunmere
