#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace vqtest {

// One test of this test program run as a child process (the test binary again,
// filtered to that test), with extra environment entries and a pipe on which
// the child reports lines: VQ_CHILD_REPORT_FD names its end in the child.
class ChildTest {
public:
    ChildTest(const std::string& testName, const std::vector<std::pair<std::string, std::string>>& environment);
    ~ChildTest();  // kills the child when it still runs
    ChildTest(const ChildTest&) = delete;
    ChildTest& operator=(const ChildTest&) = delete;

    // The next reported line; false when the child closed the pipe or the time ran out.
    bool readLine(std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Lines reported so far without waiting.
    std::vector<std::string> drain();
    void kill();
    // Waits for the exit; the exit status, or -1 for a child ended by a signal.
    int wait();

    // In the child: writes one line on the report pipe (nothing when not a child).
    static void report(const std::string& line);

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string pending_;
};

} // namespace vqtest
