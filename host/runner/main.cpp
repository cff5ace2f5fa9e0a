// The host runner: starts a JVM with the host's Java classes, has Java load
// the game library, makes the GL surface (an offscreen EGL pbuffer, or an
// SDL2 window when a display is there), calls the renderer start-up native
// and runs frames, feeding input through the natives the Java side calls.
#include "EngineCalls.h"
#include "GameServer.h"
#include "HostJvm.h"
#include "JavaSide.h"
#include "Script.h"
#include "Surface.h"

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Jni.h"
#include "platform/Screenshot.h"

#include <GLES2/gl2.h>

#include <cerrno>
#include <chrono>
#include <dlfcn.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// Written by hand, so a new option needs its entry here as well as its branch in parseOptions().
void usage(std::FILE* out) {
    std::fprintf(out,
        "usage: velqora [options]\n"
        "  -h, --help           this text\n"
        "  --smoke              start the JVM, load the library, check JNI_OnLoad, then exit\n"
        "  --headless           draw offscreen (EGL pbuffer), frames as fast as possible\n"
        "  --window             draw in a window (SDL2), 60 frames a second;\n"
        "                       the default is a window when a display is there\n"
        "  --size WxH           surface size in pixels (default 960x640)\n"
        "  --frames N           run N frames, then exit (default: 1200 headless, a window until closed)\n"
        "  --screenshot N:FILE  save frame N as a PNG file (repeatable)\n"
        "  --last-frame FILE    save the last frame run as a PNG file; drawing offscreen\n"
        "                       for want of a display, with no screenshot asked for, the\n"
        "                       last frame goes to $VELQORA_LAST_FRAME, else\n"
        "                       $HOME/.local/share/velqora/last-frame.png (an empty\n"
        "                       VELQORA_LAST_FRAME turns that off)\n"
        "  --script FILE        timed touches, keys, background/foreground and context loss:\n"
        "                       one '<frame> <action> [args]' a line, actions tap X Y,\n"
        "                       down|move|up|cancel ID X Y, back, home, background,\n"
        "                       foreground, lose-context, screenshot FILE, text WORDS...,\n"
        "                       key backspace|return (typing reaches the game while its\n"
        "                       keyboard is open), server-down (the runner's own game\n"
        "                       server stops), server-up [DIR] (it starts again on the\n"
        "                       same port, on the data folder DIR when given)\n"
        "                       (X Y in surface pixels from the top left; '#' starts a comment)\n"
        "  --documents DIR      the documents folder, made when missing (default:\n"
        "                       $VELQORA_DOCUMENTS, else $HOME/.local/share/velqora/documents)\n"
        "  --server URL         the game server's JSON-RPC address\n"
        "  --calls FILE         write the library's calls into the Java side to FILE, one a line\n"
        "  --plugin FILE        a shared library whose vq_plugin_start() runs once,\n"
        "                       on the GL thread, after the first frame (tests); its\n"
        "                       vq_plugin_frame(long N), when it has one, runs on the\n"
        "                       GL thread at the start of each later frame N, before\n"
        "                       the frame's input (measurements)\n"
        "In a window the mouse is a finger, Escape is the back key, Home or H the home key;\n"
        "while the game's keyboard is open, typing goes to it, Backspace deletes and\n"
        "Return ends the entry.\n");
}

// Prints one progress line. The format may hold at most one %s, which takes the text; a format
// without one ignores it. The flush after each line keeps the output in order when stdout is a
// pipe or a file.
void say(const char* format, const std::string& text = "") {
    std::printf("velqora: ");
    std::printf(format, text.c_str());
    std::printf("\n");
    std::fflush(stdout);
}

