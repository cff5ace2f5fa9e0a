#pragma once

// One run of the host runner with the game's own start-up and screens,
// watched by the probe plugin (GameProbePlugin.cpp): its own documents and
// game-server folders, a script, screenshots, the Java calls file, and the
// probe's "TEST:" lines read back.
#include "Command.h"
#include "TempDir.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace vqtest {

// A tap at a design point (480 x 320, y up), in the surface pixels (960 x
// 640, y down) a script takes.
inline std::string tapAt(long frame, float x, float y) {
    return std::to_string(frame) + " tap " + std::to_string(int(x * 2)) + " " + std::to_string(int(640 - y * 2)) + "\n";
}
inline std::string touchAt(long frame, const char* phase, float x, float y) {
    return std::to_string(frame) + " " + phase + " 1 " + std::to_string(int(x * 2)) + " " +
           std::to_string(int(640 - y * 2)) + "\n";
}

class ProbedRun {
public:
    // A change of the top screen the probe saw.
    struct Top {
        long frame;
        std::string screen;
        int coins;
    };

    // "KEY=value" for the probe (VQ_PROBE_*) or the game (VELQORA_*).
    void setEnv(const std::string& key, const std::string& value) { env_ += key + "='" + value + "' "; }
    std::string file(const std::string& name) const { return dir_.file(name); }
    std::string serverFolder() const { return dir_.file("server"); }

    // Runs `frames` frames; true when the runner exits cleanly.
    ::testing::AssertionResult run(const char* runner, const char* plugin, long frames, const std::string& script,
                                   const std::vector<long>& shots) {
        writeFile(dir_.file("script.txt"), script);
        std::string command = env_ + "VELQORA_SERVER_DATA_FOLDER=" + serverFolder() + " " + runner + " --headless --frames " +
                              std::to_string(frames) + " --documents " + dir_.file("docs") + " --plugin " + plugin +
                              " --script " + dir_.file("script.txt") + " --calls " + dir_.file("calls.txt");
        for (long f : shots) command += " --screenshot " + std::to_string(f) + ":" + shotFile(f);
        outcome_ = runCommand(command);
        std::istringstream calls(readFile(dir_.file("calls.txt")));
        for (std::string line; std::getline(calls, line);) calls_.push_back(line);
        std::istringstream lines(outcome_.out);
        for (std::string line; std::getline(lines, line);) {
            Top t;
            char screen[200];
            if (std::sscanf(line.c_str(), "TEST: frame %ld top %199s coins %d", &t.frame, screen, &t.coins) == 3) {
                t.screen = screen;
                tops_.push_back(t);
            }
        }
        if (outcome_.status == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "exit " << outcome_.status << "\n" << outcome_.out;
    }

    const std::string& out() const { return outcome_.out; }
    platform::Image shot(long frame) const {
        platform::Image image;
        EXPECT_TRUE(image.initWithPngFile(shotFile(frame))) << "screenshot of frame " << frame;
        return image;
    }
    // The Java calls named (the whole "Class.method"), each "name<TAB>args".
    std::vector<std::string> callsOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& c : calls_)
            if (c == name || c.rfind(name + "\t", 0) == 0) out.push_back(c);
        return out;
    }
    const std::vector<Top>& tops() const { return tops_; }
    // The first time from `from` on that the screen (e.g. "vqr::MenuScreen") was on top; null when never.
    const Top* topFrom(const std::string& screen, long from = 0) const {
        for (const Top& t : tops_)
            if (t.screen == screen && t.frame >= from) return &t;
        return nullptr;
    }
    // The probe's lines that begin with "TEST: " followed by `what`, in order, each without that.
    std::vector<std::string> probeLines(const std::string& what) const {
        std::vector<std::string> out;
        const std::string mark = "TEST: ";
        std::istringstream lines(outcome_.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(mark, 0) != 0) continue;
            const std::size_t at = line.find(what);
            if (at != std::string::npos) out.push_back(line.substr(mark.size()));
        }
        return out;
    }
    std::string defaultsText() const { return readFile(dir_.file("docs/standardUserDefaults.json")); }

private:
    std::string shotFile(long frame) const { return dir_.file("shot" + std::to_string(frame) + ".png"); }

    TempDir dir_;
    std::string env_;
    CommandOutcome outcome_;
    std::vector<std::string> calls_;
    std::vector<Top> tops_;
};

} // namespace vqtest
