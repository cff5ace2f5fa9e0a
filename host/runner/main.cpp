// The host runner: starts a JVM with the host's Java classes, has Java load
// the game library, makes the GL surface (an offscreen EGL pbuffer, or an
// SDL2 window when a display is there), calls the renderer start-up native
// and runs frames, feeding input through the natives the Java side calls.
#include "EngineCalls.h"
#include "GameServer.h"
#include "HostJvm.h"
#include "Script.h"
#include "Surface.h"

#include "platform/Director.h"
#include "platform/Jni.h"
#include "platform/Screenshot.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void usage(std::FILE* out) {
    std::fprintf(out,
        "usage: velqora [options]\n"
        "  --smoke              start the JVM, load the library, check JNI_OnLoad, then exit\n"
        "  --headless           draw offscreen (EGL pbuffer), frames as fast as possible\n"
        "  --window             draw in a window (SDL2), 60 frames a second;\n"
        "                       the default is a window when a display is there\n"
        "  --size WxH           surface size in pixels (default 960x640)\n"
        "  --frames N           run N frames, then exit (default: 600 headless, a window until closed)\n"
        "  --screenshot N:FILE  save frame N as a PNG file (repeatable)\n"
        "  --script FILE        timed touches, keys, background/foreground and context loss:\n"
        "                       one '<frame> <action> [args]' a line, actions tap X Y,\n"
        "                       down|move|up|cancel ID X Y, back, home, background,\n"
        "                       foreground, lose-context, screenshot FILE\n"
        "                       (X Y in surface pixels from the top left)\n"
        "  --documents DIR      the documents folder\n"
        "  --server URL         the game server's JSON-RPC address\n"
        "  --plugin FILE        a shared library whose vq_plugin_start() runs once,\n"
        "                       on the GL thread, after the first frame (tests)\n"
        "In a window the mouse is a finger, Escape is the back key, Home or H the home key.\n");
}

void say(const char* format, const std::string& text = "") {
    std::printf("velqora: ");
    std::printf(format, text.c_str());
    std::printf("\n");
    std::fflush(stdout);
}

[[noreturn]] void finish(int status) {
    // The JVM and the game's worker threads are still running: leave without
    // running static destructors under them.
    std::fflush(nullptr);
    _exit(status);
}

struct Options {
    bool smoke = false;
    int mode = 0;  // 0 auto, 1 headless, 2 window
    int width = 960, height = 640;
    long frames = -1;
    std::string scriptPath, documents, server, plugin;
    vqhost::Script screenshots;
};

bool parseSize(const char* text, int& w, int& h) {
    return std::sscanf(text, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--smoke") o.smoke = true;
        else if (a == "--headless") o.mode = 1;
        else if (a == "--window") o.mode = 2;
        else if (i + 1 == argc) return false;  // every other option takes a value
        else if (const char* v = argv[++i]; a == "--size") {
            if (!parseSize(v, o.width, o.height)) return false;
        } else if (a == "--frames") {
            char* end = nullptr;
            o.frames = std::strtol(v, &end, 10);
            if (*end || o.frames < 0) return false;
        } else if (a == "--screenshot") {
            const char* colon = std::strchr(v, ':');
            if (!colon || colon == v || !colon[1]) return false;
            char* end = nullptr;
            long frame = std::strtol(v, &end, 10);
            if (end != colon || frame < 0) return false;
            vqhost::ScriptEvent e{};
            e.kind = vqhost::ScriptEvent::Kind::Screenshot;
            e.path = colon + 1;
            o.screenshots.add(frame, e);
        } else if (a == "--script") o.scriptPath = v;
        else if (a == "--documents") o.documents = v;
        else if (a == "--plugin") o.plugin = v;
        else if (a == "--server") o.server = v;
        else return false;
    }
    return true;
}

// Runs frames and feeds the engine its input.
class Runner : public vqhost::InputSink {
public:
    Runner(vqhost::EngineCalls& calls, std::unique_ptr<vqhost::Surface> surface)
        : calls_(calls), surface_(std::move(surface)) {}

