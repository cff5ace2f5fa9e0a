#pragma once

// Helpers for tests that draw textured quads and read the pixels back.

#include "platform/GLStateCache.h"
#include "platform/Image.h"
#include "platform/MatrixStack.h"

#include "TestGl.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace vqtest {

// Units of pixels, (0, 0) bottom left, premultiplied blending as the game draws.
inline void pixelSpace(int width, int height) {
    platform::MatrixStack::reset();
    platform::MatrixStack::setMode(platform::MatrixMode::Projection);
    platform::MatrixStack::load(platform::Mat4::orthographic(0, float(width), 0, float(height), -1, 1));
    platform::MatrixStack::setMode(platform::MatrixMode::ModelView);
    platform::GLStateCache::invalidate();
    platform::GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// An image of w x h pixels (top-left origin) whose pixel (x, y) is f(x, y).
template <typename F> platform::Image makeImage(unsigned w, unsigned h, F f) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) {
            const Rgba c = f(x, y);
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    platform::Image img;
    img.initWithRgba(w, h, std::move(px));
    return img;
}

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// Quadrants, top-left origin: red top left, green top right, blue bottom
// left, white bottom right.
inline Rgba quadrant(unsigned x, unsigned y, unsigned w, unsigned h) {
    const bool right = x >= w / 2, bottom = y >= h / 2;
    return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
}

inline platform::Image quadrantImage(unsigned w, unsigned h) {
    return makeImage(w, h, [w, h](unsigned x, unsigned y) { return quadrant(x, y, w, h); });
}

inline bool near(const Rgba& a, const Rgba& b, int tolerance = 2) {
    auto d = [](int u, int v) { return u > v ? u - v : v - u; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance &&
           d(a.a, b.a) <= tolerance;
}

} // namespace vqtest