// Ends the process once the JVM is up; before that, main() simply returns. Neither this function
// nor _exit() unwinds the stack, so main()'s locals, such as the surface and the local server, are
// not destroyed.
[[noreturn]] void finish(int status) {
    // What the library handed its writer still reaches the disk, as it would
    // in a device's process after the last frame.
    if (void* library = dlopen(vqhost::defaultLibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        // RTLD_NOLOAD gives a handle only when the library is already in the process, so a run
        // whose load failed does not load it here. The flush function is looked up by name and
        // skipped when the library does not export it.
        if (auto flush = reinterpret_cast<void (*)()>(dlsym(library, "vq_flush_user_defaults"))) flush();
        dlclose(library);
    }
    // The JVM and the game's worker threads are still running: leave without
    // running static destructors under them.
    std::fflush(nullptr);
    _exit(status);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// What the command line asked for. An empty string means the option was not given, which is
// unambiguous because parseOptions() refuses empty values.
struct Options {
    bool help = false;
    bool smoke = false;
    // The last of --headless and --window on the command line wins. In auto mode a window that
    // cannot be made is no error.
    int mode = 0;  // 0 auto, 1 headless, 2 window
    int width = 960, height = 640;
    // -1 means not given; main() then picks 1200 frames offscreen or no limit in a window.
    long frames = -1;
    std::string scriptPath, documents, server, plugin, calls, lastFrame;
    // Kept apart from the events of the --script file, so reports can name the option or the
    // script line an entry came from.
    vqhost::Script screenshots;
};

// "WxH", each side a whole number of pixels from 1 to 8192.
bool parseSize(const std::string& text, int& w, int& h) {
    // Splits at the first 'x': "960x640" gives 960 and 640. w and h are written only after both
    // sides passed, so a refused text leaves the defaults alone.
    const std::size_t x = text.find('x');
    long pw = 0, ph = 0;
    if (x == std::string::npos || !vqhost::Script::parseFrame(text.substr(0, x), &pw, nullptr) ||
        !vqhost::Script::parseFrame(text.substr(x + 1), &ph, nullptr) || pw < 1 || ph < 1 || pw > 8192 || ph > 8192)
        return false;
    // The range check on the long values came first, so neither cast can lose digits.
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

// False with a message naming the option and what is wrong with it.
bool parseOptions(int argc, char** argv, Options& o, std::string* error) {
    // Lets each refusal below be one return statement that sets the message too. error must not be
    // null.
    auto bad = [&](const std::string& why) {
        *error = why;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The order of this chain matters. Flags without a value come first, then unknown names
        // are refused, then a missing value, and only then is the next argument consumed. So an
        // unknown option at the end is reported as unknown, not as lacking a value. The variable v
        // stays in scope for the branches after it.
        if (a == "-h" || a == "--help") o.help = true;
        else if (a == "--smoke") o.smoke = true;
        else if (a == "--headless") o.mode = 1;
        else if (a == "--window") o.mode = 2;
        else if (a != "--size" && a != "--frames" && a != "--screenshot" && a != "--script" && a != "--documents" &&
                 a != "--plugin" && a != "--server" && a != "--calls" && a != "--last-frame")
            return bad(a.rfind("-", 0) == 0 ? "unknown option " + quoted(a) : "unexpected argument " + quoted(a));
        else if (i + 1 == argc) return bad(a + " needs a value");
        else if (const std::string v = argv[++i]; a == "--size") {
            // --size, --frames and --screenshot judge their value themselves; the options after
            // them share the test for an empty one.
            if (!parseSize(v, o.width, o.height))
                return bad("--size " + quoted(v) + " is not WxH with W and H whole numbers from 1 to 8192");
        } else if (a == "--frames") {
            std::string why;
            if (!vqhost::Script::parseFrame(v, &o.frames, &why)) return bad("--frames " + quoted(v) + " " + why);
        } else if (a == "--screenshot") {
            // The first colon splits, so the file name may hold more of them: "5:a:b.png" saves
            // frame 5 as "a:b.png".
            const std::size_t colon = v.find(':');
            if (colon == std::string::npos || colon + 1 == v.size())
                return bad("--screenshot " + quoted(v) + " is not N:FILE (frame N saved as the PNG file FILE)");
            vqhost::ScriptEvent e{};
            long frame = 0;
            std::string why;
            if (!vqhost::Script::parseFrame(v.substr(0, colon), &frame, &why))
                return bad("--screenshot " + quoted(v) + ": the frame " + quoted(v.substr(0, colon)) + " " + why);
            e.kind = vqhost::ScriptEvent::Kind::Screenshot;
            e.path = v.substr(colon + 1);
            // Adds to the list, where the other options overwrite: repeating --screenshot asks for
            // several pictures.
            o.screenshots.add(frame, e);
        } else if (v.empty()) return bad(a + " needs a value that is not empty");
        else if (a == "--script") o.scriptPath = v;
        else if (a == "--documents") o.documents = v;
        else if (a == "--plugin") o.plugin = v;
        else if (a == "--calls") o.calls = v;
        else if (a == "--last-frame") o.lastFrame = v;
        else o.server = v;
    }
    return true;
}

// The documents folder, made when it is not there; false with the reason
// when it cannot be made or written to.
bool makeDocumentsFolder(const std::string& path, std::string* error) {
    // The error_code overload reports failure without throwing, and a folder that is already there
    // is no error.
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        *error = "cannot make the documents folder " + path + ": " + ec.message();
        return false;
    }
    // A folder that existed before may still be closed to this user, which create_directories()
    // does not notice. Making files in it takes both the write and the search permission.
    if (access(path.c_str(), W_OK | X_OK) != 0) {
        *error = "cannot write to the documents folder " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// The path in full, for messages and for the library. It works on the text alone and follows no
// symbolic links: in /home/u, "a/../b/" becomes "/home/u/b/" and then "/home/u/b".
std::string absolute(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(path, ec);
    // Without a usable current folder the path is handed back as it was given.
    if (ec) return path;
    const std::filesystem::path normal = p.lexically_normal();
    return (normal.has_filename() ? normal : normal.parent_path()).string();  // no trailing "/"
}

// The in-process game server, which a script may stop and start again on
// the same port (the game keeps its address), on another data folder if
// given.
class LocalServer {
public:
    // Begins from the default options, dropping any port or folder kept from before; up() is the
    // way to start again with those.
    bool start(std::string& error) {
        options_ = vqserver::GameServer::defaultOptions();
        return launch(error);
    }
    bool running() const { return server_ != nullptr; }
    // Empty while the server is stopped, so callers build addresses from it only after a
    // successful start.
    std::string url(const std::string& path) const { return server_ ? server_->url(path) : std::string(); }
    void down() {
        if (!server_) return say("server-down: the local game server is not running");
        // Stopped before it is destroyed; the null pointer then marks the server as down for
        // url(), down() and up().
        server_->stop();
        server_.reset();
        say("local game server stopped");
    }
    // Starts the server with the kept options. One that is still running is stopped first, so a
    // script can use server-up alone as a restart.
    bool up(const std::string& folder) {
        if (server_) down();
        // The folder stays in the options, so a later server-up without a folder uses it again.
        if (!folder.empty()) options_.dataFolder = folder;
        std::string error;
        if (!launch(error)) {
            say("server-up: %s", error);
            return false;
        }
        say("local game server started again%s", folder.empty() ? "" : " on the data folder " + folder);
        return true;
    }

private:
    // Makes a server and counts it as up only when it has started and also answers. After a
    // failure server_ is null, so the object never holds a half-started server.
    bool launch(std::string& error) {
        server_ = std::make_unique<vqserver::GameServer>(options_);
        if (!server_->start(error) || !server_->answers(error)) {
            server_.reset();
            return false;
        }
        // Keeps the port the server really got, so the next launch asks for the same one. The game
        // receives its addresses once, from main(), and would not learn of a new port.
        options_.port = server_->port();
        return true;
    }
    // Outlives the single server: the port and data folder carried from one launch to the next
    // live here.
    vqserver::GameServerOptions options_;
    // Null exactly while no server is up.
    std::unique_ptr<vqserver::GameServer> server_;
};

// Runs frames and feeds the engine its input.
class Runner : public vqhost::InputSink {
public:
    // Takes over the surface but only refers to the calls, the Java side and the server, which
    // must outlive the runner. A null server means the game talks to one given with --server; an
    // empty lastFrame means no picture of the last frame.
    Runner(vqhost::EngineCalls& calls, std::unique_ptr<vqhost::Surface> surface, vqhost::JavaSide& java,
           LocalServer* server, const std::string& lastFrame)
        : calls_(calls), surface_(std::move(surface)), java_(java), server_(server), lastFrame_(lastFrame) {}

    // The touches, keys and typing below are reached both from the surface's pollEvents() and from
    // the script events in run(), so live and scripted input take one path.
    void touchDown(int id, float x, float y) override { calls_.touchDown(id, x, y); }
    void touchMove(int id, float x, float y) override { calls_.touchMove(id, x, y); }
    void touchUp(int id, float x, float y) override { calls_.touchUp(id, x, y); }
    // Whether the game consumed the key is only reported; the run goes on either way.
    void backKey() override {
        bool consumed = calls_.backKey();
        say("back key %s", consumed ? "consumed" : "not consumed");
    }
    void homeKey() override {
        calls_.homeKey();
        say("home key");
    }
    void background() override {
        // A second background in a row is dropped, so the game sees one pause for each resume.
        // run() also relies on this when the activity finishes while already paused.
        if (backgrounded_) return;
        backgrounded_ = true;
        calls_.pause();
        say("background");
    }
    void foreground() override {
        // Without an earlier background there is nothing to resume, so the event is ignored.
        if (!backgrounded_) return;
        backgrounded_ = false;
        calls_.resume();
        say("foreground");
    }

    bool keyboardShown() override { return calls_.keyboardShown(); }
    // The keyboard's state is asked at the moment of typing. Text that comes while it is closed is
    // dropped, not kept for later, and does not make the run unclean.
    void typeText(const std::string& text) override {
        if (keyboardShown()) calls_.insertText(text);
        else say("keyboard closed: typing dropped");
    }
    void deleteKey() override {
        if (keyboardShown()) calls_.deleteBackward();
        else say("keyboard closed: typing dropped");
    }

    // Replaces the GL context and then announces the surface again, with the same call that run()
    // makes before the first frame. When it returns false there may be no context to draw on, and
    // run() stops.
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

    // Saves the picture as drawn so far. run() calls it between drawing and present(), because
    // after a buffer swap the content of the back buffer is no longer defined.
    bool screenshot(const std::string& path, long frame) {
        if (!platform::Screenshot::save(path, surface_->width(), surface_->height())) {
            say("screenshot %s failed", absolute(path));
            return false;
        }
        // The path goes in as the argument and not into the format, where a '%' in a file name
        // would be read as a conversion.
        say(("screenshot of frame " + std::to_string(frame) + " written to %s").c_str(), absolute(path));
        // Counts successful pictures only; the last-frame picture is not among them.
        ++written_;
        return true;
    }

    // The picture of the run's last frame, in a folder made when missing.
    bool saveLastFrame(long frame) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(lastFrame_).parent_path();
        // A bare file name has an empty parent and needs no folder. If the folder cannot be made,
        // ec skips the save below.
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        if (ec || !platform::Screenshot::save(lastFrame_, surface_->width(), surface_->height())) {
            say("the last frame could not be written to %s", absolute(lastFrame_));
            return false;
        }
        say(("the last frame (" + std::to_string(frame) + ") written to %s").c_str(), absolute(lastFrame_));
        return true;
    }

    // Says which screenshots were not taken (the run ended before their
    // frame), or that none were asked for; false when one is missing.
    bool reportScreenshots(const vqhost::Script& script, const vqhost::Script& screenshots, long framesRun) const {
        // Walks both lists twice: from frame 0 to count what was asked for, then from framesRun to
        // name what was not reached. After 10 frames, numbered 0 to 9, with pictures asked for at
        // 3 and 10, it counts two and reports the one at 10.
        bool complete = true;
        int asked = 0;
        for (const vqhost::Script* s : {&screenshots, &script}) {
            for (const auto& e : s->eventsFrom(0)) {
                if (e.kind != vqhost::ScriptEvent::Kind::Screenshot) continue;
                ++asked;
            }
            for (const auto& e : s->eventsFrom(framesRun)) {
                if (e.kind != vqhost::ScriptEvent::Kind::Screenshot) continue;
                say("screenshot %s was not taken: the run ended before its frame", absolute(e.path));
                complete = false;
            }
        }
        // A run that saves its last frame gets no hint about --screenshot.
        if (asked == 0 && lastFrame_.empty()) say("no screenshots were asked for (--screenshot N:FILE saves frame N)");
        else if (asked > 0) say("%s", std::to_string(written_) + " of " + std::to_string(asked) + " screenshots written");
        return complete;
    }

    // Runs the frames; true when everything went cleanly.
    bool run(long frames, const vqhost::Script& script, const vqhost::Script& screenshots,
             void (*pluginStart)() = nullptr, void (*pluginFrame)(long) = nullptr) {
        using Kind = vqhost::ScriptEvent::Kind;
        // The renderer start-up comes before any input or frame; a failure in it makes the run
        // unclean from the start.
        calls_.surfaceCreated(surface_->width(), surface_->height());
        bool clean = !calls_.failed();
        auto next = std::chrono::steady_clock::now();
        long frame = 0;
        // A negative count runs without limit, and 0 runs no frame at all.
        for (; frames < 0 || frame < frames; ++frame) {
            // Frame 0 is left out because the plugin is started only after that frame has been
            // drawn.
            if (frame > 0 && pluginFrame) pluginFrame(frame);
            // Live input comes before the frame's scripted events. False ends the run before this
            // frame is counted or drawn, and so without a last-frame picture.
            if (!surface_->pollEvents(*this)) break;
            // Pictures asked for by the script wait here until the frame has been drawn.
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
                // A break here leaves only the switch, so the failure is kept in a flag. The
                // frame's remaining events still run before the loop ends.
                case Kind::LoseContext: contextGone = !loseContext(); break;
                case Kind::Screenshot: shots.push_back(e.path); break;
                case Kind::Text: typeText(e.text); break;
                case Kind::Key:
                    // A key event without text is the delete key; one with text is typed like any
                    // other entry.
                    if (e.text.empty()) deleteKey();
                    else typeText(e.text);
                    break;
                case Kind::ServerDown:
                    if (server_) server_->down();
                    else say("server-down: the game server is not the runner's own (--server)");
                    break;
                case Kind::ServerUp:
                    // An address given with --server belongs to a server the runner does not
                    // control, so both server events then only print a message.
                    if (!server_) say("server-up: the game server is not the runner's own (--server)");
                    else clean = server_->up(e.path) && clean;
                    break;
                }
            }
            // Without a GL context there is nothing to draw on, nor to present.
            if (contextGone) {
                clean = false;
                break;
            }
            // Pictures from the command line join those of the script, so one frame can be saved
            // to several files.
            for (const auto& e : screenshots.eventsAt(frame)) shots.push_back(e.path);
            // A paused activity draws no frames.
            if (!backgrounded_) calls_.drawFrame();
            if (frame == 0 && pluginStart) pluginStart();
            // GL can hold more than one error flag, and each call returns and clears one, so the
            // loop reads until none is left. Errors raised by the plugin or by input handling in
            // this frame are counted too.
            for (GLenum err = glGetError(); err != GL_NO_ERROR; err = glGetError()) {
                std::printf("velqora: GL error 0x%04x in frame %ld\n", err, frame);
                clean = false;
            }
            // The call stands left of && so that it is made even when the run is already unclean;
            // the other way round, one failure would suppress all later pictures.
            for (const auto& path : shots) clean = screenshot(path, frame) && clean;
            // Read once after drawing, so that the picture below and the exit further down act on
            // the same answer.
            const bool finished = java_.finishing();
            // Frames count from 0, so a run of 1200 saves frame 1199. With no limit, frames is -1
            // and only a finishing activity leads to this picture.
            if (!lastFrame_.empty() && (finished || frame + 1 == frames)) clean = saveLastFrame(frame) && clean;
            surface_->present();
            // The activity finishing: it leaves the screen, then the process ends.
            if (finished) {
                background();
                say("the activity finished");
                // The break skips the loop's own increment, yet this frame was run: an activity
                // that finishes in frame 41 gives "42 frames run".
                ++frame;
                break;
            }
            if (surface_->paced()) {
                // The due time grows by the interval from the previous due time, not from now, so
                // small delays even out. The interval is read anew for each frame, so a change by
                // the game takes effect at once.
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(platform::Director::shared().getAnimationInterval()));
                auto now = std::chrono::steady_clock::now();
                // When a frame overran its time, the schedule restarts from now. Keeping the old
                // due time would make a long stall be followed by a burst of frames without
                // pauses.
                if (next > now) std::this_thread::sleep_until(next);
                else next = now;
            }
        }
        say("%s frames run", std::to_string(frame));
        // The report runs before the && so that missing pictures are named in an unclean run as
        // well.
        clean = reportScreenshots(script, screenshots, frame) && clean;
        return clean && !calls_.failed();
    }

private:
    vqhost::EngineCalls& calls_;
    std::unique_ptr<vqhost::Surface> surface_;
    vqhost::JavaSide& java_;
    LocalServer* server_;
    const std::string lastFrame_;
    // True between background() and foreground(); the loop goes on meanwhile and handles events,
    // but draws nothing.
    bool backgrounded_ = false;
    int written_ = 0;
};

