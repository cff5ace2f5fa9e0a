#pragma once

#include <memory>
#include <string>

namespace vqhost {

// What a window reports, in surface pixels with the origin at the top left.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void touchDown(int id, float x, float y) = 0;
    virtual void touchMove(int id, float x, float y) = 0;
    virtual void touchUp(int id, float x, float y) = 0;
    virtual void backKey() = 0;
    virtual void homeKey() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    // Whether the game's keyboard is open: typing goes to it only then.
    virtual bool keyboardShown() = 0;
    // Typed UTF-8 text ("\n" for the return key), and the delete key.
    virtual void typeText(const std::string& text) = 0;
    virtual void deleteKey() = 0;
};

// The GL surface the runner draws on, with its context current on the
// runner's thread (the GL thread).
class Surface {
public:
    virtual ~Surface() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Destroys the GL context and makes a new one current (a lost context).
    virtual bool recreateContext(std::string* error) = 0;
    virtual void present() = 0;
    // Hands pending window events to the sink; false once the window is closed.
    virtual bool pollEvents(InputSink& sink) = 0;
    // Windows show frames at the frame interval; offscreen surfaces run flat out.
    virtual bool paced() const = 0;
};

std::unique_ptr<Surface> makeOffscreenSurface(int width, int height, std::string* error);
// Null when there is no display or no SDL2 in this build.
std::unique_ptr<Surface> makeWindowSurface(int width, int height, std::string* error);

} // namespace vqhost
