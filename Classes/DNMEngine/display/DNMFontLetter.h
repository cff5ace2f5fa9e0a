#pragma once

#include "platform/Object.h"

#include <cstdint>

namespace dunmere {

// One character of a bitmap font: its code, its rectangle in the font
// texture and how it is placed and advanced, in points.
class DNMFontLetter : public platform::Object {
public:
    std::int32_t id = 0;
    float width = 0, height = 0;
    float x = 0, y = 0;
    float xoffset = 0, yoffset = 0;
    float xadvance = 0;
};

} // namespace dunmere