// Warns of scripted events and screenshots that a run of `frames` frames
// never reaches.
void warnAfterTheLastFrame(const vqhost::Script& script, const vqhost::Script& screenshots, long frames) {
    const std::string last = std::to_string(frames - 1);
    // Frames count from 0, so the first one not reached has the number frames itself: with 10
    // frames, events from 10 on are named. Callers pass no negative count, which would mean an
    // endless run.
    for (const auto& e : script.eventsFrom(frames))
        say("warning: %s", "script line " + std::to_string(e.line) + ": frame " + std::to_string(e.frame) +
                               " is after the last frame (" + last + "); it will not run");
    for (const auto& e : screenshots.eventsFrom(frames))
        say("warning: %s", "--screenshot " + std::to_string(e.frame) + ":" + e.path + " is after the last frame (" +
                               last + "); it will not be taken");
}

bool asksForScreenshots(const vqhost::Script& script, const vqhost::Script& screenshots) {
    for (const vqhost::Script* s : {&script, &screenshots})
        for (const auto& e : s->eventsFrom(0))
            if (e.kind == vqhost::ScriptEvent::Kind::Screenshot) return true;
    return false;
}

// $VELQORA_LAST_FRAME (empty: none), else beside the default documents folder.
std::string defaultLastFrame() {
    // A variable that is set but empty returns an empty path, which turns the picture off; only an
    // unset one leads to the default.
    if (const char* env = std::getenv("VELQORA_LAST_FRAME")) return env;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/velqora/last-frame.png";
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    // The exit status tells the cases apart: 2 for bad options or a bad script, 1 for a failed
    // start-up, 3 for a run that was not clean, and 0 otherwise.
    if (!parseOptions(argc, argv, o, &error)) {
        std::fprintf(stderr, "velqora: %s\nvelqora: run with --help (or -h) for the options\n", error.c_str());
        return 2;
    }
    // Tested after the whole line was parsed, so a wrong option beside --help is still an error.
    if (o.help) {
        usage(stdout);
        return 0;
    }
    vqhost::Script script;
    // The script is read before anything is started, so a mistake in it costs no JVM start.
    if (!o.scriptPath.empty() && !script.load(o.scriptPath, &error)) {
        std::fprintf(stderr, "velqora: %s\n", error.c_str());
        return 2;
    }
    // Settings and the documents folder, before the library reads them.
    if (!o.server.empty()) setenv("VELQORA_SERVER_URL", o.server.c_str(), 1);
    // Absolute: the library reads a relative path as a packaged file's name.
    const std::string documents = absolute(o.documents.empty() ? platform::FileUtils::writablePath() : o.documents);
    if (!o.smoke && !makeDocumentsFolder(documents, &error)) {  // a smoke run starts no game
        std::fprintf(stderr, "velqora: %s\nvelqora: run FAILED\n", error.c_str());
        return 1;
    }
    // A game without its package would run on missing files.
    if (const std::string problem = platform::FileUtils::packageProblem(); !o.smoke && !problem.empty()) {
        std::fprintf(stderr, "velqora: %s\nvelqora: run FAILED\n", problem.c_str());
        return 1;
    }
    // Both sides use the same folder, whatever their defaults.
    setenv("VELQORA_DOCUMENTS", documents.c_str(), 1);
    // Without --server the game talks to a local game server of its own.
    std::unique_ptr<LocalServer> server;
    // The JVM is not running yet, so failures here may return normally and let destructors run.
    if (o.server.empty()) {
        server = std::make_unique<LocalServer>();
        if (!server->start(error)) {
            std::fprintf(stderr, "velqora: local game server: %s\n", error.c_str());
            return 1;
        }
        // These addresses are set once, before the library is loaded. That is why LocalServer
        // holds on to its port.
        setenv("VELQORA_SERVER_URL", server->url("/rpc/").c_str(), 1);
        setenv("VELQORA_SERVER_ROOT_URL", server->url("/").c_str(), 1);
        setenv("VELQORA_ASSETS_URL", server->url("/assets").c_str(), 1);
        say("game server %s", server->url("/").c_str());
    }

    vqhost::JvmOptions options;
    options.classPath = vqhost::defaultClassPath();
    // Hands the Java side the same absolute folder that the environment variable gives the
    // library.
    options.properties.push_back("velqora.documents=" + documents);
    JavaVM* vm = vqhost::startJvm(options, &error);
    if (!vm) {
        std::fprintf(stderr, "velqora: %s\n", error.c_str());
        return 1;
    }
    say("JVM up");
    // The load runs JNI_OnLoad, which has to store the VM; the comparison after it checks that it
    // did. From here on errors leave through finish(), because the JVM's threads are running.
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
    say("documents folder %s", absolute(documents));

    vqhost::EngineCalls calls;
    vqhost::JavaSide java;
    if (!calls.bind(platform::Jni::env(), &error) || !java.bind(platform::Jni::env(), &error)) {
        std::fprintf(stderr, "velqora: %s\n", error.c_str());
        finish(1);
    }
    // Recording starts before the first native call that a frame makes; the list is written to the
    // file after the run.
    if (!o.calls.empty()) java.startRecording();
    std::unique_ptr<vqhost::Surface> surface;
    if (o.mode != 1) {
        surface = vqhost::makeWindowSurface(o.width, o.height, &error);
        // --window is a demand and fails without a window, while auto mode says why and goes on to
        // the offscreen surface.
        if (!surface && o.mode == 2) {
            std::fprintf(stderr, "velqora: --window: no window: %s\nvelqora: run FAILED\n", error.c_str());
            finish(1);
        }
        if (!surface) say("no window: %s; drawing offscreen instead", error);
    }
    // Noted before the offscreen surface is made, since after that the pointer no longer tells
    // which kind it is.
    bool windowed = surface != nullptr;
    if (!surface) surface = vqhost::makeOffscreenSurface(o.width, o.height, &error);
    if (!surface) {
        std::fprintf(stderr, "velqora: no GL surface: %s\n", error.c_str());
        finish(1);
    }
    say(windowed ? "window %s" : "offscreen surface %s",
        std::to_string(surface->width()) + "x" + std::to_string(surface->height()));
    long frames = o.frames >= 0 ? o.frames : (windowed ? -1 : 1200);  // headless: through the start-up to the menu
    if (frames >= 0) warnAfterTheLastFrame(script, o.screenshots, frames);
    void (*pluginStart)() = nullptr;
    void (*pluginFrame)(long) = nullptr;
    if (!o.plugin.empty()) {
        // The handle is not closed, because the function pointers taken from it are used
        // throughout the run.
        void* plugin = dlopen(o.plugin.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (plugin) pluginStart = reinterpret_cast<void (*)()>(dlsym(plugin, "vq_plugin_start"));
        // Covers both a plugin that did not load and one without the start function; dlerror()
        // tells which it was.
        if (!pluginStart) {
            std::fprintf(stderr, "velqora: plugin %s: %s\n", o.plugin.c_str(), dlerror());
            finish(1);
        }
        pluginFrame = reinterpret_cast<void (*)(long)>(dlsym(plugin, "vq_plugin_frame"));  // optional
        say("plugin %s", o.plugin);
    }
    // For want of a display, a run that asked for no picture leaves one of its last frame.
    std::string lastFrame = o.lastFrame;
    // Applies in auto mode only: --headless, a named last-frame file, or any screenshot asked for
    // leaves the default picture out.
    if (lastFrame.empty() && o.mode == 0 && !windowed && !asksForScreenshots(script, o.screenshots))
        lastFrame = defaultLastFrame();
    // The surface moves into the runner, so the local pointer is empty from here on.
    Runner runner(calls, std::move(surface), java, server.get(), lastFrame);
    bool clean = runner.run(frames, script, o.screenshots, pluginStart, pluginFrame);
    if (!o.calls.empty()) {
        // The calls are written after an unclean run as well, and a failure to write them makes
        // the run unclean.
        if (java.writeRecorded(o.calls, &error)) say("Java calls written to %s", absolute(o.calls));
        else {
            say("%s", error);
            clean = false;
        }
    }
    say(clean ? "clean run" : "run FAILED");
    finish(clean ? 0 : 3);
}
