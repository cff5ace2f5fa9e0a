/*
 * Builds a square RGBA buffer, giving each pixel a value from its distance to the centre, then
 * moves the buffer into the image.
 */
#include "SoftBrush.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace artgen {

platform::Image softRoundBrush(unsigned size) {
    platform::Image image;
    if (size == 0) return image;
    std::vector<std::uint8_t> px(std::size_t(size) * size * 4);
    // Coordinates name pixel centres, so for size 4 the middle is 1.5, between pixels 1 and 2.
    const double c = (double(size) - 1) / 2, radius = double(size) / 2;
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x) {
            // Solid out to half the radius, then a smooth rise to the rim.
            const double d = std::hypot(x - c, y - c) / radius;
            const double t = d <= 0.5 ? 0 : (d >= 1 ? 1 : (d - 0.5) / 0.5);
            // At d = 0.75, t is 0.5 and 127.5 rounds to 128, leaving alpha 127.
            const auto v = std::uint8_t(std::lround(255 * t * t * (3 - 2 * t)));
            std::uint8_t* p = &px[(std::size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = std::uint8_t(255 - v);
        }
    image.initWithRgba(size, size, std::move(px));
    return image;
}

} // namespace artgen
