/*
 * Runs one scene and draws it a frame at a time through the GL view. runWithScene retains the
 * scene and parks it in next_; the next drawn frame moves it to running_, enters it and visits its
 * nodes. end exits and releases whatever is held. GL defaults are set when a view is attached, so
 * a GL context must be current then.
 */
#include "platform/Director.h"

#include "platform/GLStateCache.h"
#include "platform/GLView.h"
#include "platform/Log.h"
#include "platform/MatrixStack.h"
#include "platform/Node.h"

#include <GLES2/gl2.h>

namespace platform {

Director& Director::shared() {
    static Director* d = new Director();  // lives for the process
    return *d;
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
    if (view_) setGLDefaultValues();
}

Size Director::getWinSize() const { return view_ ? view_->getFrameSize() : Size(); }

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) interval_ = seconds;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_ || next_) {
        logTag("Director", "a scene runs already; runWithScene refused");
        return;
    }
    scene->retain();
    next_ = scene;
    startAnimation();
}

void Director::end() {
    if (running_) {
        running_->onExit();
        running_->release();
        running_ = nullptr;
    }
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    stopAnimation();
}

void Director::setNextScene() {
    // The reference taken in runWithScene moves along, so there is no retain here. running_ is
    // null before this, as runWithScene refuses a second scene.
    running_ = next_;
    next_ = nullptr;
    running_->onEnter();
}

void Director::mainLoop() {
    if (animating_) drawScene();
    // Drained even when not animating, so autoreleased objects do not pile up.
    AutoreleasePool::threadPool().drain();
}

void Director::drawScene() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (next_) setNextScene();
    MatrixStack::setMode(MatrixMode::ModelView);
    MatrixStack::push();
    if (running_) running_->visit();
    // Selected again because a visit may leave another mode, and the pop must match the push
    // above.
    MatrixStack::setMode(MatrixMode::ModelView);
    MatrixStack::pop();
    ++frames_;
}

void Director::setGLDefaultValues() {
    setAlphaBlending(true);
    setDepthTest(false);
    setProjection();
    glClearColor(0, 0, 0, 1);
}

void Director::setProjection() {
    Size s = getWinSize();
    glViewport(0, 0, GLsizei(s.width), GLsizei(s.height));
    MatrixStack::setMode(MatrixMode::Projection);
    MatrixStack::loadIdentity();
    // An empty size would divide by zero in the projection, so the identity stays.
    if (s.width > 0 && s.height > 0)
        MatrixStack::multiply(Mat4::orthographic(0, s.width, 0, s.height, -1024, 1024));
    MatrixStack::setMode(MatrixMode::ModelView);
    MatrixStack::loadIdentity();
}

void Director::setAlphaBlending(bool on) {
    // Expects colours already multiplied by alpha: half-transparent red (0.5, 0, 0, 0.5) over
    // white gives (1, 0.5, 0.5).
    if (on) GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else GLStateCache::blendFunc(GL_ONE, GL_ZERO);
}

void Director::setDepthTest(bool on) {
    if (on) {
        glClearDepthf(1);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

// Flips y between top-left and bottom-left origins: at height 640, 100 becomes 540. The flip is
// its own inverse, so convertToUI is the same.
Point Director::convertToGL(const Point& p) const { return Point(p.x, getWinSize().height - p.y); }

Point Director::convertToUI(const Point& p) const { return Point(p.x, getWinSize().height - p.y); }

} // namespace platform
