#pragma once

// Reading a host runner screenshot (960 x 640) at places of the game's
// 480 x 320 design.

#include "platform/Image.h"

#include <cstdint>

namespace vqtest {

struct Rgb {
    int r, g, b;
};

// The pixel at a design point (480 x 320, y up) of the 960 x 640 surface.
inline Rgb designPixel(const platform::Image& image, float x, float y) {
    const std::uint32_t p = image.pixelAt(static_cast<unsigned>(x * 2), static_cast<unsigned>(640 - y * 2));
    return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff)};
}

} // namespace vqtest