    void touchDown(int id, float x, float y) override { calls_.touchDown(id, x, y); }
    void touchMove(int id, float x, float y) override { calls_.touchMove(id, x, y); }
    void touchUp(int id, float x, float y) override { calls_.touchUp(id, x, y); }
    void backKey() override {
        bool consumed = calls_.backKey();
        say("back key %s", consumed ? "consumed" : "not consumed");
    }
    void homeKey() override {
        calls_.homeKey();
        say("home key");
    }
    void background() override {
        if (backgrounded_) return;
        backgrounded_ = true;
        calls_.pause();
        say("background");
    }
    void foreground() override {
        if (!backgrounded_) return;
        backgrounded_ = false;
        calls_.resume();
        say("foreground");
    }

    bool loseContext() {
        std::string error;
        if (!surface_->recreateContext(&error)) {
            say("GL context could not be made anew: %s", error);
            return false;
        }
        calls_.surfaceCreated(surface_->width(), surface_->height());
        say("GL context lost and made anew");
        return true;
    }

    bool screenshot(const std::string& path, long frame) {
        if (!platform::Screenshot::save(path, surface_->width(), surface_->height())) {
            say("screenshot %s failed", path);
            return false;
        }
        say(("screenshot of frame " + std::to_string(frame) + ": %s").c_str(), path);
        return true;
    }

    // Runs the frames; true when everything went cleanly.
    bool run(long frames, const vqhost::Script& script, const vqhost::Script& screenshots,
             void (*pluginStart)() = nullptr) {
        using Kind = vqhost::ScriptEvent::Kind;
        calls_.surfaceCreated(surface_->width(), surface_->height());
        bool clean = !calls_.failed();
        auto next = std::chrono::steady_clock::now();
        long frame = 0;
        for (; frames < 0 || frame < frames; ++frame) {
            if (!surface_->pollEvents(*this)) break;
            std::vector<std::string> shots;
            bool contextGone = false;
            for (const auto& e : script.eventsAt(frame)) {
                switch (e.kind) {
                case Kind::Down: touchDown(e.id, e.x, e.y); break;
                case Kind::Move: touchMove(e.id, e.x, e.y); break;
                case Kind::Up: touchUp(e.id, e.x, e.y); break;
                case Kind::Cancel: calls_.touchCancel(e.id, e.x, e.y); break;
                case Kind::Back: backKey(); break;
                case Kind::Home: homeKey(); break;
                case Kind::Background: background(); break;
                case Kind::Foreground: foreground(); break;
                case Kind::LoseContext: contextGone = !loseContext(); break;
                case Kind::Screenshot: shots.push_back(e.path); break;
                }
            }
            // Without a GL context there is nothing to draw on, nor to present.
            if (contextGone) {
                clean = false;
                break;
            }
            for (const auto& e : screenshots.eventsAt(frame)) shots.push_back(e.path);
            // A paused activity draws no frames.
            if (!backgrounded_) calls_.drawFrame();
            if (frame == 0 && pluginStart) pluginStart();
            for (GLenum err = glGetError(); err != GL_NO_ERROR; err = glGetError()) {
                std::printf("velqora: GL error 0x%04x in frame %ld\n", err, frame);
                clean = false;
            }
            for (const auto& path : shots) clean = screenshot(path, frame) && clean;
            surface_->present();
            if (surface_->paced()) {
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(platform::Director::shared().getAnimationInterval()));
                auto now = std::chrono::steady_clock::now();
                if (next > now) std::this_thread::sleep_until(next);
                else next = now;
            }
        }
        say("%s frames run", std::to_string(frame));
        return clean && !calls_.failed();
    }

