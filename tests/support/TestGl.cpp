/*
 * Keeps an offscreen GL surface current and reads its pixels back for comparison. Construction and
 * recreate() share one helper that makes the surface, makes its context current and sets the
 * viewport. The read-backs and clear() then work on whatever context is current on the calling
 * thread. countNot() needs no GL: it scans a vector such as pixels() returns.
 */
#include "TestGl.h"

#include "EglSurface.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vqtest {

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

namespace {

std::unique_ptr<vqhost::EglSurface> makeCurrentSurface(int width, int height) {
    std::string error;
    auto s = vqhost::EglSurface::create(width, height, &error);
    if (!s || !s->makeCurrent()) {
        std::fprintf(stderr, "test GL context: %s\n", s ? "eglMakeCurrent failed" : error.c_str());
        std::abort();
    }
    glViewport(0, 0, width, height);
    return s;
}

} // namespace

GlContext::GlContext(int width, int height)
    : surface_(makeCurrentSurface(width, height)), width_(width), height_(height) {}

GlContext::~GlContext() = default;

int GlContext::width() const { return width_; }
int GlContext::height() const { return height_; }

void GlContext::recreate() {
    // Released before the next one is made; a plain assignment would build the new surface while
    // the old one was still alive.
    surface_.reset();
    surface_ = makeCurrentSurface(width_, height_);
}

Rgba GlContext::pixel(int x, int y) const {
    Rgba c;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c);
    return c;
}

std::vector<Rgba> GlContext::pixels() const {
    std::vector<Rgba> out(static_cast<std::size_t>(width_) * height_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

void GlContext::clear(Rgba c) {
    // glClear respects the scissor box, so one left enabled would keep part of the surface
    // uncleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Rows follow pixels(), bottom row first: with width 64, point (3, 2) is element 2 * 64 + 3 = 131.
int countNot(const std::vector<Rgba>& pixels, int width, Rgba colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pixels[static_cast<std::size_t>(y) * width + x] != colour) ++n;
    return n;
}

} // namespace vqtest
