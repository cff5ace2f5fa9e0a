// The windowed surface: an SDL2 window with a GL ES 2.0 context. The mouse
// is touch 0; Escape is the back key, Home or H the home key; minimising the
// window sends the activity to the background. While the game's keyboard is
// open, SDL's text input is on: typed text goes to the game, Backspace
// deletes and Return ends the entry; while it is closed Backspace is the back
// key.
#include "Surface.h"

#ifdef VQ_HAVE_SDL2

#include "platform/AudioEngine.h"

#include <SDL.h>

#include <cstdlib>

namespace vqhost {

namespace {

class WindowSurface : public Surface {
public:
    ~WindowSurface() override {
        platform::AudioEngine::shared().closeOutput();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // Opens the window on the display `driver` ("x11" or "wayland") names.
    // Only these: given no display, SDL would fall back to drawing nowhere.
    bool open(const char* driver, int w, int h, std::string* error) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(error);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow("Velqora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_OPENGL);
        if (!window_) return fail(error);
        SDL_GL_GetDrawableSize(window_, &w_, &h_);
        SDL_StopTextInput();  // SDL starts with it on: off until the game opens its keyboard
        // A window plays sound; without a device the game runs silent.
        platform::AudioEngine::shared().openOutput();
        return makeContext(error);
    }

    int width() const override { return w_; }
    int height() const override { return h_; }

    bool recreateContext(std::string* error) override {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        return makeContext(error);
    }

    void present() override { SDL_GL_SwapWindow(window_); }

    bool pollEvents(InputSink& sink) override {
        const bool typing = sink.keyboardShown();
        if (typing != SDL_IsTextInputActive()) {
            if (typing) SDL_StartTextInput();
            else SDL_StopTextInput();
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !down_) {
                    down_ = true;
                    sink.touchDown(0, px(e.button.x), py(e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (down_) sink.touchMove(0, px(e.motion.x), py(e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && down_) {
                    down_ = false;
                    sink.touchUp(0, px(e.button.x), py(e.button.y));
                }
                break;
            case SDL_TEXTINPUT:
                if (typing) sink.typeText(e.text.text);
                break;
            case SDL_KEYDOWN:
                if (typing && e.key.keysym.sym == SDLK_BACKSPACE) {
                    sink.deleteKey();  // repeats while held, as a keyboard does
                    break;
                }
                if (typing && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
                    if (!e.key.repeat) sink.typeText("\n");
                    break;
                }
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                    e.key.keysym.sym == SDLK_AC_BACK)
                    sink.backKey();
                else if (e.key.keysym.sym == SDLK_HOME || e.key.keysym.sym == SDLK_h)
                    sink.homeKey();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) sink.background();
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED) sink.foreground();
                break;
            default:
                break;
            }
        }
        return true;
    }

    bool paced() const override { return true; }

private:
    static bool fail(std::string* error) {
        if (error) *error = std::string("SDL: ") + SDL_GetError();
        return false;
    }
    bool makeContext(std::string* error) {
        context_ = SDL_GL_CreateContext(window_);
        if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) return fail(error);
        SDL_GL_SetSwapInterval(0);  // the runner paces frames itself
        return true;
    }
    // Window coordinates to drawable pixels.
    float px(int x) const { return x * scale(); }
    float py(int y) const { return y * scale(); }
    float scale() const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        return ww > 0 ? float(w_) / ww : 1.0f;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int w_ = 0, h_ = 0;
    bool down_ = false;
};

} // namespace

std::unique_ptr<Surface> makeWindowSurface(int width, int height, std::string* error) {
    struct Display {
        const char* variable;
        const char* driver;
    };
    std::string reasons;
    for (const Display& d : {Display{"DISPLAY", "x11"}, Display{"WAYLAND_DISPLAY", "wayland"}}) {
        const char* name = std::getenv(d.variable);
        if (!name || !*name) continue;
        auto s = std::make_unique<WindowSurface>();
        std::string why;
        if (s->open(d.driver, width, height, &why)) return s;
        s.reset();
        reasons += (reasons.empty() ? "" : "; ") + std::string("cannot open the display ") + d.variable + "=" + name +
                   " (" + why + ")";
    }
    if (error) *error = reasons.empty() ? "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)" : reasons;
    return nullptr;
}

} // namespace vqhost

#else

namespace vqhost {

std::unique_ptr<Surface> makeWindowSurface(int, int, std::string* error) {
    if (error) *error = "this build has no SDL2";
    return nullptr;
}

} // namespace vqhost

#endif