private:
    vqhost::EngineCalls& calls_;
    std::unique_ptr<vqhost::Surface> surface_;
    bool backgrounded_ = false;
};

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (argc == 2 && !std::strcmp(argv[1], "--help")) {
        usage(stdout);
        return 0;
    }
    if (!parseOptions(argc, argv, o)) {
        usage(stderr);
        return 2;
    }
    vqhost::Script script;
    std::string error;
    if (!o.scriptPath.empty() && !script.load(o.scriptPath, &error)) {
        std::fprintf(stderr, "velqora: %s\n", error.c_str());
        return 2;
    }
    // Settings and the documents folder, before the library reads them.
    // Without --server the game talks to a local game server of its own.
    std::unique_ptr<vqserver::GameServer> server;
    if (o.server.empty()) {
        server = std::make_unique<vqserver::GameServer>(vqserver::GameServer::defaultOptions());
        if (!server->start(error) || !server->answers(error)) {
            std::fprintf(stderr, "velqora: local game server: %s\n", error.c_str());
            return 1;
        }
        setenv("VELQORA_SERVER_URL", server->url("/rpc/").c_str(), 1);
        setenv("VELQORA_SERVER_ROOT_URL", server->url("/").c_str(), 1);
        setenv("VELQORA_ASSETS_URL", server->url("/assets").c_str(), 1);
        say("game server %s", server->url("/").c_str());
    }
    if (!o.server.empty()) setenv("VELQORA_SERVER_URL", o.server.c_str(), 1);
    if (!o.documents.empty()) setenv("VELQORA_DOCUMENTS", o.documents.c_str(), 1);

    vqhost::JvmOptions options;
    options.classPath = vqhost::defaultClassPath();
    if (!o.documents.empty()) options.properties.push_back("velqora.documents=" + o.documents);
    JavaVM* vm = vqhost::startJvm(options, &error);
    if (!vm) {
        std::fprintf(stderr, "velqora: %s\n", error.c_str());
        return 1;
    }
    say("JVM up");
    if (!vqhost::systemLoad(vm, vqhost::defaultLibraryPath(), &error)) {
        std::fprintf(stderr, "velqora: %s\n", error.c_str());
        finish(1);
    }
    say("library loaded");
    if (platform::Jni::javaVM() != vm) {
        std::fprintf(stderr, "velqora: JNI_OnLoad did not hand the VM to the library\n");
        finish(1);
    }
    say("JNI_OnLoad answered");
    if (o.smoke) finish(0);

    vqhost::EngineCalls calls;
    if (!calls.bind(platform::Jni::env(), &error)) {
        std::fprintf(stderr, "velqora: %s\n", error.c_str());
        finish(1);
    }
    std::unique_ptr<vqhost::Surface> surface;
    if (o.mode != 1) {
        surface = vqhost::makeWindowSurface(o.width, o.height, &error);
        if (!surface && o.mode == 2) {
            std::fprintf(stderr, "velqora: no window: %s\n", error.c_str());
            finish(1);
        }
    }
    bool windowed = surface != nullptr;
    if (!surface) surface = vqhost::makeOffscreenSurface(o.width, o.height, &error);
    if (!surface) {
        std::fprintf(stderr, "velqora: no GL surface: %s\n", error.c_str());
        finish(1);
    }
    say(windowed ? "window %s" : "offscreen surface %s",
        std::to_string(surface->width()) + "x" + std::to_string(surface->height()));
    long frames = o.frames >= 0 ? o.frames : (windowed ? -1 : 600);
    void (*pluginStart)() = nullptr;
    if (!o.plugin.empty()) {
        void* plugin = dlopen(o.plugin.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (plugin) pluginStart = reinterpret_cast<void (*)()>(dlsym(plugin, "vq_plugin_start"));
        if (!pluginStart) {
            std::fprintf(stderr, "velqora: plugin %s: %s\n", o.plugin.c_str(), dlerror());
            finish(1);
        }
        say("plugin %s", o.plugin);
    }
    Runner runner(calls, std::move(surface));
    bool clean = runner.run(frames, script, o.screenshots, pluginStart);
    say(clean ? "clean run" : "run FAILED");
    finish(clean ? 0 : 3);
}
