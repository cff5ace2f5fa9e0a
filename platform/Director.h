#pragma once

#include "platform/Geometry.h"
#include "platform/Layer.h"

namespace platform {

class GLView;
class Scene;

// The engine's director: runs the one scene, one main-loop step per frame,
// on the GL thread (the thread that calls mainLoop).
class Director {
public:
    static Director& shared();

    // Null until the application hands over the GL view.
    GLView* getOpenGLView() const { return view_; }
    // Sets the view and the GL defaults for its frame size.
    void setOpenGLView(GLView* view);
    // The view's frame size in pixels ((0, 0) without a view).
    Size getWinSize() const;
    Size getWinSizeInPixels() const { return getWinSize(); }

    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    // The frame interval the host paces frames by, in seconds.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }

    // Runs the first scene (retained): it enters at the start of the next
    // frame, then is drawn every frame. Only one scene is ever run here; a
    // second call is refused (logged).
    void runWithScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    // Exits and releases the running scene and stops the animation; a new
    // scene may then be run.
    void end();

    // While stopped, frames draw nothing.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // One frame: draws the scene while animating, then drains the GL
    // thread's autorelease pool.
    void mainLoop();
    // Clears, enters a scene waiting to run, and draws the running scene.
    void drawScene();
    unsigned long getTotalFrames() const { return frames_; }

    // Blending for premultiplied alpha, no depth test, black clear colour,
    // the viewport and a 2D projection in pixels with the origin at the
    // bottom left.
    void setGLDefaultValues();
    void setProjection();
    void setAlphaBlending(bool on);
    void setDepthTest(bool on);

    // Between view locations (origin top left) and GL locations (origin bottom left).
    Point convertToGL(const Point& viewPoint) const;
    Point convertToUI(const Point& glPoint) const;

    TouchDispatcher& getTouchDispatcher() { return touches_; }

private:
    Director() = default;
    void setNextScene();

    GLView* view_ = nullptr;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60;
    bool animating_ = false;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    unsigned long frames_ = 0;
    TouchDispatcher touches_;
};

} // namespace platform
