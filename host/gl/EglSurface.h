#pragma once

#include <memory>
#include <string>

namespace vqhost {

// An offscreen GL ES 2.0 context on an EGL pbuffer surface. The display is the
// Mesa surfaceless platform when it is there (no window system needed), else
// EGL's default display. The context is current on no thread until
// makeCurrent(); destroying the object destroys the context and the surface,
// which is what a lost GL context looks like to the engine.
class EglSurface {
public:
    // Null on failure, with the reason in error.
    static std::unique_ptr<EglSurface> create(int width, int height, std::string* error);
    ~EglSurface();
    EglSurface(const EglSurface&) = delete;
    EglSurface& operator=(const EglSurface&) = delete;

    // Makes the context and surface current on the calling thread.
    bool makeCurrent();
    // Leaves the calling thread with no current context.
    void releaseCurrent();
    bool swapBuffers();

    int width() const { return width_; }
    int height() const { return height_; }

private:
    EglSurface() = default;
    struct Handles;
    std::unique_ptr<Handles> h_;
    int width_ = 0;
    int height_ = 0;
};

// The GL renderer string of the current context ("" when none).
std::string currentRenderer();

} // namespace vqhost
