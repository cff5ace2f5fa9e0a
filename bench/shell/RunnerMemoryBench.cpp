// A long run's resident memory: runs the host runner for 1,500 and for 6,000
// frames on a fresh documents folder, five times each, and prints the peak
// resident memory of each length (min / median / max) and the growth between
// them. Arguments are passed to the runner (`--window` under a display).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The run's peak resident memory in MiB, or a negative figure when it failed.
double peakMiB(int frames, const std::filesystem::path& folder, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {VQ_RUNNER, "--frames", std::to_string(frames), "--documents",
                                     (folder / "docs").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        setenv("VELQORA_SERVER_DATA_FOLDER", (folder / "server").c_str(), 1);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

void report(const char* what, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::printf("%-28s min %7.1f  median %7.1f  max %7.1f\n", what, v.front(), v[v.size() / 2], v.back());
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> extra(argv + 1, argv + argc);
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "vq-bench-runner-memory";
    std::vector<double> shortRuns, longRuns, growth;
    for (int i = 0; i < 5; ++i) {
        double peaks[2] = {0, 0};
        const int lengths[2] = {1500, 6000};
        for (int k = 0; k < 2; ++k) {
            const std::filesystem::path folder = base / std::to_string(k);
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            peaks[k] = peakMiB(lengths[k], folder, extra);
            std::filesystem::remove_all(folder);
            if (peaks[k] < 0) {
                std::fprintf(stderr, "the %d-frame run %d failed\n", lengths[k], i + 1);
                return 1;
            }
        }
        shortRuns.push_back(peaks[0]);
        longRuns.push_back(peaks[1]);
        growth.push_back(peaks[1] - peaks[0]);
    }
    std::printf("peak resident memory of the host runner (MiB), 5 runs each\n");
    report("1,500 frames", shortRuns);
    report("6,000 frames", longRuns);
    report("growth, 1,500 to 6,000", growth);
    return 0;
}
