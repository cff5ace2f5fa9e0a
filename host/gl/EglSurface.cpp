/*
 * Builds an offscreen GL ES 2.0 context in steps: shared display, config, pbuffer surface,
 * context. A step that fails writes its reason to error, if given, and create returns null. The
 * caller must then call makeCurrent before issuing GL commands, and the destructor undoes what was
 * built except the display.
 */
#include "EglSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <mutex>

namespace vqhost {

namespace {

// One EGL display per process, initialised once and kept: terminating it
// while another surface lives would invalidate that surface too.
EGLDisplay display(std::string* error) {
    static EGLDisplay dpy = EGL_NO_DISPLAY;
    static std::string failure;
    static std::once_flag once;
    // The set-up runs once even when threads race here. A failure is kept too: later calls report
    // the same text without trying again.
    std::call_once(once, [] {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        // The query returns null where EGL has no client extensions, and a std::string must not be
        // built from null.
        std::string exts = clientExts ? clientExts : "";
        if (getPlatformDisplay && exts.find("EGL_MESA_platform_surfaceless") != std::string::npos)
            dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (dpy == EGL_NO_DISPLAY) dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        EGLint major = 0, minor = 0;
        if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
            failure = "no EGL display could be initialised";
            // A display that failed to initialise is reset, so the check below covers both kinds
            // of failure.
            dpy = EGL_NO_DISPLAY;
        }
    });
    if (dpy == EGL_NO_DISPLAY && error) *error = failure;
    return dpy;
}

} // namespace

struct EglSurface::Handles {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;
};

std::unique_ptr<EglSurface> EglSurface::create(int width, int height, std::string* error) {
    EGLDisplay dpy = display(error);
    if (dpy == EGL_NO_DISPLAY) return nullptr;
    if (width <= 0 || height <= 0) {
        if (error) *error = "surface size must be positive";
        return nullptr;
    }
    const EGLint configAttribs[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 16,
        EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, so the count is checked as well. The sizes asked
    // for are minimums.
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1) {
        if (error) *error = "no EGL config for an RGBA8 GL ES 2.0 pbuffer";
        return nullptr;
    }
    // The bound API is per-thread state and decides which kind of context eglCreateContext makes,
    // so it is set on each call.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        if (error) *error = "eglBindAPI(GL ES) failed";
        return nullptr;
    }
    // The constructor is private, so std::make_unique can't reach it. From here on, an early
    // return destroys s, and the destructor frees whatever handles were already made.
    std::unique_ptr<EglSurface> s(new EglSurface());
    s->h_ = std::make_unique<Handles>();
    s->h_->display = dpy;
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    s->h_->surface = eglCreatePbufferSurface(dpy, config, surfaceAttribs);
    if (s->h_->surface == EGL_NO_SURFACE) {
        if (error) *error = "eglCreatePbufferSurface failed";
        return nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    s->h_->context = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttribs);
    if (s->h_->context == EGL_NO_CONTEXT) {
        if (error) *error = "eglCreateContext(GL ES 2.0) failed";
        return nullptr;
    }
    s->width_ = width;
    s->height_ = height;
    return s;
}

EglSurface::~EglSurface() {
    if (!h_) return;
    // EGL puts off destroying a context that is still current, so it is released first when this
    // thread holds it. Another surface's current context is left alone.
    if (eglGetCurrentContext() == h_->context) releaseCurrent();
    if (h_->context != EGL_NO_CONTEXT) eglDestroyContext(h_->display, h_->context);
    if (h_->surface != EGL_NO_SURFACE) eglDestroySurface(h_->display, h_->surface);
}

bool EglSurface::makeCurrent() {
    // The one pbuffer serves for both drawing and reading.
    return eglMakeCurrent(h_->display, h_->surface, h_->surface, h_->context) == EGL_TRUE;
}

void EglSurface::releaseCurrent() {
    eglMakeCurrent(h_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool EglSurface::swapBuffers() {
    return eglSwapBuffers(h_->display, h_->surface) == EGL_TRUE;
}

std::string currentRenderer() {
    // glGetString needs a current context, so its absence is answered before the call.
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) return "";
    const GLubyte* r = glGetString(GL_RENDERER);
    return r ? reinterpret_cast<const char*>(r) : "";
}

} // namespace vqhost
