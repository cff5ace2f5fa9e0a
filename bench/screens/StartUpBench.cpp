// Start-up to the first menu frame, headless: runs the host runner on a
// fresh documents folder and game server five times and prints, with
// min / median / max, the frames to the menu's first frame, the frames a
// step spent waiting on its reply, and the wall time of the run to there.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Sample {
    int frames = 0, waiting = 0;
    double seconds = 0;
};

bool runOnce(const std::string& folder, Sample& out) {
    const std::string command = "VELQORA_SERVER_DATA_FOLDER=" + folder + "/server " + VQ_RUNNER +
                                " --headless --frames 3000 --documents " + folder + "/docs --plugin " + VQ_PLUGIN +
                                " 2>&1";
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return false;
    char line[4096];
    bool found = false;
    while (std::fgets(line, sizeof line, pipe.get())) {
        if (!found && std::sscanf(line, "BENCH: menu at frame %d, %d frames waiting on replies", &out.frames,
                                  &out.waiting) == 2) {
            out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            found = true;
        }
    }
    return found;
}

template <class T> void report(const char* what, std::vector<T> v, const char* format) {
    std::sort(v.begin(), v.end());
    std::printf("%-34s min ", what);
    std::printf(format, v.front());
    std::printf("  median ");
    std::printf(format, v[v.size() / 2]);
    std::printf("  max ");
    std::printf(format, v.back());
    std::printf("\n");
}

} // namespace

int main() {
    std::vector<int> frames, waiting;
    std::vector<double> seconds;
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "vq-bench-start-up";
    for (int i = 0; i < 5; ++i) {
        const std::filesystem::path folder = base / std::to_string(i);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Sample s;
        if (!runOnce(folder.string(), s)) {
            std::fprintf(stderr, "run %d did not reach the menu\n", i + 1);
            return 1;
        }
        frames.push_back(s.frames);
        waiting.push_back(s.waiting);
        seconds.push_back(s.seconds);
        std::filesystem::remove_all(folder);
    }
    std::printf("start-up to the first menu frame, headless, 5 fresh runs\n");
    report("frames", frames, "%d");
    report("frames waiting on replies", waiting, "%d");
    report("wall time, process start to menu (s)", seconds, "%.2f");
    return 0;
}
