// The headless surface: an EGL pbuffer.
#include "EglSurface.h"
#include "Surface.h"

#include <GLES2/gl2.h>

namespace vqhost {

namespace {

class OffscreenSurface : public Surface {
public:
    OffscreenSurface(int w, int h) : w_(w), h_(h) {}
    bool open(std::string* error) {
        egl_ = EglSurface::create(w_, h_, error);
        if (!egl_) return false;
        if (!egl_->makeCurrent()) {
            if (error) *error = "eglMakeCurrent failed";
            return false;
        }
        return true;
    }
    int width() const override { return w_; }
    int height() const override { return h_; }
    bool recreateContext(std::string* error) override {
        egl_.reset();
        return open(error);
    }
    // A pbuffer is never shown, so nothing makes the driver finish its frames:
    // without the wait their commands pile up and memory grows every frame.
    void present() override {
        glFinish();
        egl_->swapBuffers();
    }
    bool pollEvents(InputSink&) override { return true; }
    bool paced() const override { return false; }

private:
    int w_, h_;
    std::unique_ptr<EglSurface> egl_;
};

} // namespace

std::unique_ptr<Surface> makeOffscreenSurface(int width, int height, std::string* error) {
    auto s = std::make_unique<OffscreenSurface>(width, height);
    if (!s->open(error)) return nullptr;
    return s;
}

} // namespace vqhost
