/*
 * Runs a command through popen and reads its output to the end before pclose collects the status;
 * a failed popen leaves status -1.
 */
#include "Command.h"

#include <cstdio>
#include <sys/wait.h>

namespace vqtest {

CommandOutcome runCommand(const std::string& command) {
    CommandOutcome r;
    std::FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace vqtest
