#pragma once

#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace vqtest {

// One colour of a screenshot, without alpha.
struct Rgb {
    int r, g, b;
};

// The pixel at a design point (480 x 320, y up) of a 960 x 640 screenshot.
inline Rgb at(const platform::Image& image, float x, float y) {
    const std::uint32_t p = image.pixelAt(static_cast<unsigned>(x * 2), static_cast<unsigned>(640 - y * 2));
    return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff)};
}

inline bool near(Rgb c, int r, int g, int b, int tolerance = 6) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

inline ::testing::AssertionResult is(Rgb c, int r, int g, int b, int tolerance = 6) {
    if (near(c, r, g, b, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << c.r << ", " << c.g << ", " << c.b << ") where (" << r << ", " << g
                                         << ", " << b << ") was expected";
}

// A box of the design (480 x 320, y up): left, bottom, right, top.
struct Box {
    float x0, y0, x1, y1;
};

// How many design points of a box, one a point, `is` picks.
template <typename Is> int countIn(const platform::Image& image, const Box& b, Is is) {
    int n = 0;
    for (float y = b.y0; y < b.y1; y += 1)
        for (float x = b.x0; x < b.x1; x += 1) n += is(at(image, x, y));
    return n;
}

// Ink of a card's red suits, and of its black ones.
inline bool redInk(Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; }
inline bool blackInk(Rgb c) { return c.r < 70 && c.g < 70 && c.b < 70; }

} // namespace vqtest
