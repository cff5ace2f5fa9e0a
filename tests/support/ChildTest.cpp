/*
 * Starts the running test binary again, filtered to one test, and carries lines from that child to
 * the parent over a pipe. The constructor puts the number of the pipe's write end into the child's
 * environment, where report() finds it, and readLine() gathers the bytes in the parent and hands
 * out whole lines. kill() and wait() both go by pid_, which wait() resets, so the destructor ends
 * and reaps only a child not yet waited for.
 */
#include "ChildTest.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vqtest {

namespace {
const char* const kReportFd = "VQ_CHILD_REPORT_FD";
}

ChildTest::ChildTest(const std::string& testName,
                     const std::vector<std::pair<std::string, std::string>>& environment) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> envText;
    // An entry given here replaces the inherited one (a child of a child reports to its own parent).
    auto given = [&](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('='));
        if (name == kReportFd) return true;
        for (const auto& e : environment)
            if (e.first == name) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!given(*e)) envText.emplace_back(*e);
    envText.push_back(std::string(kReportFd) + "=" + std::to_string(fds[1]));
    for (const auto& [name, value] : environment) envText.push_back(name + "=" + value);
    // These pointers lead into the strings of envText, so envText must stay unchanged from here
    // until the spawn.
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + testName;
    char* argv[] = {self.data(), filter.data(), nullptr};
    int rc = posix_spawn(&pid_, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, read() can report the end of the pipe once
    // the child is gone.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        throw std::runtime_error("posix_spawn");
    }
    fd_ = fds[0];
}

ChildTest::~ChildTest() {
    if (pid_ > 0) {
        kill();
        wait();
    }
    if (fd_ >= 0) close(fd_);
}

bool ChildTest::readLine(std::string& line, std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::size_t nl = pending_.find('\n');
        if (nl != std::string::npos) {
            line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return true;
        }
        // Looks at the pipe at least once, also when the time is up.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        // The time left is rounded up: 0.3 ms gives a wait of 1, so 0 comes up only when the time
        // is over.
        int wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, wait) <= 0) {
            // A poll that ends early, as on a signal, goes round again with the time still left.
            if (wait == 0) return false;
            continue;
        }
        char buf[4096];
        ssize_t n = read(fd_, buf, sizeof buf);
        // Text after the last newline stays in pending_ and is not handed out as a line.
        if (n <= 0) return false;
        pending_.append(buf, static_cast<std::size_t>(n));
    }
}

std::vector<std::string> ChildTest::drain() {
    std::vector<std::string> lines;
    std::string line;
    while (readLine(line, std::chrono::milliseconds(1))) lines.push_back(line);
    return lines;
}

void ChildTest::kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
}

int ChildTest::wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // From here kill() does nothing and another wait() returns -1, so a process id the system has
    // reused is not hit.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildTest::report(const std::string& line) {
    const char* fdText = std::getenv(kReportFd);
    if (!fdText) return;
    std::string text = line + "\n";
    if (write(std::atoi(fdText), text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
}

} // namespace vqtest
