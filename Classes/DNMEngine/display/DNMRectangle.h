#pragma once

#include "platform/Object.h"

namespace dunmere {

// A rectangle of the display framework: x, y, width, height. Its users say
// what x and y mean (atlas frames and display objects: the top-left corner of
// an image region, y downwards, in points).
class DNMRectangle : public platform::Object {
public:
    DNMRectangle() = default;

    void CreateFrom(float x_, float y_, float width_, float height_);
    void CopyFromRectangle(const DNMRectangle* other);

    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

} // namespace dunmere
