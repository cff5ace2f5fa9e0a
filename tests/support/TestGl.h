#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace vqhost {
class EglSurface;
}

namespace vqtest {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};
std::ostream& operator<<(std::ostream& os, const Rgba& c);

// A real GL ES 2.0 context (Mesa llvmpipe through EGL) on an offscreen
// pbuffer, current on the constructing thread while this lives. Aborts the
// test process when no context can be made: GL tests need one.
class GlContext {
public:
    explicit GlContext(int width = 64, int height = 64);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    int width() const;
    int height() const;

    // Destroys the context and its surface and makes a fresh one current:
    // every GL object made so far is gone, as after a lost context.
    void recreate();

    // One pixel, with (0, 0) the bottom-left corner (GL's convention).
    Rgba pixel(int x, int y) const;
    // The whole surface, rows bottom-up, RGBA.
    std::vector<Rgba> pixels() const;
    // Fills the surface with one colour (also clears any scissor box).
    void clear(Rgba colour);

private:
    std::unique_ptr<vqhost::EglSurface> surface_;
    int width_, height_;
};

// The number of pixels of a read-back surface that differ from `colour`
// within the rectangle [x0, x1) x [y0, y1) (bottom-left origin).
int countNot(const std::vector<Rgba>& pixels, int width, Rgba colour, int x0, int y0, int x1, int y1);

} // namespace vqtest
